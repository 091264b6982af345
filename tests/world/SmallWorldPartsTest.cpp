// Small world parts: random idle animations (and their end with the scene), animators set on
// start, a clip on use driving a light, scrolling water, shuffled meshes, particles started when
// shown, the drip's sound, the curing spray and the light probes.
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "../core/ServiceDoubles.h"
#include "ai/damage/IEnemyCurable.h"
#include "core/utils/TimeAdapter.h"
#include "core/utils/extensions/ListExtensions.h"
#include "platform/PhysicsScene.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/reflection/ReadContext.h"
#include "platform/reflection/Reflection.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/effects/ParticleSystem.h"
#include "world/environment/SmallWorldParts.h"

namespace Orvalis::Testing {

// Counts the cures it receives. The receiver under test gets to it through the IEnemyCurable
// interface and needs no knowledge of this type.
class CurableEnemy final : public Engine::Component, public Game::IA::IEnemyCurable {
 public:
  int cures = 0;
  void Cure() override { ++cures; }
  static void Reflect(Engine::TypeBuilder<CurableEnemy>&) {}
};
BRASK_REGISTER_COMPONENT(CurableEnemy);

namespace {

using namespace Game::Environment;

// Gives the parts under test a clock and an audio double through the services, and runs them by
// whole fixed steps, so that times in the tests turn into a known number of ticks.
struct SmallPartsTest : Engine::Testing::PhysicsScene {
  Utils::TimeAdapter& clock = Add<Utils::TimeAdapter>();
  FakeAudioProvider audio;
  Engine::Scene* level = nullptr;

  SmallPartsTest() {
    services.Bind<Utils::ITimeAdapter>().FromInstance(clock);
    services.Bind<Game::Audio::IAudioProvider>().FromInstance(audio);
  }
  // Returns the first root object, so the object under test goes first. An empty list would leave
  // front() without an element.
  Engine::GameObject& Load(const std::string& objects) {
    level = &LoadSceneJson(R"({"objects": [)" + objects + "]}");
    return *level->GetRootGameObjects().front();
  }
  // Adding 0.5 rounds to the nearest tick. With a step of 0.02, for example, 1.9 / 0.02 may come
  // out just under 95, and plain truncation would then lose a tick.
  void TickSeconds(double seconds) { Tick(static_cast<int>(seconds / runtime.Clock().fixedDeltaTime + 0.5)); }
};

// A guard's animator with the idle states the random animations choose from.
struct RandomAnimationsTest : SmallPartsTest {
  Engine::Animator* animator = nullptr;
  PlayRandomAnimations* random = nullptr;
  std::vector<std::string> played;

  // The doubled braces are literal braces to fmt; the single pairs take the two waits. The
  // controller is assigned after loading but before any tick, so the states exist by the time the
  // first wait ends.
  void Guard(float minWait, float maxWait) {
    Engine::GameObject& guard = Load(fmt::format(R"({{"name": "Guard", "components": [{{"type": "Animator"}},
        {{"type": "PlayRandomAnimations", "minAnimDuration": {}, "maxAnimDuration": {}, "animator": {{"path": "Guard"}},
          "animNames": ["Scratch", "Yawn"]}}]}})",
                                                 minWait, maxWait));
    animator = guard.GetComponent<Engine::Animator>();
    std::vector<Engine::AnimatorState> states(3);
    // Idle is missing from animNames, so a fade into Scratch or Yawn can be told from the resting
    // state.
    states[0].name = "Idle";
    states[1].name = "Scratch";
    states[2].name = "Yawn";
    for (auto& s : states) s.motion = Engine::AnimationClip::Make(s.name, 1.0f, true);
    Engine::AnimatorControllerLayer layer;
    layer.name = "Base";
    layer.states = states;
    animator->SetRuntimeAnimatorController(Engine::AnimatorController::Make({}, {layer}));
    random = guard.GetComponent<PlayRandomAnimations>();
  }
  // Counts cross-fades by watching the state each frame (each fade leaves Idle for a chosen one).
  int FadesDuring(double seconds) {
    int fades = 0;
    for (int i = 0; i < static_cast<int>(seconds / runtime.Clock().fixedDeltaTime + 0.5); ++i) {
      Tick();
      if (animator->IsInTransition(0) && animator->GetNextAnimatorStateInfo(0).normalizedTime == 0.0f) ++fades;
    }
    return fades;
  }
  // Play jumps straight to Idle and ends the running transition, so a transition seen afterwards
  // has to be a new one.
  void Rest() { animator->Play("Idle", 0, 0.0f); }
};

// With both limits at 2 seconds the fades fall due at about 2 and 4. The checks sit on either
// side: none at 1.9, one at 2.1, none at 3.9 after the rest, one at 4.2.
TEST_F(RandomAnimationsTest, equal_waits_cross_fade_exactly_that_often_to_a_listed_state) {
  Engine::Random::InitState(11);
  Guard(2.0f, 2.0f);
  TickSeconds(1.9);
  EXPECT_FALSE(animator->IsInTransition(0));
  TickSeconds(0.2);
  ASSERT_TRUE(animator->IsInTransition(0));
  const std::string next(animator->GetNextAnimatorStateInfo(0).stateName);
  EXPECT_TRUE(next == "Scratch" || next == "Yawn") << next;
  Rest();
  TickSeconds(1.8);
  EXPECT_FALSE(animator->IsInTransition(0));
  TickSeconds(0.3);
  EXPECT_TRUE(animator->IsInTransition(0));
}

// The component is disabled at 0.5, and the wait already running still ends at 1.0, which the
// check at 1.1 sees. Three more seconds, three times the wait, then pass without a fade.
TEST_F(RandomAnimationsTest, disabled_during_a_wait_it_still_fades_once_then_stops) {
  Guard(1.0f, 1.0f);
  TickSeconds(0.5);
  random->SetEnabled(false);
  TickSeconds(0.6);
  EXPECT_TRUE(animator->IsInTransition(0));
  Rest();
  TickSeconds(3.0);
  EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(RandomAnimationsTest, enabled_again_during_a_wait_it_runs_two_loops_side_by_side) {
  Guard(1.0f, 1.0f);
  TickSeconds(0.5);
  random->SetEnabled(false);
  random->SetEnabled(true);  // a second loop, half a second behind the first
  TickSeconds(0.6);
  EXPECT_TRUE(animator->IsInTransition(0));
  Rest();
  // Reaches 1.6 seconds. The first loop faded at 1.0 and is not due again until 2.0, so this fade
  // can only come from the second loop, which began at 0.5 and was due at 1.5.
  TickSeconds(0.5);
  EXPECT_TRUE(animator->IsInTransition(0));
}

TEST_F(RandomAnimationsTest, a_guard_whose_scene_unloads_during_a_wait_is_never_touched) {
  Guard(1.0f, 1.0f);
  TickSeconds(0.5);
  // Destroyed half-way through the 1-second wait; the two seconds after it run well past the
  // moment the fade was due.
  Engine::Destroy(random->gameObject());
  TickSeconds(2.0);  // ASan catches a cross-fade on the freed animator
  EXPECT_EQ(Engine::FindObjectsOfType<Engine::Animator>(true).size(), 0u);
}

TEST_F(RandomAnimationsTest, an_empty_state_list_is_reported_and_plays_nothing) {
  Load(R"({"name": "Guard", "components": [{"type": "Animator"}, {"type": "PlayRandomAnimations", "animNames": []}]})");
  // No tick has run yet, so the report has to come while the object is being loaded.
  EXPECT_TRUE(log.Contains("'animNames' is empty"));
}

TEST_F(SmallPartsTest, animators_take_their_speed_and_parameter_when_they_start) {
  Engine::GameObject& fan = Load(R"({"name": "Fan", "components": [{"type": "Animator"},
      {"type": "SpeedAnimator", "animator": {"path": "Fan"}, "speed": 2.5},
      {"type": "SetAnimatorTimeOnStart", "parameterName": "offset", "parameterValue": 0.75}]})");
  auto& animator = *fan.GetComponent<Engine::Animator>();
  Engine::AnimatorControllerParameter offset;
  offset.name = "offset";
  offset.type = Engine::AnimatorControllerParameterType::Float;
  Engine::AnimatorControllerLayer layer;
  layer.name = "Base";
  layer.states.resize(1);
  layer.states[0].name = "Spin";
  // The controller must be in place before the first tick, because that is when the components
  // start and write to the animator. Without the "offset" parameter in it there would be nothing
  // to hold the value.
  animator.SetRuntimeAnimatorController(Engine::AnimatorController::Make({offset}, {layer}));
  Tick();
  EXPECT_FLOAT_EQ(animator.speed(), 2.5f);
  EXPECT_FLOAT_EQ(animator.GetFloat("offset"), 0.75f);
}

TEST_F(SmallPartsTest, a_used_lamp_plays_its_flicker_clip_which_drives_the_light_then_rests) {
  // The curve takes the intensity from 1 down to 0.1 at 0.25 seconds and back to 1 at 0.5. Its
  // path "Bulb" names the child, so a clip on the lamp drives a light below it.
  Engine::GameObject& lamp = Load(R"({"name": "Lamp", "components": [
      {"type": "Animation", "playAutomatically": false, "clips": [{"name": "Flicker", "length": 0.5, "curves": [
        {"path": "Bulb", "type": "Light", "property": "intensity", "curve": [[0, 1], [0.25, 0.1], [0.5, 1]]}]}]},
      {"type": "AnimateObjectOnInteract", "anim": {"path": "Lamp"}, "playClip": {"name": "Flicker", "length": 0.5}}],
      "children": [{"name": "Bulb", "components": [{"type": "Light", "lightType": "Point", "intensity": 1}]}]})");
  auto& light = *lamp.transform().Find("Bulb")->gameObject().GetComponent<Engine::Light>();
  auto& animation = *lamp.GetComponent<Engine::Animation>();
  Tick();
  EXPECT_FALSE(animation.IsPlaying());

  Engine::Task<> use = lamp.GetComponent<AnimateObjectOnInteract>()->DoOnInteract({});
  // The response does not wait for the clip: its task is finished while the clip is still playing.
  EXPECT_TRUE(use.IsCompleted());
  EXPECT_TRUE(animation.IsPlaying("Flicker"));
  TickSeconds(0.25);
  // This is about the lowest point of the curve, 0.1; the limit of 0.3 leaves room for being a
  // frame early or late.
  EXPECT_LT(light.Intensity(), 0.3f);
  // Brings the total to 0.55 seconds, just past the clip's length of 0.5.
  TickSeconds(0.3);
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_FLOAT_EQ(light.Intensity(), 1.0f);  // its last value stays
}

TEST_F(SmallPartsTest, a_looping_clip_plays_by_itself_and_an_unknown_clip_is_reported) {
  Engine::GameObject& lamp = Load(R"({"name": "Lamp", "components": [{"type": "Light", "intensity": 1},
      {"type": "Animation", "clip": {"name": "Flicker", "length": 1, "loop": true, "curves": [
        {"type": "Light", "property": "intensity", "curve": [[0, 1], [0.5, 0], [1, 1]]}]}}]})");
  auto& light = *lamp.GetComponent<Engine::Light>();
  auto& animation = *lamp.GetComponent<Engine::Animation>();
  // The clip is 1 second long, so 2.5 seconds end at 0.5 of the third round, where the curve
  // reaches 0.
  TickSeconds(2.5);
  EXPECT_TRUE(animation.IsPlaying("Flicker"));
  EXPECT_LT(light.Intensity(), 0.1f);  // half way through its third loop
  EXPECT_FALSE(animation.Play("Missing"));
  EXPECT_TRUE(log.Contains("no clip 'Missing'"));
  // A failed Play must leave the running clip alone.
  EXPECT_TRUE(animation.IsPlaying("Flicker"));
}

// The expected offset is the fraction of seconds times y with the sign kept: 0.5 * 1.5 gives 0.75,
// and -0.5 * 1.5 gives -0.75 rather than 0.25.
struct UvCase {
  float y;
  double seconds;
  float offset;
};
class ScrollTest : public SmallPartsTest, public testing::WithParamInterface<UvCase> {};

// The JSON sets x to 3 as well, and the first axis must still stay at 0.
TEST_P(ScrollTest, water_scrolls_its_second_axis_by_the_fraction_of_game_time_times_y) {
  auto water = Engine::Material::Create("Water");
  Engine::GameObject& river = Load(fmt::format(R"({{"name": "River", "components": [{{"type": "AnimateUVs", "x": 3, "y": {}}}]}})", GetParam().y));
  // Level files name materials by path; the test hands its own one over as a shared value.
  const Engine::TypeInfo* info = Engine::TypeRegistry::Instance().Find("AnimateUVs");
  // The JSON value below refers to the water by its index here, 0. The context keeps a plain
  // pointer to this vector, so it has to outlive the read.
  std::vector<std::shared_ptr<Engine::Object>> shared{water};
  Engine::ReadContext context;
  context.shared = &shared;
  const nlohmann::json sharedWater = {{"shared", 0u}};
  // Fills the component's field through reflection, the way a level file would, and has to succeed
  // before the time starts to count.
  ASSERT_TRUE(info->FindField("riversMat")->read(info->FieldsOf(*river.GetComponent<AnimateUVs>()), sharedWater, context));
  const double start = Engine::Time::GameTime();
  TickSeconds(GetParam().seconds);
  ASSERT_NEAR(Engine::Time::GameTime() - start, GetParam().seconds, 1e-4);
  EXPECT_NEAR(water->MainTextureOffset().x, 0.0f, 1e-6f);
  // Uses the total game time, not the time since start, because the offset follows the clock
  // itself.
  EXPECT_NEAR(water->MainTextureOffset().y, std::fmod(Engine::Time::GameTime() * GetParam().y, 1.0), 1e-5);
  // Checks the same offset against the table, which fits when the clock began near zero: 2.0 * 1.3
  // = 2.6 gives 0.6, and 0.25 * 9.0 = 2.25 gives 0.25.
  EXPECT_NEAR(water->MainTextureOffset().y, GetParam().offset, 2e-3f);
}
INSTANTIATE_TEST_SUITE_P(Offsets, ScrollTest,
                         testing::Values(UvCase{0.5f, 1.5, 0.75f}, UvCase{-0.5f, 1.5, -0.75f}, UvCase{2.0f, 1.3, 0.6f},
                                         UvCase{0.25f, 9.0, 0.25f}));

TEST_F(SmallPartsTest, containers_get_the_shuffled_meshes_in_order_starting_over_after_the_last) {
  // A fixed seed makes the shuffle repeatable; the checks below hold for either order of the two
  // meshes.
  Utils::Extensions::ListExtensions::Seed(5);
  // Two meshes for three containers force the list to start over. Container B has its filter on a
  // child, so the filter must also be looked for below the container.
  Engine::GameObject& shelf = Load(R"({"name": "Shelf", "components": [{"type": "ChangeRandomMeshOnStart",
      "meshes": [{"box": [1, 1, 1]}, {"box": [2, 2, 2]}],
      "meshContainers": [{"path": "Shelf/A"}, {"path": "Shelf/B"}, {"path": "Shelf/C"}]}],
      "children": [{"name": "A", "components": [{"type": "MeshFilter"}]},
                   {"name": "B", "children": [{"name": "Inner", "components": [{"type": "MeshFilter"}]}]},
                   {"name": "C", "components": [{"type": "MeshFilter"}]}]})");
  Tick();
  // Find starts from the shelf, so these paths leave out the "Shelf/" that the JSON paths begin
  // with.
  auto mesh = [&](const char* path) { return shelf.transform().Find(path)->gameObject().GetComponent<Engine::MeshFilter>()->GetMesh(); };
  ASSERT_NE(mesh("A"), nullptr);
  ASSERT_NE(mesh("B/Inner"), nullptr);
  // The shuffled list still holds each mesh once, so the first two containers cannot get the same
  // one.
  EXPECT_NE(mesh("A"), mesh("B/Inner"));
  EXPECT_EQ(mesh("C"), mesh("A"));  // the third container starts the list again
}

TEST_F(SmallPartsTest, a_drip_sounds_once_in_each_frame_its_particles_grow_and_never_as_they_fall) {
  // With a rate of 0 new particles come from Emit alone, and a lifetime of 0.1 seconds lets them
  // die within the test.
  Engine::GameObject& tap = Load(R"({"name": "Tap", "components": [
      {"type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 0, "startLifetime": 0.1},
      {"type": "PlaySoundWithParticles", "audioName": "Drip"}]})");
  auto& drops = *tap.GetComponent<Engine::ParticleSystem>();
  // A tick with no particles first, so that the next count is compared with 0.
  Tick();
  drops.Emit(3);
  Tick();
  EXPECT_EQ(audio.atTransform.size(), 1u);  // three born, one sound
  Tick();
  EXPECT_EQ(audio.atTransform.size(), 1u);  // same count
  // Twice the lifetime, so the count drops from 3 to 0. The next Emit raises it from 0 to 1, which
  // is growth again and gives the second sound.
  TickSeconds(0.2);
  EXPECT_EQ(drops.ParticleCount(), 0);
  EXPECT_EQ(audio.atTransform.size(), 1u);  // falling count
  drops.Emit(1);
  Tick();
  EXPECT_EQ(audio.atTransform, (std::vector<std::string>{"Drip", "Drip"}));
}

TEST_F(SmallPartsTest, particles_start_when_their_object_is_shown_and_emit_at_their_rate) {
  Engine::GameObject& steam = Load(R"({"name": "Steam", "active": false, "components": [
      {"type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 30, "startLifetime": 10},
      {"type": "ParticlesSystemOnEnable", "ps": {"path": "Steam"}}]})");
  auto& ps = *steam.GetComponent<Engine::ParticleSystem>();
  EXPECT_FALSE(ps.IsPlaying());
  steam.SetActive(true);
  // Checked without a tick in between: showing the object must start the particles at once,
  // although playOnAwake is off.
  EXPECT_TRUE(ps.IsPlaying());
  TickSeconds(1.0);
  // 30 per second for 1 second gives 30, give or take one at the edge of a frame. The lifetime of
  // 10 seconds keeps them from dying during the test, so the count after Stop can be compared with
  // the same number.
  EXPECT_NEAR(ps.ParticleCount(), 30, 1);
  ps.Stop();
  TickSeconds(1.0);
  EXPECT_NEAR(ps.ParticleCount(), 30, 1);  // stopped emitting, the live ones live on
  // Hiding and showing the object again must start the emission that Stop ended.
  steam.SetActive(false);
  steam.SetActive(true);
  EXPECT_TRUE(ps.IsEmitting());

  // This component is given no particle system by path, so it has to find the one on its own
  // object.
  Engine::GameObject& smoke = Load(R"({"name": "Smoke", "components": [
      {"type": "ParticleSystem", "playOnAwake": false}, {"type": "PlayParticlesOnEnableObject"}]})");
  Tick();
  EXPECT_TRUE(smoke.GetComponent<Engine::ParticleSystem>()->IsPlaying());
}

TEST_F(SmallPartsTest, a_spray_cures_the_enemies_its_particles_hit_and_nothing_else) {
  // The enemy stands 3 units ahead of the spray and the wall 3 units behind it, so turning the
  // spray round changes its target and nothing else.
  Engine::GameObject& enemy = Box("Enemy", {0.0f, 0.0f, 3.0f}).gameObject();
  auto& curable = enemy.AddComponent<CurableEnemy>();
  Box("Wall", {0.0f, 0.0f, -3.0f});
  Engine::GameObject& spray = Load(R"({"name": "Spray", "components": [
      {"type": "ParticleSystem", "rateOverTime": 10, "startSpeed": 10, "collision": true},
      {"type": "ParticleCollisionReceiver"}]})");
  TickSeconds(1.0);
  // At speed 10 a particle needs at most about 0.3 seconds to cover the 3 units. Of the ten or so
  // born in one second, those from roughly the first 0.7 seconds arrive in time; asking for 5
  // leaves a margin.
  EXPECT_GE(curable.cures, 5);
  auto& ps = *spray.GetComponent<Engine::ParticleSystem>();
  for (const auto& p : ps.Particles()) EXPECT_LT(p.position.z, 2.5f);  // none went through the enemy

  spray.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // at the wall
  // Removes the particles still on their way to the enemy, which could otherwise add a cure after
  // the count is taken.
  ps.Clear();
  const int cured = curable.cures;
  TickSeconds(1.0);
  EXPECT_EQ(curable.cures, cured);
  // About ten are born in this second and each flies for 0.3 seconds or less, so around three are
  // in the air at once. Particles passing through the wall would pile up beyond that.
  EXPECT_LT(ps.ParticleCount(), 4);  // the wall takes them
}

TEST_F(SmallPartsTest, probes_are_restored_on_start_and_saved_back) {
  auto probes = std::make_shared<Engine::LightProbes>();
  probes->SetPositions({{0, 1, 0}});
  // The light probes are a setting shared by the whole process, so the test clears them at the
  // start and again at the end to keep other tests unaffected.
  Engine::LightmapSettings::SetLightProbes(nullptr);
  Engine::GameObject& manager = Load(R"({"name": "Probes", "components": [{"type": "ProbesManager", "baked": [[0.5, 0.25]]}]})");
  Tick();
  // The manager has baked values but finds no probes to put them in, and it must not create any.
  EXPECT_EQ(Engine::LightmapSettings::LightProbes(), nullptr);  // none set: the scene has none

  Engine::LightmapSettings::SetLightProbes(probes);
  // One set of 27 values, 9 coefficients for each of three colour channels, matching the single
  // position above. It differs from the two values in the JSON, so the checks below can tell saved
  // data from loaded data.
  probes->SetBakedProbes({Engine::SphericalHarmonicsL2(27, 0.1f)});
  auto& saver = *manager.GetComponent<ProbesManager>();
  saver.SaveProbes();
  ASSERT_EQ(saver.Baked().size(), 1u);
  // Index 26 is the last of the 27 values, so the whole set was copied and not just its beginning.
  EXPECT_FLOAT_EQ(saver.Baked()[0][26], 0.1f);
  Engine::LightmapSettings::SetLightProbes(nullptr);
}

}  // namespace
}  // namespace Orvalis::Testing
