// The melting ice block: it melts only at rest inside the heat, lays its puddle 2 s of real time
// later, shrinks on game time, achieves its event once, and stops with its scene.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "../core/ServiceDoubles.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "interaction/Interactable.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "world/environment/MeltOnTriggerStay.h"

namespace Orvalis::Testing {
namespace {

using Game::Environment::MeltOnTriggerStay;

// Puts an ice block inside or beside a heat volume, ticks the physics and follows the block from
// the start of melting through the puddle to its final event. Block loads the scene and has to be
// called first, because the helpers look up objects in it. The fixture counts how often IceMelted
// is achieved, while the audio double and the audio system keep the sounds. Two clocks are told
// apart: the wait for the puddle runs on at time scale zero, the shrinking does not.
struct MeltTest : Engine::Testing::PhysicsScene {
  CheckableEvents::CheckableEventsProvider events;
  FakeAudioProvider audio;
  Engine::AudioSystem audioSystem{runtime};
  int melted = 0;
  Engine::Subscription onMelted;
  // Not owned, and null until Block has loaded the scene; Find reads it without a check.
  Engine::Scene* level = nullptr;

  MeltTest() {
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    services.Bind<Game::Audio::IAudioProvider>().FromInstance(audio);
    // Subscribed before a block exists, so no achieve is missed. A count rather than a flag also
    // shows an event raised twice.
    onMelted = events.GetCheckableEvent("IceMelted")->OnAchieve.Add([this] { ++melted; });
  }

  // A floor at y = 0, a heat volume around x = 0, and the block held still at `position`.
  MeltOnTriggerStay& Block(glm::vec3 position, float frozenAmount = 100.0f) {
    // The heat reaches from -1 to 1 in x and z and from 0 to 2 in y, so a block at (0.5, 0.5, 0)
    // is wholly inside. The block is kinematic and does not fall. The puddle starts inactive and
    // turned by 45 degrees, so a test can see it switched on and set straight.
    level = &LoadSceneJson(fmt::format(R"({{"objects": [
      {{"name": "Floor", "position": [0, -0.5, 0], "components": [{{"type": "BoxCollider", "size": [40, 1, 40]}}]}},
      {{"name": "Heat", "tag": "Heat", "position": [0, 1, 0],
        "components": [{{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}}]}},
      {{"name": "Ice", "position": [{}, {}, {}], "components": [
        {{"type": "BoxCollider", "size": [0.15, 0.15, 0.15]}}, {{"type": "Rigidbody", "isKinematic": true}},
        {{"type": "Interactable", "id": "item"}},
        {{"type": "MeltOnTriggerStay", "otherTag": "Heat", "eventToAchieveOnMelt": "IceMelted", "frozenAmount": {},
          "waterDecal": {{"ref": "puddle"}}, "iceCubeGraphics": {{"ref": "graphics"}}, "vfxMelting": {{"ref": "vfx"}},
          "meltingSoundName": "Melting", "customEventStartMelting": "StartMelt", "customEventMelted": "Melted",
          "iceCubeItem": {{"ref": "item"}}}}],
       "children": [{{"name": "Graphics", "id": "graphics"}},
                    {{"name": "Puddle", "id": "puddle", "active": false, "rotation": [0, 45, 0]}},
                    {{"name": "Vfx", "id": "vfx", "active": false}}]}}]}})",
                                       position.x, position.y, position.z, frozenAmount));
    return *Find<MeltOnTriggerStay>();
  }
  // Goes through the roots in order, with their children and inactive objects, and gives the first
  // match or null.
  template <class T>
  T* Find() {
    for (Engine::GameObject* root : level->GetRootGameObjects())
      if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
  }
  // Searches inactive objects too, since the puddle and the effect start inactive. It throws when
  // the name is missing, so a test that expects an object to be gone has to search for itself.
  Engine::GameObject& Named(const std::string& name) {
    for (Engine::Transform* t : Engine::FindObjectsOfType<Engine::Transform>(true))
      if (t->gameObject().Name() == name) return t->gameObject();
    throw std::logic_error("no object " + name);
  }
  Engine::Rigidbody& Body() { return *Named("Ice").GetComponent<Engine::Rigidbody>(); }
  bool ItemEnabled() { return Named("Ice").GetComponent<Game::Interaction::Interactable>()->Enabled(); }
  float GraphicsScale() { return Named("Graphics").transform().LocalScale().x; }
  // Turns seconds into whole fixed steps. The added half rounds: with a step of 0.02 s, 1.9 s is
  // 95 ticks even if the division gives 94.9999.
  void TickSeconds(double seconds) { Tick(static_cast<int>(seconds / runtime.Clock().fixedDeltaTime + 0.5)); }
  std::vector<std::string> SoundEvents() {
    std::vector<std::string> names;
    for (const auto& e : audioSystem.FiredCustomEvents()) names.push_back(e.name);
    return names;
  }
};

TEST_F(MeltTest, a_block_resting_in_the_heat_lays_its_puddle_after_two_seconds_then_melts_on_game_time) {
  MeltOnTriggerStay& ice = Block({0.5f, 0.5f, 0.0f});
  Tick();
  EXPECT_TRUE(ice.StartedMelting());
  EXPECT_TRUE(Named("Vfx").ActiveSelf());
  EXPECT_FALSE(Named("Puddle").ActiveSelf());

  // The tick before and these 1.9 s stay short of the 2 s wait; the 0.2 s further down passes it.
  // Until then the item stays enabled.
  TickSeconds(1.9);
  EXPECT_FALSE(Named("Puddle").ActiveSelf());
  EXPECT_TRUE(ItemEnabled());
  TickSeconds(0.2);
  Engine::Transform& puddle = Named("Puddle").transform();
  EXPECT_TRUE(puddle.gameObject().ActiveSelf());
  // Once laid, the puddle no longer hangs under the block.
  EXPECT_EQ(puddle.Parent(), nullptr);
  EXPECT_NEAR(puddle.Position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(puddle.Position().y, 0.0f, 1e-3f);  // on the floor below the block
  EXPECT_NEAR(puddle.EulerAngles().y, 0.0f, 1e-3f);
  EXPECT_FALSE(ItemEnabled());
  EXPECT_EQ(audio.atTransform, std::vector<std::string>{"Melting"});
  EXPECT_EQ(SoundEvents(), std::vector<std::string>{"StartMelt"});

  // Half way: 50 of 100 gone at 3 a second.
  const float before = ice.FrozenAmount();
  // At 3 a second, 50 units take 50 / 3 s, about 16.7 s.
  TickSeconds(50.0 / 3.0);
  EXPECT_NEAR(ice.FrozenAmount(), before - 50.0f, 0.1f);
  const float t = ice.FrozenAmount() / 100.0f;
  // Here t is the share still frozen. At t = 0.5 the graphics are at 0.55 on their way from 1 to
  // 0.1, the puddle is at 0.85 growing from 0.2 to 1.5, and the collider is 0.1 wide, shrinking
  // from 0.15 to 0.05.
  EXPECT_NEAR(GraphicsScale(), 0.1f + 0.9f * t, 1e-3f);
  EXPECT_NEAR(puddle.LocalScale().x, 1.5f - 1.3f * t, 1e-3f);
  EXPECT_NEAR(Named("Ice").GetComponent<Engine::BoxCollider>()->Size().x, 0.05f + 0.1f * t, 1e-3f);
  EXPECT_EQ(melted, 0);

  // Just under 50 units are left, which need less than 16.7 s, so 18 s is enough.
  TickSeconds(18.0);
  // The last step may carry the amount a little below zero, but the scales below still end at
  // exactly 0.1 and 1.5.
  EXPECT_LE(ice.FrozenAmount(), 0.0f);
  EXPECT_EQ(melted, 1);
  EXPECT_NEAR(GraphicsScale(), 0.1f, 1e-5f);
  EXPECT_NEAR(puddle.LocalScale().x, 1.5f, 1e-5f);
  EXPECT_TRUE(ItemEnabled());
  EXPECT_FALSE(Named("Vfx").ActiveSelf());
  EXPECT_EQ(audio.stopped3D, std::vector<std::string>{"Melting"});
  EXPECT_EQ(SoundEvents(), (std::vector<std::string>{"StartMelt", "Melted"}));

  TickSeconds(5.0);  // melted is final
  EXPECT_EQ(melted, 1);
}

TEST_F(MeltTest, a_moving_block_in_the_heat_waits_until_it_slows_and_one_outside_never_melts) {
  MeltOnTriggerStay& ice = Block({0.5f, 0.5f, 0.0f});
  // As a free body without gravity the block keeps the velocity set here, and its speed alone
  // decides whether it may melt.
  Body().SetIsKinematic(false);
  Body().SetUseGravity(false);
  Body().SetVelocity({0.0f, 0.0f, 0.3f});
  Tick(3);
  EXPECT_FALSE(ice.StartedMelting());
  // At 0.3 it does not start and at 0.1 it does, so slow movement counts as rest; the block need
  // not stand quite still.
  Body().SetVelocity({0.0f, 0.0f, 0.1f});
  Tick(2);
  EXPECT_TRUE(ice.StartedMelting());
}

TEST_F(MeltTest, a_block_outside_the_heat_stays_solid) {
  // The heat ends at x = 1. This block is at rest like the melting one, so only its place keeps it
  // solid.
  MeltOnTriggerStay& ice = Block({5.0f, 0.5f, 0.0f});
  TickSeconds(3.0);
  EXPECT_FALSE(ice.StartedMelting());
  EXPECT_FALSE(Named("Vfx").ActiveSelf());
}

TEST_F(MeltTest, taking_the_block_out_after_it_started_does_not_stop_it) {
  MeltOnTriggerStay& ice = Block({0.5f, 0.5f, 0.0f});
  Tick();
  // Moved after melting has started but before the puddle is laid. The 40 s cover the 2 s wait and
  // the 33.3 s that 100 units take.
  Named("Ice").transform().SetPosition({10.0f, 0.5f, 0.0f});
  TickSeconds(40.0);
  EXPECT_EQ(melted, 1);
  EXPECT_LE(ice.FrozenAmount(), 0.0f);
}

TEST_F(MeltTest, a_pause_does_not_delay_the_puddle_but_freezes_the_shrinking) {
  MeltOnTriggerStay& ice = Block({0.5f, 0.5f, 0.0f});
  Tick();
  // Set during the wait. Ticks go on at time scale zero, so the puddle still comes after 2 s.
  Engine::Time::SetTimeScale(0.0f);
  TickSeconds(2.1);
  EXPECT_TRUE(Named("Puddle").ActiveSelf());
  const float frozen = ice.FrozenAmount();
  TickSeconds(10.0);
  // Exact equality, because nothing at all may melt while game time stands still.
  EXPECT_FLOAT_EQ(ice.FrozenAmount(), frozen);
  Engine::Time::SetTimeScale(1.0f);
  TickSeconds(1.0);
  EXPECT_NEAR(ice.FrozenAmount(), frozen - 3.0f, 0.1f);
}

TEST_F(MeltTest, a_block_with_nothing_frozen_still_lays_its_puddle_and_completes_at_once) {
  // With nothing to melt the block still goes through the 2 s wait, then completes without a
  // single shrinking step, which is why the graphics keep their full scale.
  MeltOnTriggerStay& ice = Block({0.5f, 0.5f, 0.0f}, 0.0f);
  TickSeconds(2.2);
  EXPECT_TRUE(ice.StartedMelting());
  EXPECT_TRUE(Named("Puddle").ActiveSelf());
  EXPECT_EQ(melted, 1);
  EXPECT_TRUE(ItemEnabled());
  EXPECT_FLOAT_EQ(GraphicsScale(), 1.0f);  // never shrunk
}

TEST_F(MeltTest, a_block_whose_scene_unloads_while_it_melts_stops_and_takes_its_puddle_along) {
  Block({0.5f, 0.5f, 0.0f});
  TickSeconds(3.0);
  ASSERT_TRUE(Named("Puddle").ActiveSelf());
  // Destroying each root stands for the unload. The puddle has left the block by now, so it must
  // go with the scene and not with its former parent.
  for (Engine::GameObject* root : level->GetRootGameObjects()) Engine::Destroy(*root);
  Tick();
  TickSeconds(40.0);
  EXPECT_EQ(melted, 0);
  // Searched by hand, because Named would throw on the very result wanted here.
  bool puddleLeft = false;
  for (Engine::Transform* t : Engine::FindObjectsOfType<Engine::Transform>(true))
    if (t->gameObject().Name() == "Puddle") puddleLeft = true;
  EXPECT_FALSE(puddleLeft);
}

TEST_F(MeltTest, a_block_destroyed_during_its_first_two_seconds_never_lays_a_puddle) {
  Block({0.5f, 0.5f, 0.0f});
  Tick();
  // The block goes while the 2 s wait is still running. The wait must not carry on without it: no
  // event is achieved and the melting sound is never started.
  Engine::Destroy(Named("Ice"));
  TickSeconds(40.0);
  EXPECT_EQ(melted, 0);
  EXPECT_TRUE(audio.atTransform.empty());
}

}  // namespace
}  // namespace Orvalis::Testing
