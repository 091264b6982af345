// Resetting objects: a Resetable reaches every reset component of its object and children.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InteractionSceneTest.h"
#include "core/utils/TimeAdapter.h"
#include "flow/noise/DoNoiseOnTriggerEnter.h"
#include "interaction/IInteractWithTime.h"
#include "interaction/Interactable.h"
#include "interaction/kinds/InteractableHoldTime.h"
#include "interaction/resetables/Resetable.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweener.h"
#include "support/TempFolder.h"

namespace Orvalis::Testing {
namespace {

using Game::Interaction::Resetables::Resetable;

// The loader is pointed at a temporary folder that holds a single material file, so scene JSON can
// name materials/Wood.json and get a material. The tests share one course: load a scene, run a
// frame, disturb the state, call Reset on the Resetable, then compare with what the JSON said.
struct ResetsTest : InteractionSceneTest {
  Engine::Testing::TempFolder folder;
  ResetsTest() {
    loader = Engine::LevelLoader(folder.Path());
    // The directory has to exist before the next line, because an ofstream does not create missing
    // directories and would fail without a word.
    std::filesystem::create_directories(folder / "materials");
    std::ofstream(folder / "materials/Wood.json") << R"({"type": "Material", "color": "#804000FF"})";
  }
};

TEST_F(ResetsTest, an_item_gets_back_its_place_material_flags_and_inactive_childrens_parts) {
  // Both Shard and Piece start inactive. The component that switches Piece on sits on Shard, so
  // Piece can become active only if the search for reset components goes through inactive children
  // as well.
  LoadSceneJson(R"({"objects": [{"name": "Vase", "position": [1, 0, 2], "components": [
      {"type": "Resetable"}, {"type": "BoxCollider"}, {"type": "MeshRenderer", "sharedMaterials": ["materials/Wood.json"]},
      {"type": "Interactable"}, {"type": "SetPositionAndRotationOnReset", "localTransform": false},
      {"type": "SetDefaultMaterialOnReset"}, {"type": "EnableInteractableOnReset"}, {"type": "EnableColliderOnReset"},
      {"type": "DoNoiseOnTriggerEnter", "doOnce": true}, {"type": "DoneSettableOnReset"}],
    "children": [{"name": "Shard", "active": false, "components": [
      {"type": "EnableOrDisableObjectOnReset", "objectToEnableOrDisable": {"path": "Vase/Shard/Piece"}, "enableObject": true}],
      "children": [{"name": "Piece", "active": false}]}]}]})");
  Step();
  Engine::GameObject& vase = Find("Vase");
  auto& renderer = On<Engine::MeshRenderer>("Vase");
  auto wood = renderer.SharedMaterial();
  // Without this check a material that failed to load would be null both here and after the reset,
  // and the later comparison would pass while proving nothing.
  ASSERT_NE(wood, nullptr);
  renderer.SetSharedMaterial(nullptr);
  vase.GetComponent<Engine::Collider>()->SetEnabled(false);
  auto& noiseTrigger = On<Game::Audio::DoNoiseOnTriggerEnter>("Vase");
  noiseTrigger.SetDone(true);
  // The move takes 2 seconds and the reset comes after 0.5, so 1.5 seconds of it are still to run
  // when the vase is put back.
  Engine::DOMove(vase.transform(), {9.0f, 0.0f, 9.0f}, 2.0f);
  StepSeconds(0.5);

  On<Resetable>("Vase").Reset();
  EXPECT_EQ(vase.transform().Position(), glm::vec3(1.0f, 0.0f, 2.0f));
  StepSeconds(0.5);  // the move was killed, not just overtaken
  EXPECT_EQ(vase.transform().Position(), glm::vec3(1.0f, 0.0f, 2.0f));
  EXPECT_EQ(renderer.SharedMaterial(), wood);
  EXPECT_FALSE(On<Game::Interaction::Interactable>("Vase").Enabled());  // the default disables it
  EXPECT_TRUE(vase.GetComponent<Engine::Collider>()->Enabled());
  EXPECT_FALSE(noiseTrigger.Done());
  EXPECT_TRUE(Find("Piece").ActiveSelf());  // reached through an inactive child
}

TEST_F(ResetsTest, a_hold_to_use_object_gets_back_its_progress_bar_and_is_usable_again) {
  Utils::TimeAdapter& clock = Add<Utils::TimeAdapter>();
  // Bound before the scene is loaded, so the clock is there when the loaded components are given
  // their services.
  services.Bind<Utils::ITimeAdapter>().FromInstance(clock);
  LoadSceneJson(R"({"objects": [{"name": "Bar", "id": "bar", "position": [0, 1, 0]},
      {"name": "End", "id": "end", "position": [2, 1, 0]},
      {"name": "Lever", "components": [{"type": "Resetable"},
        {"type": "InteractableHoldTime", "holdingTime": 1, "disableOnInteract": true},
        {"type": "ProgressBarOnHoldTimeInteraction", "progressBarTransform": {"ref": "bar"}, "endProgressBarTransform": {"ref": "end"}},
        {"type": "ProgressOnHoldTimeInteractionOnReset"},
        {"type": "EnableInteractableOnReset", "enabledInteractableOnReset": true}]}]})");
  Step();
  auto& lever = On<Game::Interaction::InteractableHoldTime>("Lever");
  lever.Interact({}).Forget();
  // The hold needs 1 second; the extra tenth leaves a few frames of margin for it to complete and
  // for disableOnInteract to take effect.
  StepSeconds(1.1);
  ASSERT_FALSE(lever.Enabled());
  // The bar is moved to End's position by hand, so the last check does not depend on where the
  // hold itself left it.
  Find("Bar").transform().SetPosition({2.0f, 1.0f, 0.0f});
  On<Resetable>("Lever").Reset();
  EXPECT_TRUE(lever.Enabled());
  EXPECT_EQ(Find("Bar").transform().Position(), glm::vec3(0.0f, 1.0f, 0.0f));
}

// A timed interaction that counts the times it is put back to its start.
class TimedLock final : public Engine::Component, public Game::Interaction::IInteractWithTime {
 public:
  static void Reflect(Engine::TypeBuilder<TimedLock>&) {}
  int resets = 0;
  // Counting, rather than setting a flag, lets a test tell two resets from one.
  void OnReset() override { ++resets; }
  void ModifyInteractionTime(float) override {}
};
BRASK_REGISTER_COMPONENT(TimedLock);

TEST_F(ResetsTest, a_timed_interaction_is_put_back_at_each_reset_and_an_object_without_one_is_left_alone) {
  // In Box the lock and the reset component share an object. In Safe the lock is on the parent and
  // the reset component on the child, which shows that the lookup does not climb to the parent.
  LoadSceneJson(R"({"objects": [{"name": "Safe", "components": [{"type": "Resetable"}, {"type": "TimedLock"}],
      "children": [{"name": "Dial", "components": [{"type": "InteractWithTimeOnReset"}]}]},
    {"name": "Box", "components": [{"type": "Resetable"}, {"type": "TimedLock"}, {"type": "InteractWithTimeOnReset"}]}]})");
  Step();
  On<Resetable>("Box").Reset();
  On<Resetable>("Box").Reset();
  On<Resetable>("Safe").Reset();
  EXPECT_EQ(On<TimedLock>("Box").resets, 2);
  EXPECT_EQ(On<TimedLock>("Safe").resets, 0);  // the dial's object has no timed interaction of its own
}

TEST_F(ResetsTest, a_material_reset_without_a_renderer_does_nothing) {
  LoadSceneJson(R"({"objects": [{"name": "Box", "components": [{"type": "Resetable"}, {"type": "SetDefaultMaterialOnReset"}]}]})");
  Step();
  On<Resetable>("Box").Reset();
  // Leaving out the first letter makes the search match both "Error" and "error".
  EXPECT_EQ(log.Text().find("rror"), std::string::npos) << log.Text();
}

}  // namespace
}  // namespace Orvalis::Testing
