// Track carts driven by checkable events: the start component's alternation between its two
// events and its ramp to 5, the stoppers' braking chain, and the speed set at once.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "../core/ServiceDoubles.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/core/Runtime.h"
#include "platform/track/TrackCart.h"
#include "platform/tween/TweenSystem.h"
#include "world/cutscenes/TrackCartsOnEvents.h"

namespace Orvalis::Testing {
namespace {

// Drives a cart through a level built from JSON by achieving named events, then reads its speed,
// path position and recorded audio calls as physics ticks pass. The constructor binds the services
// first; a test then calls Level() and works on the loaded scene through Cart(), Named() and
// Achieve(). Events and audio live in the fixture, so they outlast the scene's objects, which the
// unload test relies on. Where a check follows an event with no tick between, the effect has to
// happen inside Achieve() itself.
struct TrackCartTest : Engine::Testing::PhysicsScene {
  CheckableEvents::CheckableEventsProvider events;
  FakeAudioProvider audio;
  Engine::TweenSystem tweens{runtime};
  Engine::Scene* level = nullptr;
  int arrived = 0;
  Engine::Subscription onArrived;

  TrackCartTest() {
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    services.Bind<Game::Audio::IAudioProvider>().FromInstance(audio);
    onArrived = events.GetCheckableEvent("Arrived")->OnAchieve.Add([this] { ++arrived; });
  }
  // A lift cart on a 100 m straight path along x, started by "Call" and "Send"; stopper One at
  // x = 20 (active) hands over to Two at x = 60 (inactive). `speed` 7 on "Rush".
  void Level(const std::string& startFields = R"("cinemachine": {"path": "Lift"})") {
    // fmt reads a single brace as a placeholder, so the JSON's own braces are doubled; the lone {}
    // among the Starter's fields takes startFields. The argument is not parsed again, so it is
    // written with single braces, as in the default.
    level = &LoadSceneJson(fmt::format(R"({{"objects": [
      {{"name": "Lift", "components": [{{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}},
        {{"type": "Rigidbody", "isKinematic": true}}, {{"type": "TrackCart", "waypoints": [[0, 0, 0], [100, 0, 0]]}}]}},
      {{"name": "Starter", "components": [{{"type": "InitCinemachineOnAchieveCheckableEvent", "eventToComeName": "Call",
        "eventToGoAwayName": "Send", "cinemachineSoundName": "LiftHum", "cinemachineTransform": {{"path": "Lift"}}, {}}},
        {{"type": "SetSpeedToCinemachineOnAchieveCheckableEvent", "cinemachine": {{"path": "Lift"}}, "speed": 7, "eventToCheckName": "Rush"}}]}},
      {{"name": "One", "position": [20, 0, 0], "components": [{{"type": "BoxCollider", "size": [1, 2, 2], "isTrigger": true}},
        {{"type": "StopCinemachineOnTriggerEnter", "nextStopper": {{"path": "Two"}}, "cinemachineTransform": {{"path": "Lift"}}}}]}},
      {{"name": "Two", "active": false, "position": [60, 0, 0], "components": [{{"type": "BoxCollider", "size": [1, 2, 2], "isTrigger": true}},
        {{"type": "StopCinemachineOnTriggerEnter", "eventToAchieveOnStop": "Arrived", "cinemachineTransform": {{"path": "Lift"}}}}]}}]}})",
                                       startFields));
    Tick();
  }
  // Passes true to search inactive objects too, since Two starts inactive and One ends so. Throws
  // when the name is not found, which ends the test instead of handing back a null.
  Engine::GameObject& Named(const std::string& name) {
    for (Engine::Transform* t : Engine::FindObjectsOfType<Engine::Transform>(true))
      if (t->gameObject().Name() == name) return t->gameObject();
    throw std::logic_error("no object " + name);
  }
  Engine::TrackCart& Cart() { return *Named("Lift").GetComponent<Engine::TrackCart>(); }
  void Achieve(const char* name) { events.GetCheckableEvent(name)->Achieve(); }
  // Adding 0.5 before the cast rounds to the nearest tick: with a step of 0.02 s, 0.5 s gives 25.5
  // and so 25 ticks, and a quotient of 24.999 still gives 25.
  void TickSeconds(double seconds) { Tick(static_cast<int>(seconds / runtime.Clock().fixedDeltaTime + 0.5)); }
};

TEST_F(TrackCartTest, the_come_event_ramps_the_cart_to_five_and_the_stoppers_brake_it_in_turn) {
  Level();
  Achieve("Call");
  EXPECT_EQ(audio.followed, std::vector<std::string>{"LiftHum"});
  TickSeconds(0.75);
  EXPECT_GT(Cart().Speed(), 0.0f);
  EXPECT_LT(Cart().Speed(), 5.0f);
  TickSeconds(0.8);
  EXPECT_FLOAT_EQ(Cart().Speed(), 5.0f);
  EXPECT_GT(Cart().Position(), 0.0f);

  // It reaches the first stopper near x = 20 and brakes to a stand within 1.5 s.
  ASSERT_TRUE(StepUntil([&] { return Cart().Speed() < 5.0f; }, 400));
  const float braking = Cart().Position();
  // One's box spans x = 19.5 to 20.5 and the cart reaches 0.25 m ahead of its centre, so they
  // first touch with the cart at 19.25; the tolerance leaves room for the ticks until the slowdown
  // shows.
  EXPECT_NEAR(braking, 19.5f, 0.5f);
  TickSeconds(1.6);
  EXPECT_FLOAT_EQ(Cart().Speed(), 0.0f);
  EXPECT_FALSE(Named("One").ActiveSelf());
  EXPECT_TRUE(Named("Two").ActiveSelf());
  EXPECT_EQ(audio.stoppedAllOf, std::vector<Engine::Transform*>{&Named("Lift").transform()});
  EXPECT_EQ(arrived, 0);  // the first stopper achieves nothing

  Achieve("Call");  // the go-away event is the one listened to now
  TickSeconds(2.0);
  EXPECT_FLOAT_EQ(Cart().Speed(), 0.0f);
  Achieve("Send");
  ASSERT_TRUE(StepUntil([&] { return arrived == 1; }, 900));
  // Read as soon as Arrived is seen, so the event has to follow the end of the braking, not its
  // start.
  EXPECT_FLOAT_EQ(Cart().Speed(), 0.0f);
  EXPECT_NEAR(Cart().Position(), 60.0f, 3.0f);
  EXPECT_FALSE(Named("Two").ActiveSelf());
  EXPECT_TRUE(log.Contains("'nextStopper' is not set"));  // the last stopper has none
}

TEST_F(TrackCartTest, the_go_away_event_first_does_nothing_and_a_second_come_is_not_heard) {
  Level();
  Achieve("Send");
  TickSeconds(1.0);
  EXPECT_FLOAT_EQ(Cart().Speed(), 0.0f);
  EXPECT_TRUE(audio.followed.empty());
  Achieve("Call");
  Achieve("Call");
  EXPECT_EQ(audio.followed.size(), 1u);
}

TEST_F(TrackCartTest, a_cart_already_at_five_keeps_five_through_a_ramp) {
  Level();
  Cart().SetSpeed(5.0f);
  Achieve("Call");
  // A ramp that began at 0 instead of the cart's present speed would show as a dip within these
  // ticks.
  for (int i = 0; i < 80; ++i) {
    Tick();
    ASSERT_FLOAT_EQ(Cart().Speed(), 5.0f);
  }
}

TEST_F(TrackCartTest, the_speed_event_sets_the_speed_at_once_on_every_achievement) {
  Level();
  Achieve("Rush");
  EXPECT_FLOAT_EQ(Cart().Speed(), 7.0f);
  // Lowered by hand so that the second achievement has something to change; at 7 the last check
  // would pass without it.
  Cart().SetSpeed(1.0f);
  Achieve("Rush");
  EXPECT_FLOAT_EQ(Cart().Speed(), 7.0f);
}

TEST_F(TrackCartTest, a_stopper_entered_by_a_collider_without_a_cart_does_nothing_and_stays_active) {
  Level();
  Engine::Rigidbody& crate = DynamicBox("Crate", {0.0f, 5.0f, 0.0f}, glm::vec3(0.3f));
  // Kinematic, so gravity does not carry it out of One's box during the 2 s.
  crate.SetIsKinematic(true);
  Tick();
  crate.transform().SetPosition({20.0f, 0.0f, 0.0f});
  TickSeconds(2.0);
  EXPECT_TRUE(Named("One").ActiveSelf());
  EXPECT_FALSE(Named("Two").ActiveSelf());
}

TEST_F(TrackCartTest, a_start_without_a_cart_plays_its_sound_then_reports_an_error) {
  // Just this field is null; cinemachineTransform still names Lift, so the sound has a transform
  // to follow.
  Level(R"("cinemachine": null)");
  Achieve("Call");
  EXPECT_EQ(audio.followed, std::vector<std::string>{"LiftHum"});
  EXPECT_TRUE(log.Contains("'cinemachine' is not set"));
}

TEST_F(TrackCartTest, disabling_the_start_component_stops_the_carts_sounds) {
  Level();
  Named("Starter").SetActive(false);
  EXPECT_EQ(audio.stoppedAllOf, std::vector<Engine::Transform*>{&Named("Lift").transform()});
}

TEST_F(TrackCartTest, a_cart_whose_scene_unloads_while_it_ramps_is_left_alone) {
  Level();
  Achieve("Call");
  TickSeconds(0.5);
  for (Engine::GameObject* root : level->GetRootGameObjects()) Engine::Destroy(*root);
  TickSeconds(2.0);  // ASan catches a speed written into the freed cart
  // The provider still holds these events after the scene is gone, so a handler left behind by the
  // Starter would run here and add a second sound.
  Achieve("Call");
  Achieve("Send");
  EXPECT_EQ(audio.followed.size(), 1u);
}

}  // namespace
}  // namespace Orvalis::Testing
