/*
 * Checks what a Ref says when it is dereferenced while it reads as null. Three causes are told
 * apart by their messages: the target was destroyed, the Ref was never set, or the target has no
 * shared_ptr owner. A Ref loaded from scene JSON also names its component and field.
 */
#include <stdexcept>
#include <string>

#include "platform/level/LevelTestTypes.h"
#include "platform/core/Ref.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

class RefTest : public SceneTest {};

std::string WhatDereferenceThrows(const Ref<ProbeTarget>& ref) {
  try {
    // The value is not used; reading it is what forces the dereference. If nothing is thrown, the
    // function returns "nothing", which matches none of the expected messages.
    static_cast<void>(ref->value);
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "nothing";
}

TEST_F(RefTest, dereferencing_an_authored_ref_whose_target_died_names_the_field) {
  LoadSceneJson(R"({"objects": [
    {"name": "Eyes", "components": [{"type": "ProbeTarget"}]},
    {"name": "Sink", "components": [{"type": "KitchenSink", "targetRef": {"path": "Eyes"}}]}]})");
  auto* sink = runtime.FindObjectOfType<KitchenSink>();
  ASSERT_NE(sink, nullptr);
  ASSERT_TRUE(sink->targetRef);
  // Destroys the target at once, so the Ref held by the sink is stale by the next line.
  DestroyImmediate(sink->targetRef->gameObject());
  EXPECT_FALSE(sink->targetRef);
  EXPECT_EQ(WhatDereferenceThrows(sink->targetRef),
            "Ref<Engine::Testing::ProbeTarget> 'KitchenSink.targetRef' was dereferenced after its target was destroyed");
}

TEST_F(RefTest, dereferencing_a_ref_that_reads_as_null_says_why) {
  Ref<ProbeTarget> none;
  EXPECT_EQ(WhatDereferenceThrows(none), "Ref<Engine::Testing::ProbeTarget> was dereferenced but is not set");

  ProbeTarget unowned;  // no shared_ptr owns it: it reads as null from the start
  Ref<ProbeTarget> toUnowned(unowned);
  EXPECT_FALSE(toUnowned);
  // WasSet stays true although the Ref tests as false, and that separates this case from a Ref
  // that was never given a target.
  EXPECT_TRUE(toUnowned.WasSet());
  EXPECT_EQ(WhatDereferenceThrows(toUnowned),
            "Ref<Engine::Testing::ProbeTarget> was dereferenced, but its target is owned by no shared_ptr, so it "
            "reads as null");
}

}  // namespace
}  // namespace Engine::Testing
