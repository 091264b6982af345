// Electricity on world objects: the basic receiver's two kinds of shock, the hazard volume that
// shocks whatever stays in it, and the reaction that achieves a checkable event.
#include <gtest/gtest.h>

#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/utils/TimeAdapter.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/core/Time.h"
#include "platform/reflection/Reflection.h"
#include "world/environment/Electricity.h"

namespace Orvalis::Testing {

// An enemy-like receiver: each shock it takes is a one-second stun, ignored while stunned.
class StunnedReceiver final : public Engine::Component, public Game::Environment::IElectrocutable {
 public:
  static void Reflect(Engine::TypeBuilder<StunnedReceiver>&) {}
  int shocks = 0;
  Utils::ITimeAdapter* clock = nullptr;
  bool Electrocuted() const override { return stunned; }
  Engine::Task<> Electrocute() override { return Electrocute(1.0f); }
  Engine::Task<> Electrocute(float seconds) override {
    if (stunned) co_return;
    stunned = true;
    ++shocks;
    Engine::Task<> wait = clock->Delay(Utils::TimeSpan(seconds));
    co_await wait;
    stunned = false;
  }

 private:
  bool stunned = false;
};
BRASK_REGISTER_COMPONENT(StunnedReceiver);

namespace {

using Game::Environment::ElectrocutableBasic;
using Game::Environment::ElectrocuteOnTriggerStay;

struct ElectricityTest : Engine::Testing::PhysicsScene {
  CheckableEvents::CheckableEventsProvider events;
  Utils::TimeAdapter& clock = Add<Utils::TimeAdapter>();
  int lasting = 0;
  std::vector<float> timed;
  Engine::Subscription onLasting, onTimed;

  ElectricityTest() {
    services.Bind<Utils::ITimeAdapter>().FromInstance(clock);
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    services.Build();
  }
  // A receiver with the reaction that achieves "Shocked", listened to by the test.
  ElectrocutableBasic& Receiver() {
    Engine::Scene& level = LoadSceneJson(R"({"objects": [{"name": "Lamp", "components": [{"type": "ElectrocutableBasic"},
        {"type": "AchieveCheckableEventOnElectrocuted", "checkableEventName": "Shocked"}]}]})");
    auto& receiver = *level.GetRootGameObjects().front()->GetComponent<ElectrocutableBasic>();
    onLasting = receiver.OnElectrocuted.Add([this] { ++lasting; });
    onTimed = receiver.OnTemporarilyElectrocuted.Add([this](float s) { timed.push_back(s); });
    Tick();  // starts the reaction
    return receiver;
  }
  void TickSeconds(double seconds) { Tick(static_cast<int>(seconds / runtime.Clock().fixedDeltaTime + 0.5)); }
  bool Achieved() { return events.GetCheckableEvent("Shocked")->Achieved(); }
};

TEST_F(ElectricityTest, a_lasting_shock_sets_the_flag_for_good_and_a_second_one_raises_nothing) {
  ElectrocutableBasic& lamp = Receiver();
  EXPECT_FALSE(lamp.Electrocuted());
  Engine::Task<> shock = lamp.Electrocute();
  EXPECT_TRUE(shock.IsCompleted());
  EXPECT_TRUE(lamp.Electrocuted());
  EXPECT_EQ(lasting, 1);
  EXPECT_TRUE(Achieved());

  events.GetCheckableEvent("Shocked")->Fail();
  lamp.Electrocute().Forget();
  lamp.Electrocute(2.0f).Forget();
  TickSeconds(10.0);
  EXPECT_TRUE(lamp.Electrocuted());
  EXPECT_EQ(lasting, 1);
  EXPECT_TRUE(timed.empty());
  EXPECT_FALSE(Achieved());
}

TEST_F(ElectricityTest, a_timed_shock_ignores_a_lasting_one_during_it_and_recovers_on_game_time) {
  ElectrocutableBasic& lamp = Receiver();
  Engine::Task<> shock = lamp.Electrocute(1.0f);
  EXPECT_EQ(timed, std::vector<float>{1.0f});
  lamp.Electrocute().Forget();
  EXPECT_EQ(lasting, 0);

  Engine::Time::SetTimeScale(0.0f);
  TickSeconds(3.0);
  EXPECT_TRUE(lamp.Electrocuted());  // paused: the wait stands still
  Engine::Time::SetTimeScale(1.0f);
  TickSeconds(0.9);
  EXPECT_TRUE(lamp.Electrocuted());
  TickSeconds(0.2);
  EXPECT_TRUE(shock.IsCompleted());
  EXPECT_FALSE(lamp.Electrocuted());
  EXPECT_EQ(lasting, 0);
  EXPECT_FALSE(Achieved());  // a timed shock is no reason for the reaction
}

TEST_F(ElectricityTest, a_timed_shock_whose_object_is_destroyed_meanwhile_ends_without_touching_it) {
  ElectrocutableBasic& lamp = Receiver();
  Engine::Task<> shock = lamp.Electrocute(0.5f);
  auto held = Engine::SharedFrom(lamp);  // read it after the end, as the coroutine's hold allows
  Engine::Destroy(lamp.gameObject());
  TickSeconds(1.0);
  EXPECT_TRUE(shock.IsCompleted());
  EXPECT_TRUE(lamp.Electrocuted());
}

TEST_F(ElectricityTest, the_hazard_shocks_what_stays_in_it_again_each_time_it_recovers) {
  Engine::BoxCollider& puddle = Box("Puddle", {0, 0, 0}, {4, 1, 4});
  puddle.SetIsTrigger(true);
  puddle.gameObject().AddComponent<ElectrocuteOnTriggerStay>();
  Engine::Rigidbody& body = DynamicBox("Enemy", {0, 0, 0});
  body.SetIsKinematic(true);
  auto& enemy = body.gameObject().AddComponent<StunnedReceiver>();
  enemy.clock = &clock;
  Engine::Rigidbody& crate = DynamicBox("Crate", {1, 0, 1});  // no receiver: nothing happens to it
  crate.SetIsKinematic(true);

  Tick(2);
  EXPECT_EQ(enemy.shocks, 1);
  TickSeconds(2.5);  // recovers at 1 s and 2 s, shocked again on the next step each time
  EXPECT_EQ(enemy.shocks, 3);

  body.transform().SetPosition({10, 0, 0});
  TickSeconds(3.0);
  EXPECT_EQ(enemy.shocks, 3);
  EXPECT_FALSE(enemy.Electrocuted());
}

}  // namespace
}  // namespace Orvalis::Testing
