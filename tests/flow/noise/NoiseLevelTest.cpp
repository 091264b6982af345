// The noise level: weights, threshold broadcasts, decay and the quiet wipe, silent mode, and the
// components that make noise in triggers or remember the last alarm.
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "flow/FlowDoubles.h"
#include "flow/noise/DoNoiseOnPlayerTriggerEnter.h"
#include "flow/noise/DoNoiseOnTriggerEnter.h"
#include "flow/noise/NoiseManager.h"
#include "flow/noise/SaveLastAlarmPosition.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/level/LevelLoader.h"
#include "platform/physics/BoxCollider.h"
#include "support/SceneTest.h"

namespace Orvalis::Game::Audio {
namespace {

using IA::Location;

// The arguments of one broadcast, kept so that tests can count broadcasts and look into each.
struct Heard {
  glm::vec3 position;
  Location location;
  NoiseIntensity intensity;
};

// One NoiseManager with its default settings, a listener that records its broadcasts, and a fake
// that answers which location a noise falls in.
class NoiseLevelTest : public Engine::Testing::SceneTest {
 public:
  std::shared_ptr<Testing::FakeLocationsManager> locations = std::make_shared<Testing::FakeLocationsManager>();
  Engine::DiContainer container{"Test"};
  Engine::LevelLoader level;
  NoiseManager& noise = Add<NoiseManager>();
  std::vector<Heard> heard;
  // Declared after heard, which the callback writes to, so the subscription is destroyed first.
  Engine::Subscription listening = noise.OnNoise.Add(
      [this](glm::vec3 p, Location l, NoiseIntensity i) { heard.push_back({p, l, i}); });

  NoiseLevelTest() {
    container.Bind<IA::ILocationsManager>().FromInstance(std::shared_ptr<IA::ILocationsManager>(locations));
    // Components built from JSON later receive this same manager, so the noise they make ends up
    // in heard.
    container.Bind<INoiseManager>().FromInstance(noise);
    container.Build();
    Engine::Resolver resolver(container);
    // The manager was added directly and not through Build, so it has to be injected by hand once
    // the container is built.
    noise.Inject(resolver);
  }

  template <class T>
  T& AddInjected(Engine::GameObject& go) {
    T& component = go.AddComponent<T>();
    Engine::Resolver resolver(container);
    component.Inject(resolver);
    return component;
  }
  // Builds a scene document's objects, injects them, then lets them awake.
  void Build(std::string_view json) {
    // The scope holds back the awakening until it closes, so no component awakes before its
    // injection. The loop takes every root in the scene, so roots made before the call are
    // injected again.
    Engine::Runtime::ConstructionScope scope(runtime);
    level.BuildSceneFromString(scene, json, "noise.json");
    for (Engine::GameObject* root : scene.GetRootGameObjects()) container.InjectGameObject(*root);
  }
  // Looks at root objects only, inactive ones included, and returns null for an unknown name. The
  // tests use the result unchecked, so the name must match a root in their JSON.
  Engine::GameObject* Find(std::string_view name) {
    for (Engine::GameObject* root : scene.GetRootGameObjects())
      if (root->Name() == name) return root;
    return nullptr;
  }
  // Carries a collider and no player component, so it stands for anything that is not the player.
  Engine::Collider& Visitor() {
    Engine::GameObject& go = Create("Visitor");
    return go.AddComponent<Engine::BoxCollider>();
  }
  // Gives no explicit value, so each noise adds the weight of its intensity, and no time passes
  // between the repeats.
  void Noise(NoiseIntensity intensity, int times = 1) {
    for (int i = 0; i < times; ++i) noise.AddNoise(glm::vec3(1, 2, 3), intensity);
  }
};

TEST_F(NoiseLevelTest, two_medium_noises_reach_the_threshold_and_only_the_second_is_broadcast) {
  Noise(NoiseIntensity::Medium);
  // The default threshold is 10 and a medium noise weighs half of it. Reaching exactly 10 is
  // enough to be broadcast.
  EXPECT_FLOAT_EQ(noise.NoiseCurrentLevel(), 5.0f);
  EXPECT_TRUE(heard.empty());
  // Set between the two noises, because the broadcast must carry the location found for the noise
  // that caused it.
  locations->answer = Location::SilentLocation;
  Noise(NoiseIntensity::Medium);
  EXPECT_FLOAT_EQ(noise.NoiseCurrentLevel(), 10.0f);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].position, glm::vec3(1, 2, 3));
  EXPECT_EQ(heard[0].location, Location::SilentLocation);
  EXPECT_EQ(heard[0].intensity, NoiseIntensity::Medium);
}

TEST_F(NoiseLevelTest, ten_weak_noises_in_one_frame_broadcast_only_the_tenth) {
  Noise(NoiseIntensity::Weak, 9);
  EXPECT_TRUE(heard.empty());
  Noise(NoiseIntensity::Weak);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(NoiseLevelTest, decay_between_weak_noises_delays_the_broadcast) {
  for (int i = 0; i < 10; ++i) {
    Noise(NoiseIntensity::Weak);
    StepSeconds(1.0);
  }
  // Ten weights less ten seconds of decay.
  EXPECT_TRUE(heard.empty());
  // The level falls by 0.5 a second: 10 × 1 − 10 × 0.5 = 5. Even its peak, right after the tenth
  // noise, is 9 × 0.5 + 1 = 5.5, so it never comes near 10.
  EXPECT_NEAR(noise.NoiseCurrentLevel(), 5.0f, 1e-3f);
}

TEST_F(NoiseLevelTest, a_strong_noise_decays_to_zero_in_twenty_seconds_and_is_wiped_at_forty_five) {
  Noise(NoiseIntensity::Strong);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_FLOAT_EQ(noise.CurrentSecondsToEraseNoiseLevel(), 45.0f);
  StepSeconds(10.0);
  EXPECT_NEAR(noise.NoiseCurrentLevel(), 5.0f, 1e-3f);
  StepSeconds(10.0);
  EXPECT_NEAR(noise.NoiseCurrentLevel(), 0.0f, 1e-3f);
  // This brings the quiet time to 44.9 s, just short of the wipe at 45; the next 0.2 s passes it.
  // The level reached zero long before, so the wipe runs on its own count.
  StepSeconds(24.9);
  EXPECT_TRUE(noise.EraseNoise());
  StepSeconds(0.2);
  EXPECT_FALSE(noise.EraseNoise());
  EXPECT_FLOAT_EQ(noise.CurrentSecondsToEraseNoiseLevel(), 0.0f);
}

TEST_F(NoiseLevelTest, a_later_weaker_noise_does_not_shorten_the_wipe_time_but_restarts_the_quiet_count) {
  Noise(NoiseIntensity::Alarm);
  StepSeconds(50.0);
  Noise(NoiseIntensity::Weak);
  // The alarm set 60 s and the weak noise asks for less, so the larger value stays. Had the count
  // not restarted, 50 + 59 s would be well past the wipe.
  EXPECT_FLOAT_EQ(noise.CurrentSecondsToEraseNoiseLevel(), 60.0f);
  StepSeconds(59.0);
  EXPECT_TRUE(noise.EraseNoise());
}

TEST_F(NoiseLevelTest, an_alarm_above_the_threshold_adds_its_weight_and_is_broadcast) {
  Noise(NoiseIntensity::Strong);
  // An explicit value replaces the weight of the intensity: 10 + 2 = 12, and the alarm then adds
  // 10 to make 22. All three noises are broadcast, since each leaves the level at or above the
  // threshold.
  noise.AddNoise(glm::vec3(0), NoiseIntensity::Medium, 2.0f);
  EXPECT_FLOAT_EQ(noise.NoiseCurrentLevel(), 12.0f);
  Noise(NoiseIntensity::Alarm);
  EXPECT_FLOAT_EQ(noise.NoiseCurrentLevel(), 22.0f);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[2].intensity, NoiseIntensity::Alarm);
}

TEST_F(NoiseLevelTest, a_fractional_value_counts_only_below_the_threshold) {
  noise.AddNoise(glm::vec3(0), NoiseIntensity::Medium, 3.0f);
  noise.AddNoise(glm::vec3(0), NoiseIntensity::Strong, 0.5f);
  EXPECT_FLOAT_EQ(noise.NoiseCurrentLevel(), 3.5f);
  EXPECT_TRUE(heard.empty());

  noise.AddNoise(glm::vec3(0), NoiseIntensity::Medium, 6.5f);
  EXPECT_EQ(heard.size(), 1u);
  // The same 0.5 that counted at level 3 is dropped at level 10: the level does not move and
  // nothing is broadcast.
  noise.AddNoise(glm::vec3(0), NoiseIntensity::Strong, 0.5f);
  EXPECT_FLOAT_EQ(noise.NoiseCurrentLevel(), 10.0f);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(NoiseLevelTest, silence_and_silent_mode_change_nothing) {
  Noise(NoiseIntensity::Silence, 20);
  // Even an explicit value does not give silence any weight.
  noise.AddNoise(glm::vec3(0), NoiseIntensity::Silence, 50.0f);
  EXPECT_FALSE(noise.EraseNoise());
  noise.SetSilentMode(true);
  Noise(NoiseIntensity::Alarm);
  EXPECT_FLOAT_EQ(noise.NoiseCurrentLevel(), 0.0f);
  EXPECT_FLOAT_EQ(noise.CurrentSecondsToEraseNoiseLevel(), 0.0f);
  EXPECT_FALSE(noise.EraseNoise());
  EXPECT_TRUE(heard.empty());
  // The location is not looked up either, so these noises are turned away before any of that work.
  EXPECT_TRUE(locations->asked.empty());
}

TEST_F(NoiseLevelTest, a_pause_stops_the_decay_and_the_quiet_count) {
  Noise(NoiseIntensity::Weak);  // wiped after 15 s of quiet
  Engine::Time::SetTimeScale(0.0f);
  // Thirty seconds would be past the 15 s wipe and would use up the whole level if the manager
  // counted unscaled time.
  StepSeconds(30.0);
  EXPECT_FLOAT_EQ(noise.NoiseCurrentLevel(), 1.0f);
  EXPECT_TRUE(noise.EraseNoise());
  Engine::Time::SetTimeScale(1.0f);
  StepSeconds(1.0);
  // Decay picks up where it stopped: 1 − 1 × 0.5 = 0.5.
  EXPECT_NEAR(noise.NoiseCurrentLevel(), 0.5f, 1e-3f);
}

TEST_F(NoiseLevelTest, silence_drops_the_level_and_decay_switches_off_on_the_next_frame) {
  Noise(NoiseIntensity::Strong);
  noise.SetToSilence();
  EXPECT_FLOAT_EQ(noise.NoiseCurrentLevel(), 0.0f);
  // The level drops at once, but EraseNoise turns false only in the manager's next update, so a
  // step is needed before checking it.
  Step();
  EXPECT_FALSE(noise.EraseNoise());
  // From zero this gives 5 and stays quiet; on top of the old 10 it would have been broadcast.
  Noise(NoiseIntensity::Medium);
  EXPECT_EQ(heard.size(), 1u);  // the earlier Strong only
}

TEST_F(NoiseLevelTest, authored_threshold_and_erase_time_scale_the_weights_and_the_wipe) {
  Build(R"({"objects": [{"name": "Custom", "components": [
      {"type": "NoiseManager", "noiseThreshold": 20, "secondsToEraseNoiseLevel": 2}]}]})");
  // This is a second manager, which heard does not listen to, so the test counts its broadcasts
  // separately.
  auto& custom = *Find("Custom")->GetComponent<NoiseManager>();
  int broadcasts = 0;
  auto counting = custom.OnNoise.Add([&](glm::vec3, Location, NoiseIntensity) { ++broadcasts; });
  custom.AddNoise(glm::vec3(0), NoiseIntensity::Weak);
  // Weights follow the threshold: with 20, weak is 2 and medium 10. The level goes 2, 12, 22, so
  // only the last noise crosses 20.
  EXPECT_FLOAT_EQ(custom.NoiseCurrentLevel(), 2.0f);
  custom.AddNoise(glm::vec3(0), NoiseIntensity::Medium);
  custom.AddNoise(glm::vec3(0), NoiseIntensity::Medium);
  EXPECT_EQ(broadcasts, 1);
  // The authored 2 s is the base, and a medium noise waits twice that long.
  EXPECT_FLOAT_EQ(custom.CurrentSecondsToEraseNoiseLevel(), 4.0f);
  StepSeconds(4.1);
  EXPECT_FALSE(custom.EraseNoise());
  EXPECT_FLOAT_EQ(custom.NoiseCurrentLevel(), 0.0f);
}

// Trigger components, built from level data as a level would author them.

TEST_F(NoiseLevelTest, a_trigger_makes_noise_at_its_own_object_when_none_is_set) {
  Build(R"({"objects": [{"name": "Trigger", "position": [4, 0, 0], "components": [
      {"type": "DoNoiseOnTriggerEnter", "noiseIntensity": "Strong"}]}]})");
  auto& trigger = *Find("Trigger")->GetComponent<DoNoiseOnTriggerEnter>();
  trigger.OnTriggerEnter(Visitor());
  // Without doOnce each entry makes its own noise, so two are expected.
  trigger.OnTriggerEnter(Visitor());
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].position, glm::vec3(4, 0, 0));
  EXPECT_EQ(heard[0].intensity, NoiseIntensity::Strong);
}

TEST_F(NoiseLevelTest, a_trigger_used_once_spends_its_once_even_when_its_noise_object_is_inactive) {
  Build(R"({"objects": [
      {"name": "Bell", "active": false, "position": [0, 5, 0]},
      {"name": "Trigger", "components": [{"type": "DoNoiseOnTriggerEnter", "noiseIntensity": "Strong",
          "doOnce": true, "objectThatDoesNoise": {"path": "Bell"}}]}]})");
  auto& trigger = *Find("Trigger")->GetComponent<DoNoiseOnTriggerEnter>();
  // The noise object is inactive, so nothing is heard, but the entry still marks the trigger as
  // done. Activating the bell afterwards does not win that chance back.
  trigger.OnTriggerEnter(Visitor());
  EXPECT_TRUE(trigger.Done());
  Find("Bell")->SetActive(true);
  trigger.OnTriggerEnter(Visitor());
  EXPECT_TRUE(heard.empty());

  // Clearing the mark arms the trigger again, and the noise then comes from the bell's position,
  // not the trigger's.
  trigger.SetDone(false);
  trigger.OnTriggerEnter(Visitor());
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].position, glm::vec3(0, 5, 0));
}

TEST_F(NoiseLevelTest, a_player_trigger_counts_every_entry_of_the_player_and_nothing_else) {
  Build(R"({"objects": [
      {"name": "Floor", "position": [1, 0, 1]},
      {"name": "Trigger", "components": [{"type": "DoNoiseOnPlayerTriggerEnter", "noiseIntensity": "Strong",
          "objectThatDoesNoise": {"path": "Floor"}}]}]})");
  auto& trigger = *Find("Trigger")->GetComponent<DoNoiseOnPlayerTriggerEnter>();
  Engine::GameObject& player = Create("Player");
  player.AddComponent<Testing::PlayerBody>();
  // The collider sits on a child of the object with the player component, so the trigger has to
  // look up through the parents to recognise the player.
  Engine::GameObject& feet = Create("Feet", &player.transform());
  auto& feetCollider = feet.AddComponent<Engine::BoxCollider>();

  trigger.OnTriggerEnter(Visitor());
  EXPECT_TRUE(heard.empty());
  trigger.OnTriggerEnter(feetCollider);
  trigger.OnTriggerEnter(feetCollider);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].position, glm::vec3(1, 0, 1));
}

TEST_F(NoiseLevelTest, a_player_trigger_without_its_noise_object_says_so_and_stays_quiet) {
  // Unlike DoNoiseOnTriggerEnter, this trigger does not fall back to its own position; without a
  // noise object it logs the problem and makes no noise.
  Build(R"({"objects": [{"name": "Trigger", "components": [
      {"type": "DoNoiseOnPlayerTriggerEnter", "noiseIntensity": "Alarm"}]}]})");
  auto& trigger = *Find("Trigger")->GetComponent<DoNoiseOnPlayerTriggerEnter>();
  Engine::GameObject& player = Create("Player");
  player.AddComponent<Testing::PlayerBody>();
  trigger.OnTriggerEnter(player.AddComponent<Engine::BoxCollider>());
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(log.Contains("Trigger: 'objectThatDoesNoise' is not set; no noise is made")) << log.Text();
}

TEST_F(NoiseLevelTest, the_last_alarm_position_follows_broadcast_alarms_only) {
  Build(R"({"objects": [{"name": "Memory", "components": [{"type": "SaveLastAlarmPosition"}]}]})");
  auto& memory = *Find("Memory")->GetComponent<SaveLastAlarmPosition>();
  // The step lets the component begin listening before the first alarm is raised.
  Step();
  noise.AddNoise(glm::vec3(1, 0, 0), NoiseIntensity::Alarm);
  // Loud enough to be broadcast, but not an alarm, so the remembered position must not move.
  noise.AddNoise(glm::vec3(2, 0, 0), NoiseIntensity::Strong);
  EXPECT_EQ(memory.LastAlarmPosition(), glm::vec3(1, 0, 0));
  noise.SetSilentMode(true);
  // In silent mode the alarm is never broadcast, so the component has nothing to remember.
  noise.AddNoise(glm::vec3(3, 0, 0), NoiseIntensity::Alarm);
  EXPECT_EQ(memory.LastAlarmPosition(), glm::vec3(1, 0, 0));

  Engine::Destroy(memory.gameObject());
  Step();
  noise.SetSilentMode(false);
  noise.AddNoise(glm::vec3(4, 0, 0), NoiseIntensity::Alarm);
  // Two broadcasts before silent mode and this last one make three. The last one also shows that
  // the manager can broadcast safely after a listener has been destroyed.
  EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
}  // namespace Orvalis::Game::Audio
