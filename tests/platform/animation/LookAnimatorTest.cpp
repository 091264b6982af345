// The procedural head look: the lead bone faces the followed object in the late pass and gets its
// rest rotation back when the look is switched off or loses its object.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/animation/LookAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

struct LookAnimatorTest : SceneTest {
  GameObject& body = Create("Body");
  GameObject& head = Create("Head", &body.transform());
  GameObject& target = Create("Target");
  LookAnimator& look = body.AddComponent<LookAnimator>();
  const glm::quat rest = Transform::EulerToQuat({0.0f, 30.0f, 0.0f});

  LookAnimatorTest() {
    head.transform().SetLocalPosition({0.0f, 1.7f, 0.0f});
    head.transform().SetLocalRotation(rest);
    target.transform().SetPosition({4.0f, 1.7f, 0.0f});  // straight to the right of the head
  }
  void ExpectRest() const {
    EXPECT_NEAR(glm::abs(glm::dot(head.transform().LocalRotation(), rest)), 1.0f, 1e-5f);
  }
  void ExpectFacingTarget() const {
    const glm::vec3 forward = head.transform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
  }
};

TEST_F(LookAnimatorTest, the_lead_bone_faces_the_object_to_follow_every_late_pass) {
  look.SetLeadBone(&head.transform());
  look.SetObjectToFollow(&target.transform());
  Step();
  ExpectFacingTarget();
  EXPECT_TRUE(look.Looking());

  target.transform().SetPosition({0.0f, 1.7f, -4.0f});  // now behind
  Step();
  EXPECT_NEAR(head.transform().Forward().z, -1.0f, 1e-4f);
}

TEST_F(LookAnimatorTest, switching_off_or_clearing_the_object_gives_the_bone_back_its_rest_rotation) {
  look.SetLeadBone(&head.transform());
  look.SetObjectToFollow(&target.transform());
  Step();
  look.SetEnabled(false);
  ExpectRest();
  EXPECT_FALSE(look.Looking());
  Step();
  ExpectRest();  // off, it no longer turns the bone

  look.SetEnabled(true);
  Step();
  ExpectFacingTarget();
  look.SetObjectToFollow(nullptr);
  ExpectRest();

  look.SetObjectToFollow(&target.transform());
  Step();
  Engine::Destroy(target);
  Step(2);
  ExpectRest();  // the followed object is gone
}

TEST_F(LookAnimatorTest, without_a_lead_bone_the_animators_own_object_turns) {
  target.transform().SetPosition({4.0f, 0.0f, 0.0f});
  look.SetObjectToFollow(&target.transform());
  Step();
  EXPECT_EQ(&look.LeadBone(), &body.transform());
  EXPECT_NEAR(body.transform().Forward().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace Engine::Testing
