// The end-of-frame destroy pass: siblings destroyed together leave their parent's and scene's lists
// at once for whoever looks during the pass; timed destroys run in request order; frame calls reach
// exactly the types that override them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

// On its destruction, writes what its parent and its scene show.
class Witness final : public Component {
 public:
  std::vector<std::string>* seen = nullptr;

 protected:
  void OnDestroy() override {
    Transform* parent = transform().Parent();
    std::string names;
    if (parent)
      for (size_t i = 0; i < parent->ChildCount(); ++i) names += parent->GetChild(i)->gameObject().Name();
    seen->push_back(Name() + ":" + names + (parent && parent->Find("A") ? " finds A" : "") + " roots " +
                    std::to_string(gameObject().GetScene()->RootCount()));
  }
};

struct DestroyPassTest : SceneTest {
  std::vector<std::string> seen;  // outlives the teardown, which destroys the rest
  std::vector<std::string> order;
};

TEST_F(DestroyPassTest, siblings_destroyed_together_are_gone_from_the_lists_for_the_later_ones) {
  GameObject& parent = Create("P");
  for (const char* name : {"A", "B", "C", "D"}) {
    Create(name, &parent.transform()).AddComponent<Witness>().seen = &seen;
  }
  GameObject& rootA = Create("RootA");  // destroyed in the same pass as the children
  GameObject& rootB = Create("RootB");
  Step();

  Destroy(parent.transform().GetChild(0)->gameObject());  // A
  Destroy(parent.transform().GetChild(2)->gameObject());  // C
  Destroy(rootA);
  Step();

  // A's destruction already counts when C looks; the parent and the other children remain.
  EXPECT_EQ(seen, (std::vector<std::string>{"A:ABCD finds A roots 3", "C:BCD roots 3"}));
  EXPECT_EQ(parent.transform().ChildCount(), 2u);
  EXPECT_EQ(parent.transform().GetChild(0)->gameObject().Name(), "B");
  EXPECT_EQ(parent.transform().GetChild(1)->gameObject().Name(), "D");
  EXPECT_EQ(parent.transform().Find("A"), nullptr);
  EXPECT_EQ(scene.RootCount(), 2u);
  EXPECT_EQ(scene.GetRootGameObjects().back(), &rootB);
}

class Counted : public Component {
 public:
  int updates = 0;
  int lateUpdates = 0;

 protected:
  void Update() override { ++updates; }
};
// Overrides through a base that overrides: both calls count.
class CountedLate final : public Counted {
 protected:
  void LateUpdate() override { ++lateUpdates; }
};
class Silent final : public Component {};

TEST_F(DestroyPassTest, frame_calls_reach_the_overriding_types_also_after_a_disable_and_enable) {
  Counted& counted = Add<Counted>();
  CountedLate& late = Add<CountedLate>();
  Add<Silent>();
  Step(2);
  late.SetEnabled(false);
  Step();
  late.SetEnabled(true);
  Step(2);
  EXPECT_EQ(counted.updates, 5);
  EXPECT_EQ(late.updates, 4);
  EXPECT_EQ(late.lateUpdates, 4);
  EXPECT_EQ(runtime.BehaviourCount(), 3u);
}

class Dies final : public Component {
 public:
  std::vector<std::string>* order = nullptr;

 protected:
  void OnDestroy() override { order->push_back(Name()); }
};

TEST_F(DestroyPassTest, timed_destroys_due_in_one_frame_run_in_request_order) {
  for (const char* name : {"Late", "Early", "Same"}) Create(name).AddComponent<Dies>().order = &order;
  Step();
  // Due 0.03, 0.01 and 0.02 s from now: the frames end at +1/60 and +2/60 s; the two due in the
  // second frame go in the order they were asked for, not by due time.
  Destroy(*runtime.GetSceneByName("Test")->GetRootGameObjects()[0], 0.03f);
  Destroy(*runtime.GetSceneByName("Test")->GetRootGameObjects()[1], 0.01f);
  Destroy(*runtime.GetSceneByName("Test")->GetRootGameObjects()[2], 0.02f);
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"Early"}));
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"Early", "Late", "Same"}));
}

}  // namespace
}  // namespace Engine::Testing
