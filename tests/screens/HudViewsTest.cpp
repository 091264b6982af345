// The HUD's smaller views: notifications, the zone banner with the portrait, the stun and vision
// overlays and the currency amount.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensSceneTest.h"
#include "ai/zones/ILocationTrigger.h"
#include "ai/zones/IZoneDetector.h"
#include "core/economy/ICurrency.h"
#include "core/economy/IEconomy.h"
#include "core/views/GameView.h"
#include "platform/core/math/Random.h"
#include "platform/core/Transform.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Text.h"
#include "player/chase/IPlayerChaseDetector.h"
#include "screens/hud/ChaseVignetteView.h"
#include "screens/hud/CurrencyView.h"
#include "screens/hud/GameHUDNotificationView.h"
#include "screens/hud/GameNotificationView.h"
#include "screens/hud/HudOverlays.h"
#include "screens/hud/ScenarioLocationView.h"

namespace Orvalis::Views {
namespace {

using Engine::CancellationToken;
using Engine::CancellationTokenSource;

// A zone reduced to what the banner shows, a name and a picture. The trigger name and the location
// name are the same string here, so a test cannot tell which of the two a view reads. There are no
// waypoints and no audio zone.
class FakeZone final : public Game::IA::ILocationTrigger {
 public:
  // Inside the parentheses of the initializers the names mean the parameters, which hide the
  // members; the picture's string becomes the name of a sprite.
  FakeZone(std::string name, std::string sprite) : name(std::move(name)), sprite(std::move(sprite)) {}
  Game::IA::Location ZoneLocation() const override { return Game::IA::Location::Initial; }
  Game::IA::ZoneWaypointData* GetRandomWaypoint() const override { return nullptr; }
  const std::vector<Game::IA::ZoneWaypointData*>& Waypoints() const override { return none; }
  const std::string& TriggerName() const override { return name; }
  std::string LocationName() const override { return name; }
  const Engine::Sprite& LocationSprite() const override { return sprite; }
  bool AvailableAsStartPoint() const override { return true; }
  Game::Audio::IAudioZone* AudioZone() const override { return nullptr; }

 private:
  std::string name;
  Engine::Sprite sprite;
  // Waypoints returns a reference, so even an empty list has to be a member that lives as long as
  // the zone.
  std::vector<Game::IA::ZoneWaypointData*> none;
};

// Knows no zone at any time: its getters return null and forcing a zone has no effect. Views hear
// of a zone only when a test raises OnEnterZone on it.
class FakeZoneDetector final : public Game::IA::IZoneDetector {
 public:
  Game::IA::ILocationTrigger* PreviousZone() const override { return nullptr; }
  Game::IA::ILocationTrigger* CurrentZone() const override { return nullptr; }
  Game::IA::IHintTrigger* CurrentHintTrigger() const override { return nullptr; }
  void ForceZone(Game::IA::ILocationTrigger*) override {}
  Game::IA::IAIZoneLimits* ZoneLimits() const override { return nullptr; }
};

// A balance that a test can also set directly. Add and Spend announce themselves with the amount
// of the change, while loading and writing the field raise nothing, so a view learns of those only
// by reading the balance again.
class FakeCurrency final : public Engine::Component, public Data::Economy::ICurrency {
 public:
  std::int32_t amount = 0;
  bool AutoSave() const override { return false; }
  void SetAutoSave(bool) override {}
  const std::string& SaveName() const override { return Name(); }
  std::int32_t CurrencyAmount() const override { return amount; }
  std::int32_t StartCurrencyAmount() const override { return 0; }
  void Initialize() override {}
  void LoadFromDisk(std::int32_t value) override { amount = value; }
  // The balance changes before the event is raised, so a listener that reads CurrencyAmount in its
  // handler gets the new value. Spend keeps the same order.
  void Add(std::int32_t value) override {
    amount += value;
    OnAddCurrency.Raise(value);
  }
  void Spend(std::int32_t value) override {
    amount -= value;
    OnSpendCurrency.Raise(value);
  }
};

// The map is handed out by reference, so a currency that a test adds after the HUD is built is
// seen by later lookups.
class FakeEconomy final : public Data::Economy::IEconomy {
 public:
  Data::Economy::CurrencyMap currencies;
  void Initialize() override {}
  const Data::Economy::CurrencyMap& Currencies() const override { return currencies; }
};

// One scene serves all the HUD tests. Views find their parts and each other by full path, so
// renaming an object means changing the paths here and in the tests. The links that matter are the
// portrait to the banner, the stun overlay to the caught overlay and the coins to the pause
// screen.
constexpr const char* kHud = R"({"objects": [{"name": "HUD", "children": [
  {"name": "Shown", "components": [{"type": "RectTransform"}]},
  {"name": "Hidden", "components": [{"type": "RectTransform"}]},
  {"name": "Slide", "components": [{"type": "CanvasGroup"}, {"type": "GameNotificationView",
     "textMesh": {"path": "HUD/Slide/Panel"}, "notification": {"path": "HUD/Slide/Panel"},
     "showPosition": {"path": "HUD/Shown"}, "hidePosition": {"path": "HUD/Hidden"}}],
   "children": [{"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
  {"name": "Rise", "components": [{"type": "CanvasGroup"}, {"type": "GameHUDNotificationView",
     "notification": {"path": "HUD/Rise/Panel"}, "spawnPosition": {"path": "HUD/Rise/Spawn"}}],
   "children": [{"name": "Panel", "components": [{"type": "RectTransform"}]},
                {"name": "Spawn", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300]}]}]},
  {"name": "Banner", "components": [{"type": "CanvasGroup"}, {"type": "ScenarioLocationView",
     "textMeshLocation": {"path": "HUD/Banner/Name"}, "textGroup": {"path": "HUD/Banner/Name"},
     "imageLocation": {"path": "HUD/Banner/Picture"}}],
   "children": [{"name": "Name", "components": [{"type": "CanvasGroup"}, {"type": "Text"}]},
                {"name": "Picture", "components": [{"type": "Image"}]}]},
  {"name": "Portrait", "components": [{"type": "CanvasGroup"}, {"type": "CurrentCharacterView",
     "image": {"path": "HUD/Portrait/Face"}, "scenarioLocationView": {"path": "HUD/Banner"}}],
   "children": [{"name": "Face", "components": [{"type": "Image", "sprite": "Pellion"}]}]},
  {"name": "Caught", "components": [{"type": "CanvasGroup"}, {"type": "GameView"}]},
  {"name": "Stun", "components": [{"type": "CanvasGroup"}, {"type": "StunPlayer2DEffectView",
     "gameInputCatchedView": {"path": "HUD/Caught"},
     "images": [{"path": "HUD/Stun/A"}, {"path": "HUD/Stun/B"}, {"path": "HUD/Stun/C"}]}],
   "children": [{"name": "A", "components": [{"type": "Image"}]}, {"name": "B", "components": [{"type": "Image"}]},
                {"name": "C", "components": [{"type": "Image"}]}]},
  {"name": "Vision", "components": [{"type": "CanvasGroup"}, {"type": "ThroughtImagePlayerVisionView",
     "image": {"path": "HUD/Vision/Image"}}], "children": [{"name": "Image", "components": [{"type": "Image", "sprite": "fog"}]}]},
  {"name": "Pause", "components": [{"type": "CanvasGroup"}, {"type": "GameView"}]},
  {"name": "Coins", "components": [{"type": "CanvasGroup"}, {"type": "CurrencyView", "currencyName": "Coins",
     "currencyAmountText": {"path": "HUD/Coins/Amount"}, "updateOnShowView": {"path": "HUD/Pause"}}],
   "children": [{"name": "Amount", "components": [{"type": "Text"}]}]}
]}]})";

// The bindings and the player's detector are set before Build, so they are in place when the views
// are created and take their first step. The detector is lent by address and declared before the
// player, so it is destroyed after it.
struct HudScene : Testing::ScreensSceneTest {
  FakeZoneDetector detector;
  std::shared_ptr<Testing::FakePlayer> player = std::make_shared<Testing::FakePlayer>();
  std::shared_ptr<FakeEconomy> economy = std::make_shared<FakeEconomy>();
  HudScene() {
    player->zoneDetector = &detector;
    container.Bind<Game::Player::IPlayer>().FromInstance(std::shared_ptr<Game::Player::IPlayer>(player));
    container.Bind<Data::Economy::IEconomy>().FromInstance(std::shared_ptr<Data::Economy::IEconomy>(economy));
    Build(kHud);
    Step();
  }
};

class HudViewsTest : public HudScene {
 public:
  // These references are taken in member initializers. That works because the base constructor has
  // run by then and has already built the scene.
  GameNotificationView& slide = Get<GameNotificationView>("HUD/Slide");
  ScenarioLocationView& banner = Get<ScenarioLocationView>("HUD/Banner");
  FakeZone kitchen{"Kitchen", "kitchen"};
  FakeZone cellar{"Cellar", "cellar"};

  bool Up(Engine::Component& c) { return c.gameObject().ActiveSelf(); }
  // The name unrolls along its x scale: 0 is rolled up and hidden from sight, 1 is fully open.
  float NameScale() { return Get<Engine::Transform>("HUD/Banner/Name").LocalScale().x; }
  std::string BannerName() { return Get<Engine::Text>("HUD/Banner/Name").GetText(); }
  // Raises the event by hand; the detector's current zone stays null, so a view has to take the
  // zone from the event.
  void Enter(FakeZone& zone) { detector.OnEnterZone.Raise(&zone, CancellationToken()); }
};

// In game time the checks fall at 0.55, 3.45, 4.15 and 4.45 s: arrived, still there, slid out,
// faded. The 2 s of pause are left out of that count. If they counted, the second check would fall
// at 5.45 s and the panel would be long gone.
TEST_F(HudViewsTest, a_sliding_notification_comes_in_stays_its_game_time_and_slides_out_before_fading) {
  // The scene gives the two places no position, so they are set apart here; otherwise the slide
  // could not be seen.
  Get<Engine::Transform>("HUD/Shown").SetPosition({0, 100, 0});
  Get<Engine::Transform>("HUD/Hidden").SetPosition({0, -100, 0});
  Engine::Transform& panel = Get<Engine::Transform>("HUD/Slide/Panel");
  // The task is kept instead of forgotten, because its completion tells the end of the slide from
  // the end of the fade.
  auto done = slide.ShowNotification("Saved", 3.0f, CancellationToken());
  EXPECT_EQ(Get<Engine::Text>("HUD/Slide/Panel").GetText(), "Saved");
  StepSeconds(0.55);
  EXPECT_NEAR(panel.Position().y, 100.0f, 1e-3f);
  pause->PauseGame(false, CancellationToken()).Forget();
  StepSeconds(2.0);  // the pause lengthens the stay
  pause->UnpauseGame(true);
  StepSeconds(2.9);
  EXPECT_NEAR(panel.Position().y, 100.0f, 1e-3f);
  StepSeconds(0.7);
  EXPECT_NEAR(panel.Position().y, -100.0f, 1e-3f);
  EXPECT_FALSE(done.IsCompleted());  // the view's fade-out is still to come
  StepSeconds(0.3);
  EXPECT_TRUE(done.IsCompleted());
  EXPECT_FALSE(Up(slide));
}

// The first show is still counting its 3 s when another caller hides the view and a third shows it
// again. By 4.4 s that first show has finished, and its own hide at the end must not take down a
// view that somebody else has put up since.
TEST_F(HudViewsTest, a_hide_ends_the_notification_and_the_shows_own_hide_then_does_nothing) {
  auto done = slide.ShowNotification("Saved", 3.0f, CancellationToken());
  StepSeconds(1.0);
  slide.HideNotification(0.1f, CancellationToken()).Forget();
  StepSeconds(0.4);
  EXPECT_FALSE(Up(slide));
  slide.Show(CancellationToken()).Forget();  // shown again by somebody else
  StepSeconds(3.0);
  EXPECT_TRUE(done.IsCompleted());
  EXPECT_TRUE(Up(slide));
}

// The panel climbs from -300 to -200. The second notification interrupts the first on its way up,
// and it must start from the spawn place, not from where the panel happens to be.
TEST_F(HudViewsTest, the_hud_notification_rises_from_its_spawn_place_every_time) {
  auto& rise = Get<GameHUDNotificationView>("HUD/Rise");
  auto& panel = Get<Engine::RectTransform>("HUD/Rise/Panel");
  rise.ShowNotification("One", 1.0f, CancellationToken()).Forget();
  StepSeconds(0.25);
  const float halfway = panel.AnchoredPosition().y;
  EXPECT_GT(halfway, -300.0f);
  rise.ShowNotification("Two", 1.0f, CancellationToken()).Forget();
  // Checked without a step, so the jump back to the start has to happen inside the call itself.
  EXPECT_FLOAT_EQ(panel.AnchoredPosition().y, -300.0f);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(panel.AnchoredPosition().y, -200.0f);
}

// From entering the kitchen the name has 0.3 s to unroll, and after 3.9 s of game time it is
// rolled up again; the 10 s of pause between do not shorten its stay.
TEST_F(HudViewsTest, the_banner_unrolls_a_new_zones_name_for_its_time_and_ignores_the_one_it_shows) {
  StepSeconds(0.5);
  EXPECT_TRUE(Up(banner));  // its first appearance: the picture, the name rolled up
  EXPECT_FLOAT_EQ(NameScale(), 0.0f);
  EXPECT_TRUE(Up(Get<CurrentCharacterView>("HUD/Portrait")));  // the portrait follows the banner

  Enter(kitchen);
  // The text and the picture are read before any step, so the event handler sets them at once and
  // only the unrolling takes time.
  EXPECT_EQ(BannerName(), "Kitchen");
  EXPECT_EQ(Get<Engine::Image>("HUD/Banner/Picture").Sprite().Name(), "kitchen");
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(NameScale(), 1.0f);
  pause->PauseGame(false, CancellationToken()).Forget();
  StepSeconds(10.0);
  EXPECT_FLOAT_EQ(NameScale(), 1.0f);
  pause->UnpauseGame(true);
  StepSeconds(3.6);
  EXPECT_FLOAT_EQ(NameScale(), 0.0f);
  Enter(kitchen);  // the name on the banner: nothing, even rolled up
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(NameScale(), 0.0f);

  // With the player dead the banner still takes the new zone's name, but it no longer unrolls it.
  player->alive = false;
  Enter(cellar);
  StepSeconds(0.3);
  EXPECT_EQ(BannerName(), "Cellar");
  EXPECT_FLOAT_EQ(NameScale(), 0.0f);
}

TEST_F(HudViewsTest, the_portrait_changes_its_picture_without_showing_or_hiding) {
  // The portrait comes up with the banner's first appearance, so the half second lets it become
  // visible before the picture is swapped.
  StepSeconds(0.5);
  auto& portrait = Get<CurrentCharacterView>("HUD/Portrait");
  portrait.SwapImageSprite(Engine::Sprite("Tolve"));
  EXPECT_EQ(Get<Engine::Image>("HUD/Portrait/Face").Sprite().Name(), "Tolve");
  EXPECT_TRUE(portrait.Visible());
}

// Each round shows the caught overlay, then the stun, and checks that the stun's task outlasts
// both its delay and its cancelled token. It may complete only after the caught overlay is hidden.
TEST_F(HudViewsTest, the_stun_overlay_shows_each_image_seven_times_in_ten_and_waits_for_the_caught_overlay) {
  auto& stun = Get<StunPlayer2DEffectView>("HUD/Stun");
  auto& caught = Get<GameView>("HUD/Caught");
  // A fixed seed makes every run draw the same images, so the counts below cannot fail by chance
  // on one run and pass on the next.
  Engine::Random::InitState(7);
  std::map<std::string, int> shown;
  int noneShown = 0;
  constexpr int kShows = 400;
  for (int i = 0; i < kShows; ++i) {
    caught.Show(CancellationToken()).Forget();
    CancellationTokenSource source;
    auto done = stun.Show(source.Token());
    int count = 0;
    // The images are counted right after Show and before any step, so they have to be chosen
    // within the call. The comma lets one condition raise both the image's total and this round's
    // count.
    for (const char* name : {"A", "B", "C"})
      if (Engine::UiDriver::Find(std::string("HUD/Stun/") + name)->ActiveSelf()) ++shown[name], ++count;
    if (count == 0) ++noneShown;
    StepSeconds(0.25);
    source.Cancel();  // the token does not end the wait
    Step();
    EXPECT_FALSE(done.IsCompleted());
    caught.Hide(CancellationToken()).Forget();
    StepSeconds(0.5);
    EXPECT_TRUE(done.IsCompleted());
    // One broken round would otherwise repeat its failure up to 400 times.
    if (HasFailure()) break;
  }
  // With 400 shows an image is expected 280 times, and 252 to 308 is accepted.
  for (const auto& [name, count] : shown) EXPECT_NEAR(count, 0.7 * kShows, 0.07 * kShows) << name;
  // Each image is drawn on its own, so a round with none has a chance of 0.3 * 0.3 * 0.3 = 0.027,
  // about 11 in 400. A rule that forced at least one image would leave this at zero.
  EXPECT_GT(noneShown, 0);
}

// A default sprite stands for no picture: the "fog" set in the scene stays, and the overlay is
// shown all the same.
TEST_F(HudViewsTest, the_vision_image_keeps_its_picture_when_given_none) {
  auto& vision = Get<ThroughtImagePlayerVisionView>("HUD/Vision");
  vision.Show(Engine::Sprite(), CancellationToken()).Forget();
  EXPECT_EQ(Get<Engine::Image>("HUD/Vision/Image").Sprite().Name(), "fog");
  vision.Show(Engine::Sprite("blood"), CancellationToken()).Forget();
  EXPECT_EQ(Get<Engine::Image>("HUD/Vision/Image").Sprite().Name(), "blood");
}

// The balance goes 10, 7, 12, while the text goes 10, 7, 7, 12. The spending shows at once because
// the view is up; the 5 added while it is hidden appear only when the pause screen brings the view
// back.
TEST_F(HudViewsTest, the_currency_follows_its_view_and_its_spending_while_shown) {
  auto& coins = Create("Coins").AddComponent<FakeCurrency>();
  coins.amount = 10;
  // The key must equal the view's currencyName. It is added after the HUD was built and stepped,
  // so the view cannot rely on a lookup made at its start.
  economy->currencies.emplace("Coins", Engine::Ref<Data::Economy::ICurrency>(&coins));
  auto& pauseScreen = Get<GameView>("HUD/Pause");
  Engine::Text& amount = Get<Engine::Text>("HUD/Coins/Amount");
  pauseScreen.Show(CancellationToken()).Forget();
  StepSeconds(0.3);
  EXPECT_EQ(amount.GetText(), "10");
  coins.Spend(3);
  EXPECT_EQ(amount.GetText(), "7");
  pauseScreen.Hide(CancellationToken()).Forget();
  StepSeconds(0.3);
  coins.Add(5);
  EXPECT_EQ(amount.GetText(), "7");  // hidden: refreshed at the next show
  pauseScreen.Show(CancellationToken()).Forget();
  StepSeconds(0.3);
  EXPECT_EQ(amount.GetText(), "12");
  EXPECT_TRUE(Get<CurrencyView>("HUD/Coins").Visible());
}

// Uses a scene of its own because the shared HUD fixture always binds an economy. The missing
// binding must end in a log line and a hidden view, not in a crash when the pause screen opens.
TEST(CurrencyViewWithoutEconomy, says_so_and_shows_nothing) {
  // The scene base is itself a test fixture, and its abstract TestBody needs an empty body before
  // the struct can be used as a plain object.
  struct Scene : Testing::ScreensSceneTest {
    void TestBody() override {}
  } scene;
  scene.Build(R"({"objects": [{"name": "Pause", "components": [{"type": "CanvasGroup"}, {"type": "GameView"}]},
    {"name": "Coins", "components": [{"type": "CanvasGroup"}, {"type": "CurrencyView", "currencyName": "Coins",
      "updateOnShowView": {"path": "Pause"}}]}]})");
  scene.Step();
  scene.Get<GameView>("Pause").Show(CancellationToken()).Forget();
  scene.StepSeconds(0.3);
  EXPECT_TRUE(scene.log.Contains("Coins: no economy is bound; its amount is not shown"));
  EXPECT_FALSE(scene.Get<CurrencyView>("Coins").Visible());
}

// Tests raise the start of a chase themselves. StopChase raises the end without checking that a
// chase is running, which lets a test send an end on its own.
class FakeChaseDetector final : public Game::Player::IPlayerChaseDetector {
 public:
  void Initialize(std::vector<Engine::GameObject*>, CancellationToken) override {}
  void StopChase() override { OnEndChase.Raise(); }
};

TEST(ChaseVignette, shows_for_the_length_of_a_chase_and_an_end_without_one_changes_nothing) {
  struct Scene : Testing::ScreensSceneTest {
    std::shared_ptr<FakeChaseDetector> chase = std::make_shared<FakeChaseDetector>();
    // The detector member is already made when this body runs, and binding it here puts it in
    // place before Build creates the view.
    Scene() {
      container.Bind<Game::Player::IPlayerChaseDetector>().FromInstance(
          std::shared_ptr<Game::Player::IPlayerChaseDetector>(chase));
    }
    void TestBody() override {}
  } scene;
  scene.Build(R"({"objects": [{"name": "Vignette", "components": [{"type": "CanvasGroup"}, {"type": "ChaseVignetteView"}]}]})");
  scene.Step();
  auto& vignette = scene.Get<ChaseVignetteView>("Vignette");
  scene.chase->StopChase();  // every stop raises the end, chase or not
  scene.StepSeconds(0.3);
  EXPECT_FALSE(vignette.Visible());

  scene.chase->OnStartChase.Raise();
  scene.StepSeconds(0.3);
  EXPECT_TRUE(vignette.Visible());
  // Visible and the object's active state are checked separately, here and after the hide, because
  // the view has to switch its object as well as its own flag.
  EXPECT_TRUE(vignette.gameObject().ActiveInHierarchy());
  scene.chase->OnStartChase.Raise();  // a sighting that prolongs the chase
  scene.StepSeconds(0.3);
  EXPECT_TRUE(vignette.Visible());

  // One stop ends the chase although the start was raised twice, so the view must not count starts
  // against ends.
  scene.chase->StopChase();
  scene.StepSeconds(0.3);
  EXPECT_FALSE(vignette.Visible());
  EXPECT_FALSE(vignette.gameObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace Orvalis::Views
