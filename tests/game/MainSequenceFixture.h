#pragma once
// Whole games of the main sequence, stepped frame by frame: the menu and game scenes are real
// scenes loaded and unloaded through the scene loader, the game scene holding a real enemies
// starter and a stand-in first-puzzle manager; screens, cutscenes, input and the later
// subsystems' services are stand-ins that write down what they are asked, in one journal.
// A fixture of a later folder may rebind the screens to real views before Run().
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/data/Settings.h"
#include "core/scriptables/IAssetData.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "core/utils/TimeAdapter.h"
#include "flow/AudioDoubles.h"
#include "flow/FlowDoubles.h"
#include "flow/SequenceDoubles.h"
#include "flow/scenes/SceneLoaderService.h"
#include "flow/services/ads/IAdsService.h"
#include "game/EnemiesStarter.h"
#include "game/PellionGame.h"
#include "platform/core/Transform.h"
#include "support/SceneTest.h"

namespace Orvalis::Testing {

using namespace Orvalis::Game;
using Lines = std::vector<std::string>;
using AssetEvents = CheckableEvents::ICheckableTypedEventsProvider<Scriptables::IAssetData*>;

// The order of the members matters. The views are created by member initialisers that hand out the
// journal, the traps hang under the player object, and the input and codes need the main object,
// so each of these has to be declared after what it uses.
class MainSequenceFixture : public Engine::Testing::SceneTest {
 public:
  Journal journal;
  FakePlayer player;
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
  // Null until Run() adds the game, after the test has had its chance to change settings and
  // bindings.
  PellionGame* game = nullptr;
  // Null before the first game scene is built, and replaced at every later build. Read it again
  // after a reload: a copy kept from before points to the starter of the older scene.
  EnemiesStarter* starter = nullptr;  // of the game scene loaded last
  int gameScenesBuilt = 0;
  // Adds a test's own objects to every game scene built.
  std::function<void(Engine::Scene&)> alsoInGameScene;
  Engine::Subscriptions watching;
  // Kept so that the run stays reachable between steps; UntilEnd() watches it for completion.
  Engine::Task<bool> sequence;

  MainSequenceFixture() {
    // All three names can be loaded, but the builder below adds objects to the Game scene only.
    runtime.SetBuildList({{"Main", ""}, {"Menu", ""}, {"Game", ""}});
    runtime.SetSceneBuilder([this](Engine::Scene& built, const Engine::SceneBuildEntry& entry) {
      if (entry.name != "Game") return;
      // Lets a test tell whether a new life or a new game really built the scene again.
      ++gameScenesBuilt;
      Engine::GameObject& enemies = Engine::GameObject::CreateInScene(built, "Enemies");
      starter = &enemies.AddComponent<EnemiesStarter>();
      // The starter is injected by hand, before the main sequence can reach it, since without the
      // player it would have no accident to watch.
      starter->Inject(player);
      Engine::GameObject& puzzles = Engine::GameObject::CreateInScene(built, "Puzzles");
      auto& firstPuzzle = puzzles.AddComponent<FakeFirstPuzzleManager>();
      firstPuzzle.journal = &journal;
      firstPuzzle.who = "Puzzles";
      Engine::GameObject::CreateInScene(built, "Door").AddComponent<FakeDoor>();
      auto& doorTrigger = Engine::GameObject::CreateInScene(built, "DoorTrigger").AddComponent<FakeDoorTrigger>();
      doorTrigger.journal = &journal;
      doorTrigger.who = "DoorTrigger";
      // Runs last, so a test's own objects can rely on the starter, puzzles and door being there.
      // The check is needed because calling an empty std::function throws.
      if (alsoInGameScene) alsoInGameScene(built);
    });
    player.playerTransform = &playerObject.transform();
    playerObject.SetActive(false);
    transition.timed = true;
    transition.lifeProgress = &lifeProgress;
    canvas->views = {Engine::Ref<Views::View>(pause), Engine::Ref<Views::View>(complete),
                     Engine::Ref<Views::View>(gameOverView)};
    // These doubles are not made through View(), so they get the journal here and their names just
    // below.
    for (Journaling* j : std::vector<Journaling*>{&input, cutscenes.get(), gameServices.get(), &codes, &traps})
      j->journal = &journal;
    codes.who = "Codes";
    traps.who = "Traps";
    pause.widget = &hintsWidget;
    input.who = "Input";
    cutscenes->who = "Cutscenes";
    // The name becomes the start of each journal line. UntilLife() counts the line "Services
    // OnStartNewDay", so with another name here it would step to its limit and fail.
    gameServices->who = "Services";
    introduction.name = "Introduction";
    introduction.leftTime = 2.0f;
    cutscenes->cutscenes = {&introduction};
    // The provider and the service binding must name the same manager, or a game over would play
    // on one while the sequence watches the other. A fixture that rebinds the manager has to
    // change this too.
    gameOverCutscenes.manager = cutscenes.get();
    localization->texts = {{"ingame_msg_died_info", "{0} lives left"}, {"start_ui_text_objective1", "Find the way out"}};
    // The restarter's events go to the same journal as the calls to screens and services, so a
    // test can check the order between them.
    watching += restarter->OnStartGame.Add([this] { journal.push_back("Restarter StartGame"); });
    watching += restarter->OnStartLevel.Add([this] { journal.push_back("Restarter StartLevel"); });
    watching += restarter->OnEndGame.Add([this] { journal.push_back("Restarter EndGame"); });
    // Defaults for a short run: no introduction, tutorial on, Easy. A test that needs others sets
    // them before Run().
    settings->SetSkipIntro(true);
    settings->SetTutorial(true);
    settings->SetDifficultyMode(Data::DifficultyMode::Easy);

    // Members and scene components are bound by reference and stay owned by the fixture or the
    // scene. The doubles held in shared pointers are bound as shared pointers to their interface.
    services.Bind<Player::IPlayer>().FromInstance(static_cast<Player::IPlayer&>(player));
    services.Bind<Views::ICanvasRoot>().FromInstance(std::shared_ptr<Views::ICanvasRoot>(canvas));
    services.Bind<Views::IMainMenu>().FromInstance(static_cast<Views::IMainMenu&>(menu));
    services.Bind<Audio::IAudioProvider>().FromInstance(std::shared_ptr<Audio::IAudioProvider>(audio));
    services.Bind<Audio::IMusicController>().FromInstance(std::shared_ptr<Audio::IMusicController>(music));
    services.Bind<ISceneLoaderService>().FromInstance(std::shared_ptr<ISceneLoaderService>(sceneLoader));
    services.Bind<Views::ISceneTransitionView>().FromInstance(static_cast<Views::ISceneTransitionView&>(transition));
    // One object answers for six interfaces: items, chase detection, zones, noise, progress and
    // the interactor preview. Their calls therefore all appear under the one name "Services".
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

  template <class V>
  V& View(const std::string& name) {
    auto& view = Create(name).AddComponent<V>();
    view.journal = &journal;
    view.who = name;
    return view;
  }

  // Starts the sequence; the menu answers `answers` in order, then closes the game.
  void Run(std::deque<bool> answers) {
    // Set before the sequence starts, because it takes its answers from the menu. With {true,
    // false} one game is played and the menu then closes it.
    menu.answers = std::move(answers);
    game = &main.AddComponent<PellionGame>();
    // The scene names must match the build list above, and they and the provider are filled in
    // before the sequence starts to use them.
    game->gameSceneName = "Game";
    game->mainMenuSceneName = "Menu";
    game->gameOverCutscenesProvider = &gameOverCutscenes;
    // A derived fixture may have built the container already, as one with its own manager does.
    // Otherwise it is built at this late point, which leaves room for rebinding.
    if (!services.IsBuilt()) services.Build();
    services.Inject(*game);
    sequence = game->PlayGameSequence(tokens->GetToken());
  }
  // Compares whole lines: a line with other words or a name around the text is not counted.
  size_t Count(const std::string& line) const { return std::count(journal.begin(), journal.end(), line); }
  // Steps until life `n` of the run has handed control to the player.
  void UntilLife(size_t n) { ASSERT_TRUE(StepUntil([&] { return Count("Services OnStartNewDay") >= n; }, 3000)); }
  void UntilEnd() { ASSERT_TRUE(StepUntil([&] { return sequence.IsCompleted(); }, 6000)) << Joined(); }
  std::string Joined() const {
    std::string all;
    for (const auto& line : journal) all += line + "\n";
    return all;
  }
  // Whether `expected` appears in the journal in this order, other lines between.
  ::testing::AssertionResult InOrder(const Lines& expected) const {
    // The search goes on from behind each hit and never back. For the journal A, C, B the
    // expectation A, B holds, while B, A fails because no A follows B. A line expected twice has
    // to appear twice.
    auto at = journal.begin();
    for (const auto& line : expected) {
      at = std::find(at, journal.end(), line);
      if (at == journal.end()) return ::testing::AssertionFailure() << "missing or out of order: " << line << "\n" << Joined();
      ++at;
    }
    return ::testing::AssertionSuccess();
  }
  void Achieve(const std::string& name) { events->GetCheckableEvent(name)->Achieve(); }
  // Counts from zero among events of this name only, as nth goes down just when the name matches.
  // With nth 1 the first match lowers it to 0 and the second is returned. Null means there were
  // fewer.
  const FakeAnalyticsService::Sent* Sent(const std::string& name, size_t nth = 0) const {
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

}  // namespace Orvalis::Testing
