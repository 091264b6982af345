// The same scene and the same input play out to the same poses, bit for bit.
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Engine {
namespace {

// Plays one busy scene twice from nothing and demands exactly equal end poses. Play builds its own
// runtime, physics world and scene, drives the steps with input worked out from the step number
// alone, and returns the poses as values, because the tracked transforms end with that runtime.
// The test compares the two runs index by index, so the order of tracking matters: crates 0 to 11,
// then ball, sweeper and walker.
struct Pose {
  glm::vec3 position;
  glm::quat rotation;
};

// A stack of crates hit by a ball, a kinematic sweeper and a walking controller, for `steps` steps.
std::vector<Pose> Play(int steps) {
  LogCapture log;
  Runtime runtime;
  PhysicsWorld physics(runtime);
  Scene& scene = runtime.CreateScene("Run");
  std::vector<Transform*> tracked;

  GameObject& floor = GameObject::CreateInScene(scene, "Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
  for (int i = 0; i < 12; ++i) {
    GameObject& crate = GameObject::CreateInScene(scene, "Crate");
    // Centres are 1 m apart so the crates rest face on face, slightly shifted: crate 4 sits at
    // (0.1, 4.5, 0), turned by 28 degrees.
    crate.transform().SetPosition({0.1f * static_cast<float>(i % 3), 0.5f + static_cast<float>(i), 0.05f * static_cast<float>(i % 2)});
    crate.transform().SetEulerAngles({0, 7.0f * static_cast<float>(i), 0});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>().SetMass(1.0f + 0.25f * static_cast<float>(i));
    tracked.push_back(&crate.transform());
  }
  GameObject& ball = GameObject::CreateInScene(scene, "Ball");
  ball.transform().SetPosition({-6, 2, 0.2f});
  ball.AddComponent<SphereCollider>();
  Rigidbody& ballBody = ball.AddComponent<Rigidbody>();
  ballBody.SetVelocity({12, 2, 0});
  ballBody.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  tracked.push_back(&ball.transform());

  GameObject& sweeper = GameObject::CreateInScene(scene, "Sweeper");
  sweeper.AddComponent<BoxCollider>().SetSize({0.5f, 1, 6});
  Rigidbody& sweeperBody = sweeper.AddComponent<Rigidbody>();
  sweeperBody.SetIsKinematic(true);
  sweeper.transform().SetPosition({5, 0.5f, 0});
  tracked.push_back(&sweeper.transform());

  GameObject& walker = GameObject::CreateInScene(scene, "Walker");
  walker.transform().SetPosition({0, 0, -5});
  CharacterController& controller = walker.AddComponent<CharacterController>();
  controller.SetCenter({0, 1, 0});
  tracked.push_back(&walker.transform());

  for (int i = 0; i < steps; ++i) {
    // The target is absolute and derived from i, not added up: step 100 asks for x = 2, step 299
    // for x = -3.97, past where the stack stood.
    sweeperBody.MovePosition({5.0f - 0.03f * static_cast<float>(i), 0.5f, 0});
    controller.Move({0.02f, -0.1f, 0.05f});
    runtime.Step(0.02f);
  }
  std::vector<Pose> poses;
  for (Transform* t : tracked) poses.push_back({t->Position(), t->Rotation()});
  return poses;
}

TEST(PhysicsDeterminismTest, the_same_scene_played_twice_ends_in_the_same_poses) {
  const std::vector<Pose> first = Play(300);
  const std::vector<Pose> second = Play(300);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    // Exact equality, with no tolerance: a difference in the last bit already counts as a failure.
    EXPECT_EQ(first[i].position, second[i].position) << "object " << i;
    EXPECT_EQ(first[i].rotation, second[i].rotation) << "object " << i;
  }
  // Something did happen: the top crate was knocked off its stack.
  EXPECT_LT(first[11].position.y, 11.0f);
}

}  // namespace
}  // namespace Engine
