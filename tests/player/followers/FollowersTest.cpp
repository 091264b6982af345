// The camera's followers: smooth following of the mount point, attaching to other transforms,
// looking at a transform, and copying a ragdoll bone in the physics step.
#include <gtest/gtest.h>

#include "platform/StandardSystems.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/followers/FollowRagdoll.h"
#include "player/followers/FollowTransformSmooth.h"
#include "player/followers/LookAtTransform.h"
#include "support/SceneTest.h"

namespace Orvalis::Testing {
namespace {

using Game::Environment::FollowRagdoll;
using Game::Environment::FollowTransformSmooth;
using Game::Environment::LookAtTransform;

// The members build on each other in declaration order: the systems join the runtime before the
// scene loads, and the follower is looked up once the scene exists. Moving one above another
// breaks the setup.
struct FollowersTest : Engine::Testing::SceneTest {
  Engine::StandardSystems systems{runtime};
  Engine::Scene& level = LoadSceneJson(R"({"objects": [
    {"name": "Mount", "id": "mount", "position": [0, 1, 0]},
    {"name": "Other", "id": "other", "position": [4, 1, 0], "rotation": [0, 90, 0]},
    {"name": "Follower", "components": [{"type": "FollowTransformSmooth", "transformToFollow": {"ref": "mount"}}]}]})");
  // Searches root objects only. It throws on a wrong name, so a typo fails with an exception and
  // not through a bad reference.
  Engine::Transform& Named(std::string_view name) {
    for (Engine::GameObject* root : level.GetRootGameObjects())
      if (root->Name() == name) return root->transform();
    throw std::runtime_error("missing");
  }
  FollowTransformSmooth& follower = *Named("Follower").GetComponent<FollowTransformSmooth>();
  float Distance(glm::vec3 to) { return glm::distance(follower.transform().Position(), to); }
};

TEST_F(FollowersTest, glides_onto_the_mount_point_and_follows_it) {
  Step();
  const float first = Distance({0, 1, 0});
  // The follower starts about one unit below the mount, so a snap would leave a distance of nearly
  // 0 after this first frame.
  EXPECT_GT(first, 0.05f) << "smoothed, not snapped";
  StepSeconds(1.0);
  EXPECT_LT(Distance({0, 1, 0}), 1e-3f);
  follower.SetTransformToFollowPosition({0, 2, 0});
  StepSeconds(1.0);
  EXPECT_LT(Distance({0, 2, 0}), 1e-3f);
}

TEST_F(FollowersTest, attached_it_sits_on_the_target_plus_the_offset_and_turns_with_it) {
  Step();
  auto attach = follower.AttachToTransform(&Named("Other"), {0, 0.2f, 0}, 0.2f, {});
  // Attached() turns true only when the timed move has ended, not when it is requested.
  EXPECT_FALSE(follower.Attached());
  ASSERT_TRUE(StepUntil([&] { return attach.IsCompleted(); }, 30));
  EXPECT_TRUE(follower.Attached());
  Step();
  EXPECT_NEAR(Distance({4, 1.2f, 0}), 0.0f, 1e-4f) << "within 0.3 of the target it lands every frame";
  StepSeconds(1.0);
  EXPECT_NEAR(follower.transform().EulerAngles().y, 90.0f, 0.5f);
  // A shift of 0.2 is inside the 0.3 range, so a single frame closes it completely. The next move,
  // 3.8 units, is outside and must leave a visible gap after one frame.
  Named("Other").SetPosition({4.2f, 1, 0});
  Step();
  EXPECT_NEAR(Distance({4.2f, 1.2f, 0}), 0.0f, 1e-4f);
  Named("Other").SetPosition({8, 1, 0});
  Step();
  EXPECT_GT(Distance({8, 1.2f, 0}), 0.5f) << "farther away it glides";
  // The default target moved while attached elsewhere: nothing visible until detached.
  follower.SetTransformToFollowPosition({0, 3, 0});
  StepSeconds(1.0);
  EXPECT_LT(Distance({8, 1.2f, 0}), 1e-3f);
  // Detaching returns the follower to its default target, at the height set while it was attached
  // elsewhere.
  follower.Disattach();
  EXPECT_FALSE(follower.Attached());
  StepSeconds(1.0);
  EXPECT_LT(Distance({0, 3, 0}), 1e-3f);
}

TEST_F(FollowersTest, following_without_attaching_ends_on_the_offset_then_settles_on_the_target) {
  Step();
  // The offset shapes only the timed move. It ends near (4, 1.5, 0), and ordinary smoothing then
  // draws the follower down to the target itself at (4, 1, 0).
  auto follow = follower.SetTransformToFollow(&Named("Other"), {0, 0.5f, 0}, 0.2f, {});
  ASSERT_TRUE(StepUntil([&] { return follow.IsCompleted(); }, 30));
  EXPECT_FALSE(follower.Attached());
  EXPECT_NEAR(Distance({4, 1.5f, 0}), 0.0f, 0.1f) << "the smoothing pulls toward the target meanwhile";
  StepSeconds(1.0);
  EXPECT_LT(Distance({4, 1, 0}), 1e-3f);
}

TEST_F(FollowersTest, a_detach_during_an_attach_still_ends_attached_and_a_cancelled_one_too) {
  Step();
  auto attach = follower.AttachToTransformAndCopy(&Named("Other"), {}, 0.5f, {});
  Step(5);
  // About 5 of the move's 30 frames have passed. The detach does not stop the running attach,
  // which sets the attached state when it finishes.
  follower.Disattach();
  ASSERT_TRUE(StepUntil([&] { return attach.IsCompleted(); }, 60));
  EXPECT_TRUE(follower.Attached());
  EXPECT_NEAR(follower.transform().EulerAngles().y, 90.0f, 0.1f) << "the copy turned with the move";

  follower.Disattach();
  Engine::CancellationTokenSource source;
  auto cut = follower.AttachToTransform(&Named("Other"), {}, 1.0f, source.Token());
  Step(5);
  // Cancelling cuts the one-second move short after a few frames, and the task completes by the
  // next one. The follower still counts as attached, so a caller that wants it free must call
  // Disattach.
  source.Cancel();
  Step();
  ASSERT_TRUE(cut.IsCompleted());
  EXPECT_TRUE(follower.Attached());
}

TEST_F(FollowersTest, a_jump_puts_it_on_the_target_facing_its_way_at_once) {
  follower.SetTransformToFollow(&Named("Other"), {}, 0.0f, {}).Forget();
  // No frame is stepped in this test, so the jump has to write both position and rotation during
  // the call.
  follower.JumpToTarget();
  EXPECT_NEAR(Distance({4, 1, 0}), 0.0f, 1e-5f);
  EXPECT_NEAR(follower.transform().EulerAngles().y, 90.0f, 0.01f);
}

TEST_F(FollowersTest, look_at_turns_toward_its_target_and_the_ragdoll_follower_copies_the_bone) {
  auto& look = Named("Follower").gameObject().AddComponent<LookAtTransform>();
  // Only one follower may drive the transform at a time. Switched off before the first frame, the
  // smooth one leaves the object at the origin, which makes (4, 1, 0) the expected viewing
  // direction.
  follower.SetEnabled(false);
  look.SetTransformToFollow(&Named("Other"));
  Step();
  EXPECT_NEAR(glm::distance(follower.transform().Forward(), glm::normalize(glm::vec3(4, 1, 0))), 0.0f, 1e-4f);

  look.SetEnabled(false);
  auto& ragdoll = Named("Follower").gameObject().AddComponent<FollowRagdoll>();
  ragdoll.SetTransformToFollow(&Named("Other"));
  // StartCamera aligns the rotation immediately, while the position is checked only after physics
  // steps have run.
  ragdoll.StartCamera();
  EXPECT_NEAR(follower.transform().EulerAngles().y, 90.0f, 0.01f) << "turned to the bone at once";
  StepSeconds(0.2);
  EXPECT_NEAR(Distance({4, 1, 0}), 0.0f, 1e-4f);
  Named("Other").SetPositionAndRotation({1, 0, 1}, Engine::Transform::EulerToQuat({0, 180, 0}));
  // A frame as long as the fixed delta makes a physics step due, and that is where the bone's pose
  // is copied.
  runtime.Step(runtime.Clock().fixedDeltaTime);
  EXPECT_NEAR(Distance({1, 0, 1}), 0.0f, 1e-4f);
  EXPECT_NEAR(follower.transform().EulerAngles().y, 180.0f, 0.01f);
}

}  // namespace
}  // namespace Orvalis::Testing
