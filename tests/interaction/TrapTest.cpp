// Traps in a scene with real triggers, and the player's trap button that places them.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "WeaponsSceneTest.h"
#include "ai/damage/IKillable.h"
#include "ai/damage/ITrappable.h"
#include "flow/services/ads/IAdsService.h"
#include "flow/services/analytics/IAnalyticsService.h"
#include "input/controls/GameInputControl.h"
#include "interaction/traps/Trap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "player/traps/PlayerTrapMaker.h"
#include "player/traps/TrapSpawner.h"
#include "world/IPlayerSwapper.h"

namespace Orvalis::Testing {

// An enemy's trap reaction: it records the catches and whether it is alive.
class CatchableEnemy final : public Engine::Component, public Game::IA::ITrappable, public Game::IA::IKillable {
 public:
  static void Reflect(Engine::TypeBuilder<CatchableEnemy>&) {}
  // One entry is added per catch, in order, so a test can check both how often the enemy fell and
  // which position it was given.
  std::vector<glm::vec3> falls;
  bool alive = true;
  bool IsAlive() const override { return alive; }
  void SetIsAlive(bool value) override { alive = value; }
  bool CanBeKilled() const override { return true; }
  void SetCanBeKilled(bool) override {}
  void Init(Engine::CancellationToken) override {}
  // The task is already complete and alive is left as it is, so an enemy changes state here only
  // when SetIsAlive is called or a test writes the field.
  Engine::Task<> Die(bool, float) override { return Engine::Task<>::CompletedTask(); }
  void Die(bool) override {}
  // Returning a completed task means that a caller awaiting the fall goes on without waiting for a
  // frame.
  Engine::Task<> FallIntoTrap(glm::vec3 trapPosition) override {
    falls.push_back(trapPosition);
    return Engine::Task<>::CompletedTask();
  }
};
BRASK_REGISTER_COMPONENT(CatchableEnemy);

// The scheme's trap button: it keeps its icon, text and availability; the test presses it.
class TrapButtonView final : public Game::Input::GameInputControl {
 public:
  static void Reflect(Engine::TypeBuilder<TrapButtonView>&) {}
  // Just the latest value is kept; earlier icons and texts are overwritten.
  std::string icon, text;
  bool interactable = true;
  void ChangeIcon(const std::string& value) override { icon = value; }
  void ChangeText(const std::string& value) override { text = value; }
  void CanInteract(bool available) override { interactable = available; }
};
BRASK_REGISTER_COMPONENT(TrapButtonView);

class TrapAdsService final : public Monetization::Ads::IAdsService {
 public:
  // Changing this flag raises no event. A test that needs the availability event raises it
  // separately.
  bool ready = false;
  // Show and Try calls share one list, and the prefix tells which of the two was made for a
  // placement.
  std::vector<std::string> calls;
  bool RewardedVideoReady() const override { return ready; }
  bool InterstitialReady() const override { return false; }
  int DisplayedInterstitialAmount() const override { return 0; }
  int DisplayedRVAmount() const override { return 0; }
  int DisplayedInterstitialAmountLastGame() const override { return 0; }
  int DisplayedRVAmountLastGame() const override { return 0; }
  // No video plays and no result follows from the call. The test raises RewardedAdResult itself,
  // with true for a reward and false for a video closed early.
  void ShowRewardedAd(const std::string& placement) override { calls.push_back("Show " + placement); }
  void ShowInterstitialAd(const std::string&, bool) override {}
  void TryShowInterstitial(const std::string&) override {}
  void TryShowRewarded(const std::string& placement) override { calls.push_back("Try " + placement); }
};

class TrapAnalytics final : public Analytics::IAnalyticsService {
 public:
  std::vector<std::string> sent;
  // The parameters are dropped and both kinds of event go into the same list, so tests compare
  // names and order alone.
  void CustomEvent(const std::string& name, const Analytics::AnalyticsParameters&) override { sent.push_back(name); }
  void SimpleEvent(const std::string& name) override { sent.push_back(name); }
};

class TestSwapper final : public Engine::Component, public Game::IPlayerSwapper {
 public:
  static void Reflect(Engine::TypeBuilder<TestSwapper>& t) { t.Field("current", &TestSwapper::current); }
  std::int32_t current = 0;
  std::int32_t CurrentPlayerID() const override { return current; }
  void SetCurrentPlayerID(std::int32_t value) override { current = value; }
  // Id 1 becomes 0 and any other value becomes 1, so repeated swaps alternate between the two
  // characters.
  void Swap() override { current = current == 1 ? 0 : 1; }
};
BRASK_REGISTER_COMPONENT(TestSwapper);

namespace {

using Game::Interaction::Weapons::Trap;

// A floor and a walker: an enemy body moved across the floor frame by frame.
struct TrapSceneTest : WeaponsSceneTest {
  // The box is 0.2 high and centred at y = -0.1, which puts its top face exactly at y = 0. It
  // reaches from -20 to 20 along x and z, well beyond the walks in these tests.
  static constexpr const char* Floor =
      R"({"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "BoxCollider", "size": [40, 0.2, 40]}]})";

  // An enemy standing at x = -3 on the lane z = 3.
  CatchableEnemy& Enemy(const std::string& name, float z = 3.0f) {
    Engine::GameObject& enemy = Create(name);
    // The box added next is 1.8 high, so a centre at 0.9 puts the feet on the floor at y = 0.
    enemy.transform().SetPosition({-3.0f, 0.9f, z});
    enemy.AddComponent<Engine::BoxCollider>().SetSize({0.5f, 1.8f, 0.5f});
    // A kinematic body is not moved by gravity or contacts, so its path is exactly what WalkTo
    // writes to the transform.
    enemy.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    return enemy.AddComponent<CatchableEnemy>();
  }
  // Walks the object along x to `toX` at 2 units a second.
  void WalkTo(Engine::Component& walker, float toX) {
    Engine::Transform& t = walker.transform();
    // At 60 frames a second this is about 0.033 units a frame, so the 6 units from x = -3 to x = 3
    // take about 180 frames, or 3 seconds.
    const float step = 2.0f / 60.0f;
    // The loop ends once the distance is no more than one step. That keeps the walker from
    // swinging back and forth around the target, but it may stop up to one step short, so callers
    // should not expect an exact x.
    while (std::abs(t.Position().x - toX) > step) {
      glm::vec3 p = t.Position();
      p.x += toX > p.x ? step : -step;
      t.SetPosition(p);
      // A frame runs after every small move, so the physics sees the body enter, cross and leave a
      // trigger instead of jumping over it.
      Step();
    }
    // Two more frames give contacts from the last move time to be reported before the caller
    // checks anything.
    Step(2);
  }
  // Extra fields go inside the Trap component and extra reactions after the last component. Both
  // are passed without a leading comma, which is added here when the text is not empty. The
  // doubled braces in the template are how fmt writes a literal brace.
  Trap& TrapAt(std::string_view fields = "", std::string_view reactions = "") {
    // The trigger covers x from -0.5 to 0.5 around the lane z = 3. An enemy 0.5 wide therefore
    // begins to overlap it when its centre reaches x = -0.75. Blast lies at a different height
    // from the trap, so a test can tell the two positions apart.
    LoadSceneJson(fmt::format(R"({{"objects": [{}, {{"name": "Trap", "position": [0, 0.25, 3], "components": [
        {{"type": "BoxCollider", "size": [1, 0.5, 1], "isTrigger": true}}, {{"type": "Trap"{}}},
        {{"type": "TrapOnTrappableEnter", "explosionPoint": {{"ref": "blast"}}}},
        {{"type": "ActiveObjectOnTrappableEnter", "objectToActive": {{"ref": "smoke"}}}},
        {{"type": "PlaySoundOnTrappableEnter", "soundName": "Snap"}}{}]}},
        {{"name": "Blast", "id": "blast", "position": [0, 0, 3]}},
        {{"name": "Smoke", "id": "smoke", "active": false}}]}})",
                              Floor, fields.empty() ? "" : ", " + std::string(fields),
                              reactions.empty() ? "" : ", " + std::string(reactions)));
    Step();
    Trap& trap = On<Trap>("Trap");
    // The pointer is stored as it comes and may be null, since a trap can be forced with nobody in
    // it.
    subscriptions += trap.OnTrappableEnter.Add([this](Game::IA::ITrappable* t) { caught.push_back(t); });
    subscriptions += trap.OnPlayerEnter.Add([this] { playerMoves.push_back("enter"); });
    subscriptions += trap.OnPlayerExit.Add([this] { playerMoves.push_back("exit"); });
    return trap;
  }
  std::vector<Game::IA::ITrappable*> caught;
  std::vector<std::string> playerMoves;
  // Declared after the two lists that the handlers fill, so it is destroyed before them.
  Engine::Subscriptions subscriptions;
};

TEST_F(TrapSceneTest, an_enemy_walking_in_is_caught_once_and_the_broken_trap_lets_the_next_one_pass) {
  Trap& trap = TrapAt();
  CatchableEnemy& first = Enemy("First");
  CatchableEnemy& second = Enemy("Second");
  // Starting 2 units behind the first enemy keeps the second clear of the trap and of the other
  // body while the first one walks.
  second.transform().SetPosition({-5.0f, 0.9f, 3.0f});
  WalkTo(first, 3.0f);
  // The first enemy crosses the whole trigger, and the exact list of one entry shows that this
  // crossing counts as a single catch.
  ASSERT_EQ(caught, std::vector<Game::IA::ITrappable*>{&first});
  EXPECT_TRUE(trap.Broken());
  // This is Blast's position, taken from explosionPoint. The trap's own position would have y =
  // 0.25.
  EXPECT_EQ(first.falls, std::vector<glm::vec3>{glm::vec3(0, 0, 3)});
  EXPECT_TRUE(Find("Smoke").ActiveSelf());
  EXPECT_EQ(audio.played, std::vector<std::string>{"Snap"});
  WalkTo(second, 3.0f);
  EXPECT_EQ(caught.size(), 1u);
  EXPECT_TRUE(second.falls.empty());
}

TEST_F(TrapSceneTest, a_dead_enemy_is_not_caught_and_the_trap_stays_armed) {
  Trap& trap = TrapAt();
  CatchableEnemy& body = Enemy("Body");
  // Set before the walk, so the body is already dead when it first touches the trigger and then
  // crosses all of it.
  body.alive = false;
  WalkTo(body, 3.0f);
  EXPECT_TRUE(caught.empty());
  EXPECT_FALSE(trap.Broken());
}

TEST_F(TrapSceneTest, a_trap_that_does_not_break_catches_every_enemy) {
  TrapAt(R"("brokeTrapWhenTrap": false)");
  CatchableEnemy& first = Enemy("First");
  CatchableEnemy& second = Enemy("Second");
  second.transform().SetPosition({-5.0f, 0.9f, 3.0f});
  WalkTo(first, 3.0f);
  WalkTo(second, 3.0f);
  // The order matters too: entries are added as the catches happen, and the first enemy walks
  // before the second starts.
  EXPECT_EQ(caught, (std::vector<Game::IA::ITrappable*>{&first, &second}));
}

TEST_F(TrapSceneTest, electricity_forces_the_trap_with_no_trapped) {
  TrapAt("", R"({"type": "ElectrocutableTrap"})");
  auto& shock = On<Game::Interaction::Weapons::ElectrocutableTrap>("Trap");
  // No frame is stepped after this call, so the flag, the smoke and the sound must all be in place
  // by the time Electrocute returns. The task is forgotten because the test does not wait for the
  // shock to end.
  shock.Electrocute(4.0f).Forget();
  EXPECT_TRUE(shock.Electrocuted());
  // The event is raised once with a null trappable, so a handler of OnTrappableEnter has to cope
  // with null.
  EXPECT_EQ(caught, std::vector<Game::IA::ITrappable*>{nullptr});
  EXPECT_TRUE(Find("Smoke").ActiveSelf());
  EXPECT_EQ(audio.played, std::vector<std::string>{"Snap"});
}

TEST_F(TrapSceneTest, the_player_walking_through_is_reported_by_an_armed_trap_only) {
  Trap& trap = TrapAt();
  Engine::Transform& body = movement.body->transform();
  body.SetPosition({-3.0f, 1.0f, 3.0f});
  // This frame lets the physics take in the new position before the walk starts, so the jump from
  // the old place is not part of the crossing.
  Step();
  WalkTo(*movement.body, 3.0f);
  EXPECT_EQ(playerMoves, (std::vector<std::string>{"enter", "exit"}));
  // Forcing the trap breaks it, as brokeTrapWhenTrap is not switched off here. The list is cleared
  // afterwards, so what follows comes from the walk back alone.
  trap.ForceTrap();
  playerMoves.clear();
  WalkTo(*movement.body, -3.0f);
  EXPECT_TRUE(playerMoves.empty());
}

TEST_F(TrapSceneTest, a_trap_hidden_when_it_catches_switches_off_its_graphics_and_collider) {
  LoadSceneJson(R"({"objects": [{"name": "Jaws", "id": "jaws"}]})", "Graphics");
  TrapAt(R"("hideObjectWhenTrap": true, "graphics": [{"ref": "smoke"}])");
  // Smoke is loaded inactive, and without this line the check below would hold even if nothing
  // were hidden. It is also the object that ActiveObjectOnTrappableEnter is set to switch on, so
  // the order of showing and hiding matters to the result.
  Find("Smoke").SetActive(true);
  On<Trap>("Trap").ForceTrap();
  EXPECT_FALSE(Find("Smoke").ActiveSelf());
  EXPECT_FALSE(On<Engine::BoxCollider>("Trap").Enabled());
}

TEST_F(TrapSceneTest, a_trappable_trap_falling_into_another_disappears_200_ms_later) {
  TrapAt();
  Engine::GameObject& other = Create("OtherTrap");
  other.transform().SetPosition({-3.0f, 0.25f, 3.0f});
  other.AddComponent<Engine::BoxCollider>().SetSize({0.8f, 0.4f, 0.8f});
  other.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
  auto& falling = other.AddComponent<Game::Interaction::Weapons::TrappableTrap>();
  // The object is built in code and not by the loader, so it is injected by hand, and only after
  // all its components have been added.
  services.InjectGameObject(other);
  // The half widths 0.4 and 0.5 make the boxes meet at x = -0.9. The remaining 0.9 units take
  // about 0.45 seconds at 2 units a second, which leaves more than the 200 ms needed.
  WalkTo(falling, 0.0f);
  ASSERT_EQ(caught.size(), 1u);
  EXPECT_FALSE(other.ActiveSelf());  // 200 ms passed while it walked the last steps
}

// The player's trap button over two stocks, a real floor to place traps on and the ads service.
struct TrapButtonTest : TrapSceneTest {
  TrapAdsService ads;
  TrapAnalytics analytics;
  FakeGameInputControllerManager input;
  FakePauseController pause;
  TrapButtonView* button = nullptr;
  Game::Player::PlayerTrapMaker* maker = nullptr;

  void SetUp() override {
    // The services are bound before the scene is loaded, so they are available when its components
    // are injected.
    services.Bind<Game::IPauseController>().FromInstance(pause);
    services.Bind<Monetization::Ads::IAdsService>().FromInstance(ads);
    services.Bind<Analytics::IAnalyticsService>().FromInstance(analytics);
    services.Bind<Game::Input::IGameInputControllerManager>().FromInstance(input);
    // The prefab file is written before the scene that names it. Both stocks use this same prefab
    // and differ in their sprites, so the icon can tell which stock is current.
    Write("prefabs/Trap.json", R"({"name": "PlacedTrap", "components": [
        {"type": "BoxCollider", "size": [1, 0.5, 1], "isTrigger": true}, {"type": "Trap"}]})");
    LoadSceneJson(fmt::format(R"({{"objects": [{},
      {{"name": "TrapButton", "components": [{{"type": "TrapButtonView"}}],
        "children": [{{"name": "Face", "children": [{{"name": "Icon"}}, {{"name": "Badge"}}]}}]}},
      {{"name": "Stocks", "id": "stocks", "components": [
         {{"type": "TrapSpawner", "trapPrefab": "prefabs/Trap.json", "useTrapSprite": "trapA", "rechargeTrapsSprite": "videoA"}},
         {{"type": "TrapSpawner", "trapPrefab": "prefabs/Trap.json", "useTrapSprite": "trapB", "rechargeTrapsSprite": "videoB"}}]}},
      {{"name": "Maker", "components": [{{"type": "PlayerTrapMaker", "trapTransform": {{"ref": "ahead"}},
         "trapSpawners": [{{"ref": "stocks", "component": "TrapSpawner", "index": 0}}, {{"ref": "stocks", "component": "TrapSpawner", "index": 1}}],
         "putTrapSprite": "trap", "videoPutTrapSprite": "video", "cantPutTrapText": "no_room"}}],
       "children": [{{"name": "Ahead", "id": "ahead", "position": [0, 1, 3]}}]}}]}})",
                              Floor));
    button = &On<TrapButtonView>("TrapButton");
    // The scheme is given its button before the next frame and before a test calls OnStartGame,
    // which sets the button's icon and text.
    input.scheme.trapInputView = button;
    // The maker rides on the player, as in the game.
    Find("Maker").transform().SetParent(&player->transform(), false);
    Step();
    maker = &On<Game::Player::PlayerTrapMaker>("Maker");
  }
  // The view merely records availability, so a press gets through even when interactable is false.
  // The empty stock test relies on this to press with no video ready.
  void Press() { button->ForceAction(); }
};

TEST_F(TrapButtonTest, a_trap_placed_from_the_button_catches_an_enemy_walking_over_it_and_the_stock_falls) {
  maker->OnStartGame(0, 1);
  // This is the maker's own putTrapSprite. After SwapTrapSpawner the icon comes from the chosen
  // stock instead, such as "trapB".
  EXPECT_EQ(button->icon, "trap");
  EXPECT_EQ(button->text, "1");
  EXPECT_TRUE(Find("Badge").ActiveSelf());
  Press();
  Engine::GameObject& placed = Find("PlacedTrap");
  EXPECT_NEAR(placed.transform().Position().y, 0.1f, 1e-4f);  // on the floor, 0.1 above it
  EXPECT_NEAR(placed.transform().Position().z, 3.0f, 1e-4f);
  EXPECT_EQ(maker->CurrentTrapSpawner()->TrapAmount(), 0);
  EXPECT_EQ(button->icon, "video");
  EXPECT_FALSE(Find("Badge").ActiveSelf());
  EXPECT_FALSE(button->interactable);  // no video ready

  int catches = 0;
  // The subscription is held in a local variable so that the handler stays connected through the
  // walk below.
  Engine::Subscription counting = placed.GetComponent<Trap>()->OnTrappableEnter.Add([&](auto*) { ++catches; });
  // The placed trap gets a frame in the physics before the enemy appears on its lane, z = 3.
  Step();
  CatchableEnemy& enemy = Enemy("Guard");
  WalkTo(enemy, 3.0f);
  EXPECT_EQ(catches, 1);
}

TEST_F(TrapButtonTest, an_empty_stock_offers_a_video_that_adds_three_traps) {
  maker->OnStartGame(0, 0);
  Press();
  EXPECT_EQ(ads.calls, std::vector<std::string>{"Try TrapsInGame"});
  // With ready false the press asked for a video through TryShowRewarded; with ready true the next
  // one goes to ShowRewardedAd.
  ads.ready = true;
  Press();
  EXPECT_EQ(ads.calls.back(), "Show TrapsInGame");
  // While the video's result is awaited the button has no action, which keeps a further press from
  // asking for a second video.
  EXPECT_EQ(maker->CurrentButtonAction(), Game::Player::PlayerTrapMaker::ButtonAction::None);
  // The reward adds 3 to the empty stock, and the button returns to placing traps without another
  // call from the test.
  ads.RewardedAdResult.Raise(true);
  EXPECT_EQ(maker->CurrentTrapSpawner()->TrapAmount(), 3);
  EXPECT_EQ(analytics.sent, std::vector<std::string>{"RewardedVideoForTrapsInGame"});
  EXPECT_EQ(button->text, "3");
  EXPECT_EQ(maker->CurrentButtonAction(), Game::Player::PlayerTrapMaker::ButtonAction::PutTrap);
}

TEST_F(TrapButtonTest, a_video_closed_before_its_reward_gives_the_button_its_action_back) {
  maker->OnStartGame(0, 0);
  ads.ready = true;
  Press();
  // A result of false adds no traps and sends no event, but it must still end the waiting state,
  // or the button would stay without an action.
  ads.RewardedAdResult.Raise(false);
  EXPECT_EQ(maker->CurrentTrapSpawner()->TrapAmount(), 0);
  EXPECT_TRUE(analytics.sent.empty());
  EXPECT_EQ(maker->CurrentButtonAction(), Game::Player::PlayerTrapMaker::ButtonAction::VideoForTrap);
  Press();
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"Show TrapsInGame", "Show TrapsInGame"}));
}

TEST_F(TrapButtonTest, after_a_swap_the_button_still_follows_video_availability) {
  maker->OnStartGame(0, 1);
  maker->SwapTrapSpawner(1);
  EXPECT_EQ(button->icon, "trapB");
  maker->CurrentTrapSpawner()->SetTrapAmount(0);
  // Swapping to the same index again makes the button show the stock as it now is: with 0 traps
  // left it turns from "trapB" to "videoB".
  maker->SwapTrapSpawner(1);
  EXPECT_EQ(button->icon, "videoB");
  EXPECT_FALSE(button->interactable);
  // The ready flag of the ads service is still false here, so the button follows the value carried
  // by the event.
  ads.OnRewardedVideoAvailableEvent.Raise(true);
  EXPECT_TRUE(button->interactable);
  ads.OnRewardedVideoAvailableEvent.Raise(false);
  EXPECT_FALSE(button->interactable);
}

TEST_F(TrapButtonTest, at_the_start_of_a_game_the_current_characters_stock_is_current) {
  auto& swapper = Add<TestSwapper>();
  swapper.current = 0;
  // The id passed in is 1 while the swapper says 0, and the stock at index 0 is expected, so the
  // swapper's value wins over the argument.
  maker->OnStartGame(1, 2);  // the game always names character 1
  auto& stocks = Find("Stocks");
  // The cast brings both sides to the same interface pointer type, so the comparison is about the
  // identity of the stock.
  EXPECT_EQ(maker->CurrentTrapSpawner(), static_cast<Game::Player::ITrapSpawner*>(stocks.GetComponents<Game::Player::TrapSpawner>()[0]));
  swapper.current = 1;
  maker->OnStartGame(1, 2);
  EXPECT_EQ(maker->CurrentTrapSpawner(), static_cast<Game::Player::ITrapSpawner*>(stocks.GetComponents<Game::Player::TrapSpawner>()[1]));
  // Both stocks are filled, not just the current one. The amount is set and not added: after two
  // starts with 2 each holds 2, not 4.
  for (auto* stock : stocks.GetComponents<Game::Player::TrapSpawner>()) EXPECT_EQ(stock->TrapAmount(), 2);
}

TEST_F(TrapButtonTest, crouched_under_something_the_button_says_so_and_places_nothing) {
  auto& messages = Add<WeaponsMessageLine>();
  canvasRoot.views.push_back(&messages);
  localization.texts = {{"no_room", "No room for a trap"}};
  maker->OnStartGame(0, 1);
  // The refusal needs both flags: the player is crouched and has no room to stand up.
  player->standing = false;
  player->canStandup = false;
  Press();
  EXPECT_EQ(messages.shown, std::vector<std::string>{"No room for a trap"});
  // The refused press must neither spend the trap nor build one, so the stock stays at 1 and the
  // factory has made nothing.
  EXPECT_EQ(maker->CurrentTrapSpawner()->TrapAmount(), 1);
  EXPECT_EQ(factory.made, 0);
}

}  // namespace
}  // namespace Orvalis::Testing
