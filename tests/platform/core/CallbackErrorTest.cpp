// An exception thrown by a lifecycle, physics or event callback is logged with the object's and the
// component's names, and the frame goes on with its next call.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsScene.h"
#include "platform/async/CancellationToken.h"
#include "platform/core/CallbackGuard.h"
#include "platform/physics/SphereCollider.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

// Throws from the one callback it is told to; counts the calls of every other.
class Thrower final : public Component {
 public:
  explicit Thrower(std::string in) : in(std::move(in)) {}
  std::vector<std::string> calls;

 protected:
  void Awake() override { Run("Awake"); }
  void OnEnable() override { Run("OnEnable"); }
  void Start() override { Run("Start"); }
  void Update() override { Run("Update"); }
  void LateUpdate() override { Run("LateUpdate"); }
  void FixedUpdate() override { Run("FixedUpdate"); }
  void OnDisable() override { Run("OnDisable"); }
  void OnDestroy() override { Run("OnDestroy"); }

 private:
  void Run(const char* callback) {
    // Recorded before the throw, so the failing callback appears in the list too; the OnDestroy
    // count below relies on this when OnDestroy is the one that throws.
    calls.push_back(callback);
    if (in == callback) throw std::runtime_error("boom");
  }
  std::string in;
};

// Counts the frames it sees, to show the loop went on past the thrower.
class Counter final : public Component {
 public:
  int updates = 0;
  int lateUpdates = 0;
  bool destroyed = false;

 protected:
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  void OnDestroy() override { destroyed = true; }
};

// SceneTest already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class CallbackErrorTest : public SceneTest, public testing::WithParamInterface<const char*> {};

TEST_P(CallbackErrorTest, a_throwing_callback_is_logged_by_name_and_the_frame_goes_on) {
  const std::string callback = GetParam();
  // The reference is used for every parameter, so a component whose Awake throws must still be
  // handed back and stay on its object.
  Thrower& thrower = Create("Faulty").AddComponent<Thrower>(callback);
  auto keep = SharedFrom(thrower.gameObject());  // read after its destruction
  Counter& before = Add<Counter>();
  Counter& after = Add<Counter>();

  Step(3);
  // Turning the object off and on triggers OnDisable and OnEnable outside a frame step, so the
  // guard must cover calls made straight from SetActive as well.
  thrower.gameObject().SetActive(false);
  thrower.gameObject().SetActive(true);
  Destroy(thrower.gameObject());
  Step(2);

  const std::string line = "threw: boom";
  // Equal counts mean that every "threw: boom" line carries the callback, type and object name.
  // The check after it rules out the case where both are 0.
  EXPECT_EQ(log.Count(callback + " of " + ComponentTypeName(thrower) + " on 'Faulty' threw: boom"), log.Count(line))
      << log.Text();
  EXPECT_GE(log.Count(line), 1u) << log.Text();
  // 3 + 2 frames: no counter misses a frame, neither the one in which the thrower fails nor the
  // one in which it is destroyed.
  EXPECT_EQ(before.updates, 5);
  EXPECT_EQ(after.updates, 5);
  EXPECT_EQ(after.lateUpdates, 5);
  // The thrower's own later callbacks still run: the failure ends only the call that threw.
  EXPECT_EQ(std::count(thrower.calls.begin(), thrower.calls.end(), std::string("OnDestroy")), 1);
  EXPECT_TRUE(thrower.IsDestroyed());
  // Only the objects of the two counters are left; a throw during destruction must not keep
  // 'Faulty' in the scene.
  EXPECT_EQ(scene.RootCount(), 2u);
}

// Each text serves twice: Thrower compares it with the name passed to Run, and the test expects it
// at the start of the log line. It must therefore match the method name exactly.
INSTANTIATE_TEST_SUITE_P(Callbacks, CallbackErrorTest,
                         testing::Values("Awake", "OnEnable", "Start", "Update", "LateUpdate", "FixedUpdate",
                                         "OnDisable", "OnDestroy"));

// Cancels its source when it dies; a registration on that source throws.
class CancelsOnDestroy final : public Component {
 public:
  CancellationTokenSource source;
  bool finished = false;

 protected:
  void OnDestroy() override {
    // Runs the registered callbacks before it returns. If the exception of one escaped, the next
    // line would be skipped and finished would stay false.
    source.Cancel();
    finished = true;
  }
};

using CallbackErrorSceneTest = SceneTest;

TEST_F(CallbackErrorSceneTest, a_cancel_inside_on_destroy_whose_callback_throws_lets_the_rest_of_on_destroy_run) {
  CancelsOnDestroy& canceller = Create("Canceller").AddComponent<CancelsOnDestroy>();
  // Shares the object with the canceller, to show that destruction also reaches the other
  // components.
  Counter& sibling = canceller.gameObject().AddComponent<Counter>();
  auto keep = SharedFrom(canceller.gameObject());  // read after its destruction
  auto registration = canceller.source.Token().Register([] { throw std::runtime_error("callback failed"); });
  Step();

  Destroy(canceller.gameObject());
  Step();

  EXPECT_TRUE(canceller.finished);
  EXPECT_TRUE(sibling.destroyed);
  EXPECT_TRUE(canceller.gameObject().IsDestroyed());
  EXPECT_TRUE(log.Contains("A cancellation callback threw: callback failed")) << log.Text();
  // The exception is caught inside the cancellation. A line about OnDestroy would mean that it had
  // travelled up to the guard around the lifecycle call.
  EXPECT_FALSE(log.Contains("OnDestroy of")) << log.Text();
  Step();
}

TEST_F(CallbackErrorSceneTest, a_throwing_scene_loaded_handler_leaves_the_scene_loaded_and_the_loop_running) {
  runtime.SetBuildList({{"Next", "Next.json"}});
  Subscription throwing = runtime.SceneLoaded.Add([](Scene&, LoadSceneMode) { throw std::runtime_error("handler"); });
  // Additive keeps the fixture's own scene loaded, so the counter in it can show that the frames
  // go on.
  auto operation = runtime.LoadScene("Next", LoadSceneMode::Additive);
  Counter& counter = Add<Counter>();

  Step(2);

  // The load has to count as done even though a handler threw while being told of it.
  EXPECT_TRUE(operation->IsDone());
  ASSERT_NE(runtime.GetSceneByName("Next"), nullptr);
  EXPECT_EQ(counter.updates, 2);
  EXPECT_TRUE(log.Contains("A handler of SceneLoaded threw: handler")) << log.Text();
}

class ThrowsOnTrigger final : public Component {
 public:
  void OnTriggerEnter(Collider&) override { throw std::runtime_error("trigger"); }
};

using CallbackErrorPhysicsTest = PhysicsScene;

TEST_F(CallbackErrorPhysicsTest, a_throwing_trigger_callback_is_logged_and_the_next_receiver_still_hears) {
  BoxCollider& zone = Box("Zone", {0, 0, 0}, glm::vec3(2.0f));
  zone.SetIsTrigger(true);
  ThrowsOnTrigger& thrower = zone.gameObject().AddComponent<ThrowsOnTrigger>();
  // Shares the zone with the thrower: one guard around the whole delivery, instead of one for each
  // receiver, would cut off those that come after the throw.
  PhysicsRecorder& recorder = zone.gameObject().AddComponent<PhysicsRecorder>();
  GameObject& visitor = Object("Visitor", {0, 0, 0});
  visitor.AddComponent<SphereCollider>().SetRadius(0.25f);
  // Gravity does not move a kinematic body, so the visitor stays inside the zone for both ticks.
  visitor.AddComponent<Rigidbody>().SetIsKinematic(true);

  Tick(2);

  // One enter and then one stay over two ticks: the failed callback does not make the enter event
  // come again.
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"TriggerEnter:Visitor", "TriggerStay:Visitor"}));
  EXPECT_TRUE(log.Contains("OnTriggerEnter of " + ComponentTypeName(thrower) + " on 'Zone' threw: trigger"))
      << log.Text();
}

}  // namespace
}  // namespace Engine::Testing
