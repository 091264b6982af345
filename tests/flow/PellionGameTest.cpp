// Whole games of the main sequence, stepped frame by frame: the menu and game scenes are real
// scenes loaded and unloaded through the scene loader, the game scene holding a real enemies
// starter and a stand-in first-puzzle manager; screens, cutscenes, input and the later
// subsystems' services are stand-ins that write down what they are asked, in one journal.
#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AudioDoubles.h"
#include "FlowDoubles.h"
#include "SequenceDoubles.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/data/Settings.h"
#include "core/scriptables/IAssetData.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "core/utils/TimeAdapter.h"
#include "flow/game/EnemiesStarter.h"
#include "flow/game/PellionGame.h"
#include "flow/scenes/SceneLoaderService.h"
#include "flow/audio/GetMixerResult.h"
#include "platform/audio/AudioMixer.h"
#include "flow/services/ads/IAdsService.h"
#include "platform/async/TaskRuntime.h"
#include "platform/core/Application.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSettings.h"
#include "support/SceneTest.h"

namespace Orvalis::Game {
namespace {

using namespace Orvalis::Testing;
using Lines = std::vector<std::string>;
using AssetEvents = CheckableEvents::ICheckableTypedEventsProvider<Scriptables::IAssetData*>;

// Fixture for the main sequence. Member initialisers create the doubles, the constructor names
// them and binds them to the interfaces the game asks for, and Run() injects the game and starts
// the sequence. A test then steps frames, raises events on the doubles and reads the journal.
// Options and doubles have to be set before the sequence reaches them, which for most settings
// means before Run().
class PellionGameTest : public Engine::Testing::SceneTest {
 public:
  // Shared by all journaling doubles, so the position of a line shows the order of calls across
  // different collaborators, not just within one.
  Journal journal;
  FakePlayer player;
  // Declared ahead of `traps`, whose initialiser parents an object to this transform; members
  // initialise in declaration order. `main` further down has to precede the components and the
  // codes object in the same way.
  Engine::GameObject& playerObject = Create("Player");
  Utils::TimeAdapter& time = Add<Utils::TimeAdapter>();
  std::shared_ptr<Data::Settings> settings = std::make_shared<Data::Settings>();
  std::shared_ptr<CheckableEvents::CheckableEventsProvider> events =
      std::make_shared<CheckableEvents::CheckableEventsProvider>();
  std::shared_ptr<CheckableEvents::CheckableTypedEventsProvider<Scriptables::IAssetData*>> assetEvents =
      std::make_shared<CheckableEvents::CheckableTypedEventsProvider<Scriptables::IAssetData*>>();
  std::shared_ptr<FakeCanvasRoot> canvas = std::make_shared<FakeCanvasRoot>();
  std::shared_ptr<FakeAudioProvider> audio = std::make_shared<FakeAudioProvider>();
  std::shared_ptr<FakeMusicController> music = std::make_shared<FakeMusicController>();
  std::shared_ptr<SceneLoaderService> sceneLoader = std::make_shared<SceneLoaderService>();
  std::shared_ptr<FakeLocalization> localization = std::make_shared<FakeLocalization>();
  std::shared_ptr<FakeAnalyticsService> analytics = std::make_shared<FakeAnalyticsService>();
  std::shared_ptr<FakeAdsService> ads = std::make_shared<FakeAdsService>();
  std::shared_ptr<FakeGameRestarter> restarter = std::make_shared<FakeGameRestarter>();
  std::shared_ptr<FakeGameServices> gameServices = std::make_shared<FakeGameServices>();
  std::shared_ptr<FakeCutsceneManager> cutscenes = std::make_shared<FakeCutsceneManager>();
  std::shared_ptr<Utils::MainCancellationTokenProvider> tokens =
      std::make_shared<Utils::MainCancellationTokenProvider>();
  FakeCutscene introduction;

  FakeTransitionView& transition = View<FakeTransitionView>("Transition");
  FakeLifeProgressView& lifeProgress = View<FakeLifeProgressView>("LifeProgress");
  FakeMainMenu& menu = View<FakeMainMenu>("Menu");
  FakePauseView& pause = View<FakePauseView>("Pause");
  FakeCompleteGameView& complete = View<FakeCompleteGameView>("Complete");
  FakeGameOverView& gameOverView = View<FakeGameOverView>("GameOver");

  Engine::GameObject& main = Create("Main");
  FakePlayerInputController& input = main.AddComponent<FakePlayerInputController>();
  FakeGameOverCutscenes& gameOverCutscenes = main.AddComponent<FakeGameOverCutscenes>();
  FakePasswordGenerator& codes = Create("Codes", &main.transform()).AddComponent<FakePasswordGenerator>();
  FakeTrapMaker& traps = Create("Traps", &playerObject.transform()).AddComponent<FakeTrapMaker>();
  FakeIntWidget& hintsWidget = Create("Hints").AddComponent<FakeIntWidget>();
  // Null until Run() adds the component, so a test can use it only after that call.
  PellionGame* game = nullptr;
  // A plain pointer that the next build overwrites and nothing clears when the scene is unloaded.
  // To ask whether an older starter is still alive, wrap it in an Engine::Ref while its scene is
  // loaded.
  EnemiesStarter* starter = nullptr;  // of the game scene loaded last
  int gameScenesBuilt = 0;
  // Holds the restarter subscriptions made in the constructor, whose handlers write to `journal`
  // through `this`.
  Engine::Subscriptions watching;
  // Last member, so it is destroyed first, while the doubles declared above it still exist.
  Engine::Task<bool> sequence;

  PellionGameTest() {
    // "Menu" and "Game" have to match the scene names that Run() gives to the game.
    runtime.SetBuildList({{"Main", ""}, {"Menu", ""}, {"Game", ""}});
    // Runs for each scene being built, so a second game gets a new starter, puzzle manager, door
    // and door trigger instead of reusing those of the first.
    runtime.SetSceneBuilder([this](Engine::Scene& built, const Engine::SceneBuildEntry& entry) {
      if (entry.name != "Game") return;
      ++gameScenesBuilt;
      Engine::GameObject& enemies = Engine::GameObject::CreateInScene(built, "Enemies");
      starter = &enemies.AddComponent<EnemiesStarter>();
      // Injected by hand: the starter is created with the scene, and this builder passes it the
      // player double directly, not through the container.
      starter->Inject(player);
      Engine::GameObject& puzzles = Engine::GameObject::CreateInScene(built, "Puzzles");
      auto& firstPuzzle = puzzles.AddComponent<FakeFirstPuzzleManager>();
      // Scene objects do not exist yet when the constructor hands out journals below, so they get
      // theirs here, on each build.
      firstPuzzle.journal = &journal;
      firstPuzzle.who = "Puzzles";
      Engine::GameObject::CreateInScene(built, "Door").AddComponent<FakeDoor>();
      auto& doorTrigger = Engine::GameObject::CreateInScene(built, "DoorTrigger").AddComponent<FakeDoorTrigger>();
      doorTrigger.journal = &journal;
      doorTrigger.who = "DoorTrigger";
    });
    player.playerTransform = &playerObject.transform();
    // Starts inactive so that finding it active once a life has begun proves the game switched it
    // on; after the game it is expected to be inactive again.
    playerObject.SetActive(false);
    transition.timed = true;
    transition.lifeProgress = &lifeProgress;
    // Pause, completion and game over views reach the game through the canvas list, while the menu
    // and the transition are bound in the container. Replacing this list before Run() is how a
    // test takes a view away.
    canvas->views = {Engine::Ref<Views::View>(pause), Engine::Ref<Views::View>(complete),
                     Engine::Ref<Views::View>(gameOverView)};
    // View() already gave the screens their journal; these doubles are created in other ways and
    // need it set here before anything calls them.
    for (Journaling* j : std::vector<Journaling*>{&input, cutscenes.get(), gameServices.get(), &codes, &traps})
      j->journal = &journal;
    codes.who = "Codes";
    traps.who = "Traps";
    pause.widget = &hintsWidget;
    input.who = "Input";
    cutscenes->who = "Cutscenes";
    gameServices->who = "Services";
    introduction.name = "Introduction";
    introduction.leftTime = 2.0f;
    cutscenes->cutscenes = {&introduction};
    gameOverCutscenes.manager = cutscenes.get();
    // The placeholder takes the number of lives left: on Easy, with three lives, the first death
    // is expected to show "2 lives left".
    localization->texts = {{"ingame_msg_died_info", "{0} lives left"}, {"start_ui_text_objective1", "Find the way out"}};
    // Restarter events are turned into journal lines so their place among the calls to screens,
    // input and services can be checked.
    watching += restarter->OnStartGame.Add([this] { journal.push_back("Restarter StartGame"); });
    watching += restarter->OnStartLevel.Add([this] { journal.push_back("Restarter StartLevel"); });
    watching += restarter->OnEndGame.Add([this] { journal.push_back("Restarter EndGame"); });
    // Defaults for all tests: no introduction, tutorial on, and Easy, which gives three lives.
    // Hard gives one, so tests that need a single death to finish the game switch to it before
    // Run().
    settings->SetSkipIntro(true);
    settings->SetTutorial(true);
    settings->SetDifficultyMode(Data::DifficultyMode::Easy);

    // Bindings have to be in place before Run() builds the container. Doubles that are fixture
    // members or scene components are bound by reference; the others share ownership through a
    // shared_ptr. The casts choose the interface under which each instance is bound.
    services.Bind<Player::IPlayer>().FromInstance(static_cast<Player::IPlayer&>(player));
    services.Bind<Views::ICanvasRoot>().FromInstance(std::shared_ptr<Views::ICanvasRoot>(canvas));
    services.Bind<Views::IMainMenu>().FromInstance(static_cast<Views::IMainMenu&>(menu));
    services.Bind<Audio::IAudioProvider>().FromInstance(std::shared_ptr<Audio::IAudioProvider>(audio));
    services.Bind<Audio::IMusicController>().FromInstance(std::shared_ptr<Audio::IMusicController>(music));
    services.Bind<ISceneLoaderService>().FromInstance(std::shared_ptr<ISceneLoaderService>(sceneLoader));
    services.Bind<Views::ISceneTransitionView>().FromInstance(static_cast<Views::ISceneTransitionView&>(transition));
    // One FakeGameServices object stands behind six interfaces: items, chase detection, zones,
    // noise, progress and the interactor preview. Their calls therefore all appear under the
    // prefix "Services".
    services.Bind<Scene::Spawn::IItemsFacade>().FromInstance(
        std::shared_ptr<Scene::Spawn::IItemsFacade>(gameServices));
    services.Bind<Player::IPlayerChaseDetector>().FromInstance(
        std::shared_ptr<Player::IPlayerChaseDetector>(gameServices));
    services.Bind<IA::IZonesDataProvider>().FromInstance(std::shared_ptr<IA::IZonesDataProvider>(gameServices));
    services.Bind<ILocalizationService>().FromInstance(std::shared_ptr<ILocalizationService>(localization));
    services.Bind<Audio::INoiseManager>().FromInstance(std::shared_ptr<Audio::INoiseManager>(gameServices));
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(
        std::shared_ptr<CheckableEvents::ICheckableEventsProvider>(events));
    services.Bind<AssetEvents>().FromInstance(std::shared_ptr<AssetEvents>(assetEvents));
    services.Bind<Data::ISettings>().FromInstance(std::shared_ptr<Data::ISettings>(settings));
    services.Bind<Monetization::Ads::IAdsService>().FromInstance(
        std::shared_ptr<Monetization::Ads::IAdsService>(ads));
    services.Bind<Analytics::IAnalyticsService>().FromInstance(std::shared_ptr<Analytics::IAnalyticsService>(analytics));
    services.Bind<IGameRestarter>().FromInstance(std::shared_ptr<IGameRestarter>(restarter));
    services.Bind<IGameProgressService>().FromInstance(std::shared_ptr<IGameProgressService>(gameServices));
    services.Bind<Cutscenes::ICutsceneManager>().FromInstance(std::shared_ptr<Cutscenes::ICutsceneManager>(cutscenes));
    services.Bind<Utils::ITimeAdapter>().FromInstance(static_cast<Utils::ITimeAdapter&>(time));
    services.Bind<Player::IItemsInteractorPreview>().FromInstance(
        std::shared_ptr<Player::IItemsInteractorPreview>(gameServices));
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(
        std::shared_ptr<Utils::ICancellationTokenProvider>(tokens));
  }

  // Creates an object with a view of type V and connects it to the journal under `name`, which
  // becomes the first word of its lines. Member initialisers call it; `journal` is declared before
  // them.
  template <class V>
  V& View(const std::string& name) {
    auto& view = Create(name).AddComponent<V>();
    view.journal = &journal;
    view.who = name;
    return view;
  }

  // Starts the sequence; the menu answers `answers` in order, then closes the game.
  void Run(std::deque<bool> answers) {
    // One answer is used for each time the menu asks, so the list needs a closing false: {true,
    // false} plays one game and closes on the return to the menu, {true, true, false} plays two.
    menu.answers = std::move(answers);
    game = &main.AddComponent<PellionGame>();
    // The fields are filled before the sequence starts, since scene loading and the game over
    // cutscene depend on them.
    game->gameSceneName = "Game";
    game->mainMenuSceneName = "Menu";
    game->gameOverCutscenesProvider = &gameOverCutscenes;
    // Build comes after the constructor's bindings and before Inject, which resolves the game's
    // dependencies from them.
    services.Build();
    services.Inject(*game);
    // Starts the sequence and keeps its task; the rest of the game advances only while a test
    // steps frames.
    sequence = game->PlayGameSequence(tokens->GetToken());
  }
  // Compares whole lines: "Transition Show" does not count "Transition Show 3".
  size_t Count(const std::string& line) const { return std::count(journal.begin(), journal.end(), line); }
  // Steps until life `n` of the run has handed control to the player.
  void UntilLife(size_t n) { ASSERT_TRUE(StepUntil([&] { return Count("Services OnStartNewDay") >= n; }, 3000)); }
  // Completion includes ending with an error, so a test that cares about the outcome also checks
  // Result(). On a timeout the journal is printed to show how far the game got.
  void UntilEnd() { ASSERT_TRUE(StepUntil([&] { return sequence.IsCompleted(); }, 6000)) << Joined(); }
  std::string Joined() const {
    std::string all;
    for (const auto& line : journal) all += line + "\n";
    return all;
  }
  // Whether `expected` appears in the journal in this order, other lines between.
  ::testing::AssertionResult InOrder(const Lines& expected) const {
    // The search resumes one past the last match, so a line listed twice must occur twice. Extra
    // lines between are accepted, which is why tests add Count() where a call must not repeat or
    // must be absent.
    auto at = journal.begin();
    for (const auto& line : expected) {
      at = std::find(at, journal.end(), line);
      if (at == journal.end()) return ::testing::AssertionFailure() << "missing or out of order: " << line << "\n" << Joined();
      ++at;
    }
    return ::testing::AssertionSuccess();
  }
  // Ends or changes the game the way a level object would, by achieving the named event on the
  // provider that the game itself was given.
  void Achieve(const std::string& name) { events->GetCheckableEvent(name)->Achieve(); }
  const FakeAnalyticsService::Sent* Sent(const std::string& name, size_t nth = 0) const {
    // `nth` is counted down only on a matching name, because && stops at the first false operand.
    // Sent("GameOver", 1) skips one GameOver and returns the second; with fewer matches the result
    // is null.
    for (const auto& s : analytics->sent)
      if (s.eventName == name && nth-- == 0) return &s;
    return nullptr;
  }
  static Analytics::AnalyticsValue Param(const FakeAnalyticsService::Sent* sent, const std::string& name) {
    for (const auto& [key, value] : sent->parameters)
      if (key == name) return value;
    return std::string("<none>");
  }
};

// Full course of a won game, from the first menu to the second. "GameCompleted" ends the life, and
// the false answer at the second menu ends the sequence with result true.
TEST_F(PellionGameTest, a_completed_game_plays_the_credits_shows_the_completion_view_and_returns_to_the_menu) {
  Run({true, false});
  UntilLife(1);
  EXPECT_TRUE(playerObject.ActiveSelf());
  EXPECT_TRUE(player.canMove);
  Achieve("GameCompleted");
  UntilEnd();

  EXPECT_TRUE(sequence.Result());
  // The order carries the rules: the screen is covered before the player is spawned and uncovered
  // before the day starts; at the end, input stops and the screen is covered before EndGame, and
  // the credits run on until the completion view is done.
  EXPECT_TRUE(InOrder({"Menu StartGame", "Transition Show", "Restarter StartGame", "Puzzles ShowTutorialPuzzle",
                       "Input SpawnPlayer", "Services InitializeGame", "Restarter StartLevel", "Input InitPlayerInput",
                       "Puzzles SetCurrentPuzzleShown", "Transition Hide 1.25", "Services OnStartNewDay",
                       "Input StopPlayerInput", "Transition Show 0", "Services SetToSilence", "Services PreviewStop",
                       "Transition Show 1", "Restarter EndGame", "Cutscenes Play Credits 110 true false",
                       "Transition Hide 1", "Complete Show", "Complete ShowGameComplete 'endgame_ui_text_challenge'",
                       "Transition Show", "Cutscenes Stop Credits", "Cutscenes StopAll", "Menu Show 0.5",
                       "Menu StartGame"}));
  // InOrder() would accept a second EndGame, so the single call is checked apart.
  EXPECT_EQ(Count("Restarter EndGame"), 1u);
  EXPECT_EQ(audio->stopAlls, 1);
  EXPECT_EQ(player.resets, 1);
  EXPECT_FALSE(playerObject.ActiveSelf());
  EXPECT_EQ(runtime.GetSceneByName("Game"), nullptr);
  EXPECT_NE(runtime.GetSceneByName("Menu"), nullptr);
  EXPECT_EQ(analytics->Names(), (Lines{"StartSession", "ClickStartGame", "StartGame", "GameCompleted"}));
  // No death happened, so all three Easy lives are reported. "Plays" is 0 for the first game, as
  // it counts the games played before this one.
  EXPECT_EQ(Param(Sent("GameCompleted"), "Lifes"), Analytics::AnalyticsValue(std::int32_t{3}));
  EXPECT_EQ(Param(Sent("GameCompleted"), "Plays"), Analytics::AnalyticsValue(std::int32_t{0}));
  EXPECT_EQ(music->calls, (Lines{"Play Menu", "Fade 1 2", "Fade 0 0.75", "Stop", "Play Menu", "Fade 1 2",
                                 "Fade 0 0.75"}))
      << "the game scene's load stops the music";
}

// Hard differs from Easy in the title key passed to the completion view: an empty text in place of
// 'endgame_ui_text_challenge'.
TEST_F(PellionGameTest, the_completion_view_waits_for_the_back_to_menu_button_and_is_empty_on_hard) {
  settings->SetDifficultyMode(Data::DifficultyMode::Hard);
  // Makes the view hold until the test completes `back`, so waiting for the button can be told
  // apart from a timeout.
  complete.waitForBack = true;
  Run({true, false});
  UntilLife(1);
  Achieve("GameCompleted");
  ASSERT_TRUE(StepUntil([&] { return Count("Complete ShowGameComplete ''") == 1; }, 600)) << Joined();
  // Five seconds without a press must change nothing: the sequence still runs and the credits have
  // not been stopped.
  StepSeconds(5.0);
  EXPECT_FALSE(sequence.IsCompleted());
  EXPECT_EQ(Count("Cutscenes Stop Credits"), 0u) << "the credits go on behind the view";
  complete.back.SetResult();
  UntilEnd();
  EXPECT_TRUE(InOrder({"Complete ShowGameComplete ''", "Transition Show", "Cutscenes Stop Credits"}));
}

// One row of the loss test. `lives` must equal what `mode` grants, because the test causes exactly
// that many deaths and then expects game over; `subtitle` is the key expected for
// `gameOverCutscene`.
struct LossCase {
  Data::DifficultyMode mode;
  int lives;
  std::string gameOverCutscene;
  std::string subtitle;
};

// Adds the parameter to the same fixture, so TEST_P cases use the helpers above unchanged.
class PellionGameLossTest : public PellionGameTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(PellionGameLossTest, a_game_lost_over_all_lives_ends_in_game_over_with_the_subtitle_of_the_last_cutscene) {
  const LossCase& c = GetParam();
  settings->SetDifficultyMode(c.mode);
  gameOverCutscenes.cutsceneName = c.gameOverCutscene;
  Run({true, false});
  // Each death waits until the life has handed over control; raised earlier, several deaths could
  // fall into one life and the count would be off.
  for (int life = 1; life <= c.lives; ++life) {
    UntilLife(life);
    // An ASSERT inside UntilLife() does not leave this test. Without the check, a stuck game would
    // be stepped to the limit again for each remaining life.
    if (HasFatalFailure()) return;
    player.OnDeadByAccident.Raise();
  }
  UntilEnd();

  Lines expected;
  // One round for each death that leaves lives: Easy gives `left` = 2, then 1; Hard starts at 0
  // and adds nothing. A new life shows the next puzzle and spawns the player again without another
  // StartGame.
  for (int left = c.lives - 1; left > 0; --left) {
    for (const auto& line : Lines{"Transition Show 3", "Transition ShowTitle '" + std::to_string(left) + " lives left' ''",
                                  "LifeProgress ShowLifeProgress", "LifeProgress Hide", "Puzzles ShowNextPuzzle",
                                  "Input SpawnPlayer", "Services OnStartNewDay"})
      expected.push_back(line);
  }
  // The last death takes a different path: the chase is stopped, the game ends, and the cutscene
  // plays behind the game over view. "Transition Show 2" is listed twice because it has to occur
  // twice, on either side of EndGame.
  for (const auto& line : Lines{"Services StopChase", "Transition Show 2", "Services SetToSilence", "Restarter EndGame",
                                "Transition Show 2", "Transition Hide 1",
                                "Cutscenes Play " + c.gameOverCutscene + " 5 true false",
                                "GameOver ShowGameOver '" + c.subtitle + "'", "Cutscenes Stop " + c.gameOverCutscene,
                                "GameOver Hide", "Cutscenes StopAll", "Menu StartGame"})
    expected.push_back(line);
  EXPECT_TRUE(InOrder(expected));
  EXPECT_EQ(Count("Services OnStartNewDay"), static_cast<size_t>(c.lives));
  // "Transition Show 3" marks a death with lives left, hence one fewer than the lives: 2 on Easy,
  // 0 on Hard.
  EXPECT_EQ(Count("Transition Show 3"), static_cast<size_t>(c.lives - 1));
  EXPECT_EQ(audio->stopAlls, 1) << "sounds go on after a death with lives left";

  Lines names;
  // The deaths are added first and the three opening events then put in front. Easy gives
  // StartSession, ClickStartGame, StartGame, three times PlayerDead, GameOver.
  for (int i = 0; i < c.lives; ++i) names.push_back("PlayerDead");
  names.insert(names.begin(), {"StartSession", "ClickStartGame", "StartGame"});
  names.push_back("GameOver");
  EXPECT_EQ(analytics->Names(), names);
  // The reported number is what remains after the death: 2, 1, 0 on Easy and just 0 on Hard.
  for (int i = 0; i < c.lives; ++i)
    EXPECT_EQ(Param(Sent("PlayerDead", i), "Lifes"), Analytics::AnalyticsValue(std::int32_t(c.lives - 1 - i)));
  EXPECT_EQ(Param(Sent("GameOver"), "Plays"), Analytics::AnalyticsValue(std::int32_t{0}));
  EXPECT_EQ(Param(Sent("GameOver"), "GameMode"), Analytics::AnalyticsValue(std::string(c.mode == Data::DifficultyMode::Hard ? "Hard" : "Easy")));
}

// The two rows cover a game with repeated lives and one where the first death is already the last.
INSTANTIATE_TEST_SUITE_P(
    Modes, PellionGameLossTest,
    ::testing::Values(LossCase{Data::DifficultyMode::Easy, 3, "GameOver1", "gameover_ui_text_subtitle1"},
                      LossCase{Data::DifficultyMode::Hard, 1, "GameOver2", "gameover_ui_text_subtitle2"}));

// Checked from both sides: still shown after 8.9 seconds, hidden by 9.1. The margin of a tenth
// leaves room for the view appearing and hiding on whole frames.
TEST_F(PellionGameTest, the_game_over_screen_stays_nine_seconds_of_game_time) {
  settings->SetDifficultyMode(Data::DifficultyMode::Hard);
  Run({true, false});
  UntilLife(1);
  player.OnDeadByAccident.Raise();
  ASSERT_TRUE(StepUntil([&] { return Count("GameOver ShowGameOver 'gameover_ui_text_subtitle2'") == 1; }, 1200));
  StepSeconds(8.9);
  EXPECT_EQ(Count("GameOver Hide"), 0u);
  StepSeconds(0.2);
  EXPECT_EQ(Count("GameOver Hide"), 1u);
}

TEST_F(PellionGameTest, leaving_through_the_pause_screen_covers_the_screen_and_sends_game_closed) {
  // Two different counts, so that swapping interstitial and rewarded ads in the event would show.
  ads->interstitialsLastGame = 2;
  ads->rewardedLastGame = 1;
  Run({true, false});
  UntilLife(1);
  input.OnBackToMainMenu.Raise();
  // Raising the event does not finish anything by itself; the covering transition has to be
  // stepped through first.
  EXPECT_FALSE(sequence.IsCompleted());
  UntilEnd();
  EXPECT_TRUE(InOrder({"Transition Show 1", "Input StopPlayerInput", "Transition Show 0", "Services SetToSilence",
                       "Transition Show 2", "Restarter EndGame", "Cutscenes StopAll", "Menu StartGame"}));
  // Leaving costs no life, so the life progress screen stays away and the event below still
  // reports three lives.
  EXPECT_EQ(Count("LifeProgress ShowLifeProgress"), 0u);
  EXPECT_EQ(analytics->Names(), (Lines{"StartSession", "ClickStartGame", "StartGame", "GameClosed"}));
  ASSERT_NE(Sent("GameClosed"), nullptr);
  // The parameters are compared as a whole, so an unexpected extra one fails as well as a wrong
  // value.
  EXPECT_EQ(Sent("GameClosed")->parameters, (Analytics::AnalyticsParameters{{"GameMode", std::string("Easy")},
                                                                            {"Lifes", std::int32_t{3}},
                                                                            {"InterstitialAds", std::int32_t{2}},
                                                                            {"RewardedAds", std::int32_t{1}},
                                                                            {"Plays", std::int32_t{0}}}));
}

// The leaving handler covers the screen for a second before the life ends; a death meanwhile must
// not cost the last life and turn the leaving into a game over.
TEST_F(PellionGameTest, a_death_while_the_leaving_transition_covers_the_screen_does_not_turn_it_into_game_over) {
  // With a single life, one counted death would be enough for game over, which makes the mistake
  // visible.
  settings->SetDifficultyMode(Data::DifficultyMode::Hard);
  Run({true, false});
  UntilLife(1);
  input.OnBackToMainMenu.Raise();
  // Half a second lies inside the one-second cover, so the death arrives after leaving has begun
  // and before the life has ended.
  StepSeconds(0.5);
  player.OnDeadByAccident.Raise();
  UntilEnd();
  EXPECT_EQ(settings->CurrentGameLifes(), 1);
  EXPECT_EQ(analytics->Names(), (Lines{"StartSession", "ClickStartGame", "StartGame", "GameClosed"}));
  EXPECT_EQ(Count("GameOver ShowGameOver 'gameover_ui_text_subtitle2'"), 0u);
}

// Both ends are raised without a frame between them. The completion came first, so the death must
// neither take one of the three lives nor be reported.
TEST_F(PellionGameTest, of_two_ends_in_one_frame_the_first_decides) {
  Run({true, false});
  UntilLife(1);
  Achieve("GameCompleted");
  player.OnDeadByAccident.Raise();
  UntilEnd();
  EXPECT_EQ(settings->CurrentGameLifes(), 3);
  EXPECT_EQ(Count("Complete ShowGameComplete 'endgame_ui_text_challenge'"), 1u);
  EXPECT_EQ(analytics->Names(), (Lines{"StartSession", "ClickStartGame", "StartGame", "GameCompleted"}));
}

TEST_F(PellionGameTest, a_death_during_the_first_half_second_ends_the_life_once_it_is_set_up) {
  Run({true, false});
  // Input is set up before OnStartNewDay, so a death raised at this line falls while the life is
  // still being prepared. It must be remembered, not lost: the day still starts, and then the life
  // ends as a normal death.
  ASSERT_TRUE(StepUntil([&] { return Count("Input InitPlayerInput") == 1; }, 600));
  player.OnDeadByAccident.Raise();
  UntilLife(1);
  EXPECT_TRUE(InOrder({"Services OnStartNewDay", "Input StopPlayerInput", "Transition Show 3"}));
}

TEST_F(PellionGameTest, two_games_in_one_run_start_fresh_and_count_the_plays) {
  // One life per game, so each death finishes a game and UntilLife(2) below means the first life
  // of the second game.
  settings->SetDifficultyMode(Data::DifficultyMode::Hard);
  Run({true, true, false});
  UntilLife(1);
  // Taken before the first scene goes; `starter` will point to the second game's object by the
  // time this reference is checked.
  Engine::Ref<EnemiesStarter> firstStarter(starter);
  Achieve("Opened");
  player.OnDeadByAccident.Raise();
  UntilLife(2);
  EXPECT_EQ(gameScenesBuilt, 2);
  EXPECT_EQ(firstStarter.Get(), nullptr) << "the first game's scene is gone";
  EXPECT_FALSE(events->GetCheckableEvent("Opened")->Achieved()) << "checkable events reset after a game";
  EXPECT_EQ(settings->CurrentGameLifes(), 1);
  player.OnDeadByAccident.Raise();
  UntilEnd();
  // Plays rises between games: 0 in the events of the first, 1 in those of the second, and
  // GameLoops() ends at 2.
  EXPECT_EQ(Param(Sent("GameOver", 0), "Plays"), Analytics::AnalyticsValue(std::int32_t{0}));
  EXPECT_EQ(Param(Sent("GameOver", 1), "Plays"), Analytics::AnalyticsValue(std::int32_t{1}));
  EXPECT_EQ(Param(Sent("PlayerDead", 1), "Plays"), Analytics::AnalyticsValue(std::int32_t{1}));
  EXPECT_EQ(game->GameLoops(), 2);
  EXPECT_EQ(Count("Restarter StartGame"), 2u);
  EXPECT_EQ(Count("Restarter StartLevel"), 2u);
  EXPECT_EQ(Count("Restarter EndGame"), 2u);
  // Two games need three menus, the last one giving the closing answer; the code is generated once
  // for each of them.
  EXPECT_EQ(Count("Menu StartGame"), 3u);
  EXPECT_EQ(Count("Codes GeneratePassword"), 3u) << "a new code before every menu";
  EXPECT_EQ(Count("Traps OnStartGame 1 1"), 2u);
  EXPECT_EQ(Count("DoorTrigger Init"), 2u);
}

TEST_F(PellionGameTest, a_game_started_left_and_started_again_ten_times_leaves_no_tasks_behind) {
  // Eleven games and one closing answer: the first start and ten repeats.
  Run({true, true, true, true, true, true, true, true, true, true, true, false});
  std::vector<size_t> liveTasks;
  for (size_t game = 1; game <= 11; ++game) {
    // Leaving costs no life and each game has one OnStartNewDay, so the life number equals the
    // game number here. The local `game` hides the fixture's pointer of that name.
    UntilLife(game);
    // Measured at the same point of each game, so the counts can be compared.
    liveTasks.push_back(Engine::TaskRuntime::LiveFrameCount());
    input.OnBackToMainMenu.Raise();
  }
  UntilEnd();
  EXPECT_EQ(gameScenesBuilt, 11);
  // Index 1, the second game, is the baseline. The first is not compared, so work alive only in
  // the first game does not fail the test, while one leftover task per game would.
  for (size_t game = 2; game < liveTasks.size(); ++game)
    EXPECT_EQ(liveTasks[game], liveTasks[1]) << "live tasks at the start of game " << game + 1;
}

TEST_F(PellionGameTest, the_main_object_survives_scene_loads_and_asks_for_sixty_frames_without_vsync_or_sleep) {
  // Set to 1 beforehand so that the 0 below shows a change made by the game. No frames are
  // stepped, so all of this must already hold when Run() returns.
  Engine::QualitySettings::SetVSyncCount(1);
  Run({false});
  EXPECT_EQ(main.GetScene(), &runtime.DontDestroyOnLoadScene());
  EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
  EXPECT_EQ(Engine::QualitySettings::VSyncCount(), 0);
  EXPECT_EQ(Engine::Screen::SleepTimeout(), Engine::Screen::NeverSleep);
}

TEST_F(PellionGameTest, a_game_starts_with_the_options_applied_to_fog_and_the_controls_hints_widget) {
  settings->SetDarker(true);
  settings->SetControlHints(true);
  // Starts at the opposite of the control hints option, so the change to 1 and the single update
  // must come from applying the options at game start.
  hintsWidget.selected = 0;
  int updates = 0;
  auto updated = hintsWidget.OnUpdateValue.Add([&] { ++updates; });
  Run({true, false});
  UntilLife(1);
  EXPECT_TRUE(Engine::RenderSettings::Fog());
  EXPECT_EQ(hintsWidget.selected, 1);
  EXPECT_EQ(updates, 1);
}

TEST_F(PellionGameTest, a_life_that_begins_while_a_cutscene_plays_uncovers_after_200_ms_over_half_a_second) {
  // The screen is still covered when the life starts; 0.25 seconds of stepping passes the 200 ms
  // delay. The half-second uncovering then replaces the usual 1.25 one.
  cutscenes->playing = true;
  Run({true, false});
  UntilLife(1);
  EXPECT_EQ(Count("Transition Hide 0.5"), 0u);
  StepSeconds(0.25);
  EXPECT_EQ(Count("Transition Hide 0.5"), 1u);
  EXPECT_EQ(Count("Transition Hide 1.25"), 0u);
}

TEST_F(PellionGameTest, a_game_without_a_pause_view_ends_the_sequence_with_an_error) {
  // Removes the pause view before the game looks for it; the other two stay, so the error concerns
  // that view alone.
  canvas->views = {Engine::Ref<Views::View>(complete), Engine::Ref<Views::View>(gameOverView)};
  Run({true, false});
  // An error also completes the task, so completion and success are checked separately, and the
  // log must name the cause.
  StepUntil([&] { return sequence.IsCompleted(); }, 600);
  ASSERT_TRUE(sequence.IsCompleted());
  EXPECT_FALSE(sequence.IsCompletedSuccessfully());
  EXPECT_TRUE(log.Contains("no pause view")) << log.Text();
}

TEST_F(PellionGameTest, closing_from_the_main_menu_fades_the_menu_music_out_and_never_loads_the_game) {
  // The first menu answer is already false: the session start is reported, the music fades, and
  // the sequence still counts as a success.
  Run({false});
  UntilEnd();
  EXPECT_TRUE(sequence.Result());
  EXPECT_EQ(music->calls, (Lines{"Play Menu", "Fade 1 2", "Fade 0 0.75"}));
  EXPECT_EQ(gameScenesBuilt, 0);
  EXPECT_EQ(analytics->Names(), (Lines{"StartSession"}));
  EXPECT_NE(runtime.GetSceneByName("Menu"), nullptr);
}

TEST_F(PellionGameTest, without_skip_intro_the_introduction_plays_with_the_reverb_held_and_then_stops) {
  settings->SetSkipIntro(false);
  // The three values differ on purpose: 5 before, -80 while the introduction plays, 0 afterwards.
  // The end value is therefore a fixed 0, not the earlier 5 restored.
  auto mixer = Engine::AudioMixer::Create("SFX", {{"SFXReverbVolume", 5.0f}});
  audio->sfxMixer = std::make_shared<Audio::GetMixerResult>(mixer.get());
  float reverbDuringIntroduction = 1.0f;
  // Reads the mixer at the moment a cutscene is played; by the time UntilLife() returns, the
  // reverb has been set again.
  cutscenes->onPlay = [&](const std::string&) { mixer->GetFloat("SFXReverbVolume", reverbDuringIntroduction); };
  Run({true, false});
  UntilLife(1);
  EXPECT_EQ(reverbDuringIntroduction, -80.0f);
  float reverbAfter = 1.0f;
  mixer->GetFloat("SFXReverbVolume", reverbAfter);
  EXPECT_EQ(reverbAfter, 0.0f);
  EXPECT_TRUE(InOrder({"Restarter StartGame", "Cutscenes Play Introduction 2 true true", "Transition Hide 0.5",
                       "Transition Show 1", "Cutscenes Stop Introduction", "Puzzles ShowTutorialPuzzle"}));
  EXPECT_EQ(Param(Sent("StartGame"), "SkipIntro"), Analytics::AnalyticsValue(false));
}

TEST_F(PellionGameTest, with_skip_intro_no_introduction_plays_and_the_reverb_is_never_touched) {
  auto mixer = Engine::AudioMixer::Create("SFX", {{"SFXReverbVolume", 5.0f}});
  audio->sfxMixer = std::make_shared<Audio::GetMixerResult>(mixer.get());
  // The introduction is what holds the reverb, so without it the starting 5 must survive; a stray
  // reset would leave 0.
  Run({true, false});
  UntilLife(1);
  float reverb = 0.0f;
  mixer->GetFloat("SFXReverbVolume", reverb);
  EXPECT_EQ(reverb, 5.0f);
  EXPECT_EQ(Count("Cutscenes Play Introduction 2 true true"), 0u);
  EXPECT_EQ(Param(Sent("ClickStartGame"), "SkipIntro"), Analytics::AnalyticsValue(true));
}

TEST_F(PellionGameTest, the_objective_title_shows_only_without_the_tutorial) {
  // The tutorial and the objective title exclude each other; the next test checks the opposite
  // setting.
  settings->SetTutorial(false);
  Run({true, false});
  UntilLife(1);
  EXPECT_EQ(Count("Transition ShowTitle 'Find the way out' ''"), 1u);
}

TEST_F(PellionGameTest, with_the_tutorial_no_objective_title_shows) {
  Run({true, false});
  UntilLife(1);
  EXPECT_EQ(Count("Transition ShowTitle 'Find the way out' ''"), 0u);
}

TEST_F(PellionGameTest, the_game_start_events_carry_the_options_and_never_traps) {
  settings->SetLanguage(4);
  settings->SetSubtitles(false);
  // Values unlike the fixture's defaults, where they are changed, show that the events read the
  // current settings.
  settings->SetDifficultyMode(Data::DifficultyMode::Medium);
  Run({true, false});
  UntilLife(1);
  for (const char* name : {"ClickStartGame", "StartGame"}) {
    const auto* sent = Sent(name);
    ASSERT_NE(sent, nullptr) << name;
    // Both events carry the same set. WithTraps is false even though StartTraps() is 1, as checked
    // below.
    EXPECT_EQ(sent->parameters, (Analytics::AnalyticsParameters{{"GameMode", std::string("Medium")},
                                                                 {"WithTraps", false},
                                                                 {"Subtitles", false},
                                                                 {"SkipIntro", true},
                                                                 {"Language", std::int32_t{4}}}))
        << name;
  }
  EXPECT_TRUE(settings->IsPlaying());
  EXPECT_EQ(settings->StartTraps(), 1);
}

TEST_F(PellionGameTest, at_the_end_of_a_life_enabled_open_doors_close_at_once_and_disabled_ones_stay_open) {
  Run({true, false});
  UntilLife(1);
  // Valid while the game scene is loaded. The test has one death on Easy, so the scene stays for
  // the next life.
  auto* door = runtime.FindObjectOfType<FakeDoor>();
  ASSERT_NE(door, nullptr);
  Engine::GameObject& locked = Engine::GameObject::CreateInScene(*door->gameObject().GetScene(), "Locked");
  auto& lockedDoor = locked.AddComponent<FakeDoor>();
  // Disabled before the death, so the door closing at the end of the life has to pass it over.
  lockedDoor.enabled = false;
  player.OnDeadByAccident.Raise();
  // Waits for the player's reset as the sign that the life has ended; UntilEnd() would not do,
  // since two lives remain.
  ASSERT_TRUE(StepUntil([&] { return player.resets == 1; }, 600));
  EXPECT_FALSE(door->open);
  // Closed at once means without the animated close, which the double counts separately.
  EXPECT_EQ(door->animatedCloses, 0);
  EXPECT_TRUE(lockedDoor.open);
}

}  // namespace
}  // namespace Orvalis::Game
