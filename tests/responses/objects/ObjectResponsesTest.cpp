// Object, physics and navigation responses: the level objects before a use, the use, and after.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/OffMeshLink.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/effects/ParticleSystem.h"
#include "responses/ResponseSceneTest.h"
#include "world/puzzles/IRestorer.h"

namespace Orvalis::Testing {
namespace {

struct ObjectsTest : ResponseSceneTest {
  // Reads the object's own flag, not whether it shows in the scene: an object under a switched-off
  // parent can be active by this measure.
  bool Active(const std::string& name) { return Find(name).ActiveSelf(); }
};

TEST_F(ObjectsTest, toggles_switch_objects_on_and_off_use_by_use) {
  // Lamp starts off and Fan starts on, so a use of the switch moves them in opposite directions.
  // Inner sits under a parent that stays off, which separates an object's own flag from being
  // active in the scene.
  LoadSceneJson(R"({"objects": [{"name": "Lamp", "id": "lamp", "active": false}, {"name": "Fan", "id": "fan"},
      {"name": "Hidden", "id": "hidden", "active": false, "children": [{"name": "Inner", "id": "inner", "active": false}]},
      {"name": "Switch", "components": [{"type": "Interactable"}, {"type": "ActiveObjectOnInteract", "objectToActive": {"ref": "lamp"}},
         {"type": "ActiveObjectsOnInteract", "objectsToActive": [{"ref": "fan"}, {"ref": "inner"}]}]},
      {"name": "Keep", "components": [{"type": "Interactable"}, {"type": "ActiveObjectOnInteract", "objectToActive": {"ref": "fan"},
         "disactiveIfActived": false}, {"type": "UnactiveObjectOnInteract", "objectToUnactive": {"ref": "lamp"}}]}]})");
  Step();
  Use("Switch");
  EXPECT_TRUE(Active("Lamp"));
  EXPECT_FALSE(Active("Fan"));
  EXPECT_TRUE(Active("Inner"));  // switched on itself, still hidden by its parent
  Use("Switch");
  EXPECT_FALSE(Active("Lamp"));
  EXPECT_TRUE(Active("Fan"));
  EXPECT_TRUE(Active("Inner"));  // not active in the scene, so switched on again
  // After this third use Lamp is on again and Fan is off, the state in which Keep has something to
  // do to both: it switches Fan on and Lamp off.
  Use("Switch");
  Use("Keep");
  EXPECT_TRUE(Active("Fan"));
  EXPECT_FALSE(Active("Lamp"));
}

TEST_F(ObjectsTest, a_switch_between_objects_happens_once_until_restored_and_plays_its_sound_each_time) {
  LoadSceneJson(R"({"objects": [{"name": "Whole", "id": "whole"}, {"name": "Broken", "id": "broken", "active": false},
      {"name": "Vase", "components": [{"type": "Interactable"}, {"type": "SwitchBetweenObjectsOnInteract",
         "objectActiveOnBegin": {"ref": "whole"}, "objectUnactiveOnBegin": {"ref": "broken"}, "soundOnInteract": "Crash"}]}]})");
  Step();
  Use("Vase");
  // The second use finds the switch already made. It changes neither object and plays nothing,
  // hence one sound after two uses.
  Use("Vase");
  EXPECT_FALSE(Active("Whole"));
  EXPECT_TRUE(Active("Broken"));
  EXPECT_EQ(audio.played.size(), 1u);
  // Restoring puts the whole vase back and also arms the response again, so the next use switches
  // once more and plays the second Crash.
  Find("Vase").GetComponent<Game::Puzzles::IRestorer>()->Restore();
  EXPECT_TRUE(Active("Whole"));
  Use("Vase");
  EXPECT_EQ(audio.played, (std::vector<std::string>{"Crash", "Crash"}));
}

TEST_F(ObjectsTest, a_move_holds_its_object_until_the_tween_ends_and_quick_added_rotations_add_up) {
  // The drawer's move names a body and holds its handle for the length of the tween. The crank
  // adds to the wheel's rotation and may be used again while it is still turning.
  LoadSceneJson(R"({"objects": [{"name": "Drawer", "id": "drawer", "components": [{"type": "Rigidbody", "isKinematic": true}]},
      {"name": "Handle", "components": [{"type": "Interactable"}, {"type": "MoveObjectOnInteract", "objectToMoveTransform": {"ref": "drawer"},
         "finalPosition": [0, 0, 1], "finalRotation": [0, 30, 0], "animDuration": 1, "rb": {"ref": "drawer"}}]},
      {"name": "Wheel", "id": "wheel"},
      {"name": "Crank", "components": [{"type": "Interactable"}, {"type": "AddRotationToObjectOnInteract", "objectToMoveTransform": {"ref": "wheel"},
         "addRotation": [0, 90, 0], "animDuration": 1}]}]})");
  Step();
  Use("Handle");
  // The body was authored kinematic, and the move has already released it while the tween has just
  // begun.
  EXPECT_FALSE(Find("Drawer").GetComponent<Engine::Rigidbody>()->IsKinematic());
  StepSeconds(0.5);
  // Use answers whether the interaction was accepted. Half a second into a one-second tween the
  // handle still refuses; after 0.6 seconds more the tween is over and a use is taken again.
  EXPECT_FALSE(Use("Handle"));
  StepSeconds(0.6);
  EXPECT_NEAR(Find("Drawer").transform().LocalPosition().z, 1.0f, 1e-4f);
  EXPECT_NEAR(Find("Drawer").transform().LocalEulerAngles().y, 30.0f, 0.01f);
  EXPECT_TRUE(Use("Handle"));
  Use("Crank");
  StepSeconds(0.2);
  // Accepted 0.2 seconds into the first turn. The second 90 degrees must be added to the first
  // turn's goal, giving 180; adding them to the angle reached so far would leave the wheel short.
  EXPECT_TRUE(Use("Crank"));
  StepSeconds(1.2);
  // Compared by direction and not by angles, because a half turn can be written as Euler angles in
  // more than one way. Forward starts at z = 1 and ends at z = -1.
  const glm::vec3 forward = Find("Wheel").transform().Forward();
  EXPECT_NEAR(forward.z, -1.0f, 1e-3f);  // turned by 180 degrees
}

TEST_F(ObjectsTest, a_shake_holds_its_object_until_it_settles_and_physics_wake_the_named_or_own_body) {
  // The three physics cases are a body named in the response (Lid), none named but one on the same
  // object (Crate), and none in either place (Bare). Both bodies start kinematic, so waking them
  // shows as IsKinematic turning false.
  LoadSceneJson(R"({"objects": [{"name": "Sign", "id": "sign", "rotation": [0, 10, 0]},
      {"name": "Knocker", "components": [{"type": "Interactable"}, {"type": "DoShakeRotationOnInteract",
         "transformToShake": {"ref": "sign"}, "strength": [20, 0, 20]}]},
      {"name": "Lid", "id": "lid", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]},
      {"name": "Latch", "components": [{"type": "Interactable"}, {"type": "EnablePhysicsOnInteract", "rb": {"ref": "lid"}}]},
      {"name": "Crate", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true},
         {"type": "Interactable"}, {"type": "EnablePhysicsOnInteract"}]},
      {"name": "Bare", "components": [{"type": "Interactable"}, {"type": "EnablePhysicsOnInteract"}]}]})");
  Step();
  Use("Knocker");
  StepSeconds(0.5);
  EXPECT_FALSE(Use("Knocker"));  // the one-second shake still holds it
  StepSeconds(0.6);
  // The sign was authored turned by 10 degrees, so a shake that ended at zero rotation would be
  // noticed.
  EXPECT_NEAR(Find("Sign").transform().EulerAngles().y, 10.0f, 0.01f);  // settled where it was
  EXPECT_TRUE(Use("Knocker"));
  Use("Latch");
  Use("Crate");
  EXPECT_TRUE(Use("Bare"));  // no body anywhere: nothing to wake
  EXPECT_FALSE(On<Engine::Rigidbody>("Lid").IsKinematic());
  EXPECT_FALSE(On<Engine::Rigidbody>("Crate").IsKinematic());
}

TEST_F(ObjectsTest, a_tween_replays_from_its_start_without_its_delay_and_the_colour_response_changes_nothing) {
  // The tween is authored with a delay of 5 seconds and autoPlay off. The response has to start it
  // and skip the delay, or nothing would have moved within the times stepped below.
  LoadSceneJson(R"({"objects": [{"name": "Panel", "id": "panel", "components": [{"type": "MeshRenderer"}]},
      {"name": "Hatch", "components": [{"type": "Interactable"}, {"type": "PlayTweensOnInteract"},
         {"type": "TweenAnimation", "animationType": "LocalMove", "endValueV3": [0, 2, 0], "duration": 1, "delay": 5,
          "easeType": "Linear", "autoPlay": false},
         {"type": "AddColorToMaterialOnInteract", "addColorRenderer": {"ref": "panel"}, "addColor": [1, 0, 0, 1]}]}]})");
  Step();
  auto& panel = On<Engine::MeshRenderer>("Panel");
  panel.SetSharedMaterial(Engine::Material::Create("Paint"));
  // Blue, unlike the red named in the colour response, so the last check would notice if a use of
  // the hatch coloured the panel.
  panel.SharedMaterials()[0]->SetColor(Engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(Find("Hatch").transform().LocalPosition().y, 0.0f);  // authored paused
  Use("Hatch");
  // 1.1 seconds cover the duration of 1 but not the delay of 5, so reaching y = 2 means the delay
  // was left out.
  StepSeconds(1.1);
  EXPECT_NEAR(Find("Hatch").transform().LocalPosition().y, 2.0f, 1e-4f);
  Use("Hatch");
  // The tween is linear, so half of its second gives half of 2, which is 1. The tolerance of 0.05
  // leaves room for a frame more or less: at 60 frames a second one frame moves 0.033.
  StepSeconds(0.5);
  EXPECT_NEAR(Find("Hatch").transform().LocalPosition().y, 1.0f, 0.05f);  // from the start again
  EXPECT_EQ(panel.SharedMaterials()[0]->Color(), Engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
}

TEST_F(ObjectsTest, a_push_follows_the_custom_force_and_breaking_pushes_its_pieces_once) {
  // Gravity is off for both bodies, so the velocities measured come from the pushes. Both also
  // start kinematic and have to be released before a push can move them.
  LoadSceneJson(R"({"objects": [
      {"name": "Box", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
         {"type": "Interactable"}, {"type": "AddForceOnInteract", "useCustomForce": true, "customForce": [0, 0, 10], "forceMultiplier": 2}]},
      {"name": "Piece", "id": "piece", "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
      {"name": "Parts", "id": "parts", "active": false},
      {"name": "Statue", "components": [{"type": "Interactable"}, {"type": "BreakObjectOnInteract", "piecesParent": {"ref": "parts"},
         "pieces": [{"ref": "piece"}], "forceToApply": [1, 0, 0]}]}]})");
  Step();
  Use("Box");
  Use("Statue");
  // The second use must not push again: the piece's impulse is expected to be 1, the length of
  // forceToApply, where two pushes would give 2.
  Use("Statue");
  // A push shows in the velocity after a physics step, so a further frame is run before reading.
  Step();
  auto* box = Find("Box").GetComponent<Engine::Rigidbody>();
  auto* piece = Find("Piece").GetComponent<Engine::Rigidbody>();
  EXPECT_FALSE(box->IsKinematic());
  // Velocity times mass gives the impulse whatever the mass is. The custom force of 10 along z
  // lends its direction alone: its unit vector times the multiplier 2 gives 2, not 20.
  EXPECT_NEAR(box->Velocity().z * box->Mass(), 2.0f, 1e-3f);
  EXPECT_NEAR(piece->Velocity().x * piece->Mass(), 1.0f, 1e-3f);
  EXPECT_TRUE(Active("Parts"));
}

TEST_F(ObjectsTest, colliders_obstacles_and_links_follow_their_uses) {
  // Lever and Reset work on the same wall and gap, so the second object's responses undo or end
  // what the first one's did.
  LoadSceneJson(R"({"objects": [{"name": "Wall", "id": "wall", "components": [{"type": "BoxCollider"}]},
      {"name": "Gap", "id": "gap", "components": [{"type": "NavMeshObstacle"}]},
      {"name": "Bridge", "id": "bridge", "components": [{"type": "OffMeshLink", "area": 0}]},
      {"name": "Lever", "components": [{"type": "Interactable"}, {"type": "DisableColliderOnInteract", "collider": {"ref": "wall"}},
         {"type": "CarveObjectOnInteract", "obstacle": {"ref": "gap"}, "doCarve": true},
         {"type": "ActivateNavMeshLinkOnInteract", "navmeshLink": {"ref": "bridge"}, "areaValue": 0}]},
      {"name": "Reset", "components": [{"type": "Interactable"}, {"type": "EnableColliderOnInteract", "collider": {"ref": "wall"}},
         {"type": "DisableNavmeshObstacleOnInteract", "obstacle": {"ref": "gap"}}]}]})");
  Step();
  auto& link = On<Engine::OffMeshLink>("Bridge");
  Use("Lever");
  EXPECT_FALSE(On<Engine::BoxCollider>("Wall").Enabled());
  EXPECT_TRUE(On<Engine::NavMeshObstacle>("Gap").Carving());
  // The link alternates between uses. With areaValue 0 the first use leaves area 1, and the second
  // brings it back to 0.
  EXPECT_EQ(link.Area(), 1);
  Use("Lever");
  EXPECT_EQ(link.Area(), 0);
  Use("Reset");
  EXPECT_TRUE(On<Engine::BoxCollider>("Wall").Enabled());
  // Reset switches the whole obstacle component off, which is more than ending its carving.
  EXPECT_FALSE(On<Engine::NavMeshObstacle>("Gap").Enabled());
}

TEST_F(ObjectsTest, a_use_clears_the_static_flag_of_its_own_object_only) {
  // Frame is static too and is not used; it is there to show that the flag is cleared on the used
  // object and nowhere else.
  LoadSceneJson(R"({"objects": [{"name": "Shutter", "isStatic": true, "components": [{"type": "Interactable"}, {"type": "SetNotStaticOnInteract"}]},
      {"name": "Frame", "isStatic": true}]})");
  Step();
  Use("Shutter");
  EXPECT_FALSE(Find("Shutter").IsStatic());
  EXPECT_TRUE(Find("Frame").IsStatic());
}

TEST_F(ObjectsTest, a_child_is_let_go_where_it_stands_and_particles_start_once) {
  // The particle system sits on the child, and the response names no target, so it has to be found
  // from the shelf downwards. The playing response stands before the detaching one, while Book is
  // still a child.
  LoadSceneJson(R"({"objects": [{"name": "Shelf", "position": [1, 0, 0], "components": [{"type": "Interactable"}, {"type": "PlayParticleSystemOnInteract"},
      {"type": "DetachChildOnInteract"}],
      "children": [{"name": "Book", "position": [0, 1, 0], "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]}]})");
  Step();
  Use("Shelf");
  EXPECT_EQ(Find("Book").transform().Parent(), nullptr);
  // Book's local (0, 1, 0) under a shelf at (1, 0, 0) is (1, 1, 0) in the world, and it must keep
  // that place once it has no parent.
  EXPECT_EQ(Find("Book").transform().Position(), glm::vec3(1.0f, 1.0f, 0.0f));
  EXPECT_TRUE(On<Engine::ParticleSystem>("Book").IsPlaying());
}

TEST_F(ObjectsTest, the_animator_flag_is_false_when_first_shown_true_after_a_use_and_still_true_after_switching_off_and_on) {
  LoadSceneJson(R"({"objects": [{"name": "Chest", "id": "chest", "components": [{"type": "Animator"}, {"type": "Interactable"},
      {"type": "AnimatorParameterOnInteract", "animator": {"ref": "chest"}, "parameterName": "Open"}]}]})");
  auto& animator = On<Engine::Animator>("Chest");
  Engine::AnimatorControllerLayer base;
  base.name = "Base";
  // The controller is given before the first Step, so the parameter exists when the response first
  // runs. Its default is true, so reading false below means that the response has written the flag
  // itself.
  animator.SetRuntimeAnimatorController(
      Engine::AnimatorController::Make({{"Open", Engine::AnimatorControllerParameterType::Bool, 0.0f, 0, true}}, {base}));
  Step();
  // Switching off and on before the use must leave the flag false. The same round after the use
  // must leave it true, so the response has to remember that it was used and not fall back to its
  // first value.
  Find("Chest").SetActive(false);
  Find("Chest").SetActive(true);
  EXPECT_FALSE(animator.GetBool("Open"));
  Use("Chest");
  EXPECT_TRUE(animator.GetBool("Open"));
  Find("Chest").SetActive(false);
  Find("Chest").SetActive(true);
  EXPECT_TRUE(animator.GetBool("Open"));
}

}  // namespace
}  // namespace Orvalis::Testing
