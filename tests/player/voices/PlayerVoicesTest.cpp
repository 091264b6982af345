// The player's voices on a jump scare and on a new day, per character, with the first-day rule;
// the footsteps of other characters; the random start of looping animations.
#include "flow/progress/IGameProgressService.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/math/Random.h"
#include "platform/reflection/Reflection.h"
#include "player/sounds/GroundDetector.h"
#include "world/IPlayerSwapper.h"
#include "player/PlayerScene.h"

namespace Orvalis::Testing {
namespace {

// OnStartNewDay raises OnNewLifeStarts within the call, so listeners have reacted by the time it
// returns and the tests read the sounds without a Step. The other members do nothing or return an
// already completed task.
class TestProgress final : public Game::IGameProgressService {
 public:
  Game::IGameProgressItem* CurrentGame() const override { return nullptr; }
  void InitializeGame(Engine::CancellationToken) override {}
  Engine::Task<> OnStartLocation(Game::IA::Location, Engine::CancellationToken) override {
    return Engine::Task<>::CompletedTask();
  }
  void OnStartNewDay() override { OnNewLifeStarts.Raise(); }
};

// Writing the id announces nothing. Tests raise OnSwapPlayer themselves, with whatever number they
// want the voices to receive, even one that fits no character.
class TestSwapper final : public Engine::Component, public Game::IPlayerSwapper {
 public:
  std::int32_t id = 0;
  std::int32_t CurrentPlayerID() const override { return id; }
  void SetCurrentPlayerID(std::int32_t value) override { id = value; }
  void Swap() override {}
  static void Reflect(Engine::TypeBuilder<TestSwapper>&) {}
};
// Registration lets the scene JSON create the component by its type name, as the Sets text below
// does.
BRASK_REGISTER_COMPONENT(TestSwapper);

// Binds its services in the constructor, before Start loads a scene whose components may ask for
// them. The fixture keeps its own pointer to progress, so a test raises days on the very instance
// that was bound.
struct PlayerVoicesTest : PlayerScene {
  std::shared_ptr<TestProgress> progress = std::make_shared<TestProgress>();
  PlayerVoicesTest() {
    services.Bind<Game::Player::IPlayer>().FromComponentInNewPrefab(loader.Templates().Load("prefabs/player/Player.json"));
    services.Bind<Game::IGameProgressService>().FromInstance(std::shared_ptr<Game::IGameProgressService>(progress));
  }
  // The doubled braces are the formatter's escape for literal ones. The voices argument is
  // inserted as it is and not parsed again, so callers that pass plain text write single braces.
  // The player is resolved after the scene has loaded, then one Step runs before the sounds so far
  // are dropped.
  void Start(std::string_view voices) {
    level = &LoadSceneJson(fmt::format(R"({{"objects": [{}, {}]}})", Floor, voices));
    player = static_cast<Game::Player::Player*>(&services.Resolve<Game::Player::IPlayer>());
    Step();
    audio->played.clear();
  }
  // Swapping hands over the list and leaves audio->played empty, so each call returns what was
  // played since the previous one. The followed and atTransform lists are not touched.
  std::vector<std::string> Played() {
    std::vector<std::string> played;
    played.swap(audio->played);
    return played;
  }
};

// Each set names the same sound in all three rarity lists, so the test knows the result whichever
// list the random draw picks.
constexpr const char* Sets = R"(
  {"name": "Sets", "children": [
    {"name": "Ana", "id": "ana", "components": [{"type": "RandomizableSetOfSounds", "soundsPrevalent": ["AnaScream"],
      "soundsMedium": ["AnaScream"], "soundsRare": ["AnaScream"]}]},
    {"name": "Bo", "id": "bo", "components": [{"type": "RandomizableSetOfSounds", "soundsPrevalent": ["BoScream"],
      "soundsMedium": ["BoScream"], "soundsRare": ["BoScream"]}]}]},
  {"name": "Swapper", "id": "swapper", "components": [{"type": "TestSwapper"}]})";

// Three components answer one scare. The single voice is recorded in followed, and the two sets go
// to played in component order. The character number indexes playerCharactersVoices: Ana is used
// before any swap, 1 selects Bo, and 5 lies past the two entries, so Bo remains.
TEST_F(PlayerVoicesTest, a_jump_scare_plays_one_voice_of_each_kind_and_the_current_characters_line) {
  Start(fmt::format(R"({}, {{"name": "Voices", "components": [
    {{"type": "PlayVoiceOnJumpscare", "voiceName": "Gasp"}},
    {{"type": "PlayerVoicesOnJumpscare", "randomizableSetOfSounds": {{"ref": "ana"}}}},
    {{"type": "PlayerSeveralCharactersVoicesOnJumpscare", "playerSwapper": {{"ref": "swapper"}},
      "playerCharactersVoices": [{{"ref": "ana"}}, {{"ref": "bo"}}]}}]}})", Sets));
  auto* swapper = Find("Swapper")->GetComponent<TestSwapper>();
  player->JumpScare({0, 0, 3}, {}).Forget();
  EXPECT_EQ(Played(), (std::vector<std::string>{"AnaScream", "AnaScream"}));
  // Checked after the first scare only, since Played does not empty this list.
  EXPECT_EQ(audio->followed, std::vector<std::string>{"Gasp"});
  swapper->OnSwapPlayer.Raise(1);
  player->JumpScare({0, 0, 3}, {}).Forget();
  EXPECT_EQ(Played(), (std::vector<std::string>{"AnaScream", "BoScream"}));
  swapper->OnSwapPlayer.Raise(5);  // no such character: the set stays
  player->JumpScare({0, 0, 3}, {}).Forget();
  EXPECT_EQ(Played(), (std::vector<std::string>{"AnaScream", "BoScream"}));
}

// The two components differ in playFirstDay. On the first day only the one that sets it speaks,
// giving BoScream alone; on the second both do, giving AnaScream and then BoScream.
TEST_F(PlayerVoicesTest, a_new_day_voice_skips_the_first_life_unless_asked_and_plays_every_later_one) {
  Start(fmt::format(R"({}, {{"name": "Voices", "components": [
    {{"type": "PlayerVoicesOnStartNewDay", "randomizableSetOfSounds": {{"ref": "ana"}}}},
    {{"type": "PlayerSeveralCharactersVoicesOnStartNewDay", "playerSwapper": {{"ref": "swapper"}},
      "playerCharactersVoices": [{{"ref": "ana"}}, {{"ref": "bo"}}], "playFirstDay": true}}]}})", Sets));
  // The swap comes before the first day, so the second component already holds Bo's set when that
  // day is announced.
  Find("Swapper")->GetComponent<TestSwapper>()->OnSwapPlayer.Raise(1);
  progress->OnStartNewDay();
  EXPECT_EQ(Played(), std::vector<std::string>{"BoScream"});
  progress->OnStartNewDay();
  EXPECT_EQ(Played(), (std::vector<std::string>{"AnaScream", "BoScream"}));
}

// Grum stands over cement, Guest over carpet at z 12, and Nowhere at x 50 with no floor below.
// Without a floor a step is silent, but a crawl still plays the normal sound, so the five calls
// leave four entries. Guest's carpetStep replaces the default name.
TEST_F(PlayerVoicesTest, another_characters_steps_come_from_the_floor_below_it_without_noise) {
  Start(R"({"name": "Grum", "position": [0, 1, 0], "components": [{"type": "GroundDetector"}]},
           {"name": "Guest", "position": [0, 1, 12], "components": [{"type": "GroundDetector", "carpetStep": "GuestCarpet"}]},
           {"name": "Nowhere", "position": [50, 1, 0], "components": [{"type": "GroundDetector"}]})");
  auto* grum = Find("Grum")->GetComponent<Game::Player::GroundDetector>();
  grum->OnStep();
  grum->OnCrawlStep();
  Find("Guest")->GetComponent<Game::Player::GroundDetector>()->OnStep();
  auto* nowhere = Find("Nowhere")->GetComponent<Game::Player::GroundDetector>();
  nowhere->OnStep();
  nowhere->OnCrawlStep();
  EXPECT_EQ(audio->atTransform,
            (std::vector<std::string>{"GrumCementStep", "GrumNormalCrawl", "GuestCarpet", "GrumNormalCrawl"}));
  EXPECT_TRUE(noise->noises.empty());
}

TEST_F(PlayerVoicesTest, a_looping_animation_starts_at_a_random_point_each_time_it_is_enabled) {
  // A fixed seed gives the same three starting points on each run, so the inequality checks below
  // cannot fail now and then by chance.
  Engine::Random::InitState(11);
  Start(R"({"name": "Guard", "active": false, "components": [
    {"type": "Animator", "runtimeAnimatorController": "assets/animation/PlayerBody.json"},
    {"type": "RandomizeAnimationTimeOnStart", "animationName": "Walk"}]})");
  Engine::GameObject* guard = Find("Guard");
  auto* animator = guard->GetComponent<Engine::Animator>();
  std::vector<float> starts;
  for (int i = 0; i < 3; ++i) {
    guard->SetActive(true);
    Step();
    // Walk is entered through a transition, so at this moment it is the next state and not the
    // current one; its time has to be read from there.
    ASSERT_TRUE(animator->IsInTransition(0));
    const Engine::AnimatorStateInfo next = animator->GetNextAnimatorStateInfo(0);
    EXPECT_TRUE(next.IsName("Walk"));
    // Keeps the place within the loop and drops whole turns: a normalized time of 1.3 becomes 0.3.
    starts.push_back(next.normalizedTime - std::floor(next.normalizedTime));
    // Switching off again makes the next SetActive(true) a real enable, which is what draws a new
    // starting point.
    guard->SetActive(false);
  }
  EXPECT_NE(starts[0], starts[1]);
  EXPECT_NE(starts[1], starts[2]);
}

}  // namespace
}  // namespace Orvalis::Testing
