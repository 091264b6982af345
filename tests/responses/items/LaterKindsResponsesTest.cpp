// Responses that act on the later item kinds: fills, replaceable looks, spawned items and the
// double door's automatic closing.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "interaction/items/Fillable.h"
#include "interaction/items/IAppearItemSource.h"
#include "interaction/items/IGrabbable.h"
#include "interaction/items/IItemsFacade.h"
#include "interaction/items/Replaceables.h"
#include "interaction/kinds/InteractableDoubleDoorBasic.h"
#include "platform/level/LevelLoader.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "responses/ResponseSceneTest.h"

namespace Orvalis::Testing {
namespace {

TEST_F(ResponseSceneTest, a_fill_colours_the_renderer_own_material_with_the_fill_entry_colour) {
  // Two fill entries with different colours, so that the response has to pick the entry by the
  // name given to Fill: Wine, the second entry, gives red and Water gives blue.
  LoadSceneJson(R"({"objects": [{"name": "Liquid", "id": "liquid", "components": [{"type": "MeshRenderer"}]},
      {"name": "Flask", "components": [{"type": "Fillable", "fillEvents": [{"item": "Water", "fillEventName": "Water", "color": [0, 0, 1, 1]},
          {"item": "Wine", "fillEventName": "Wine", "color": [1, 0, 0, 1]}]},
         {"type": "AddColorToMaterialOnFill", "addColorRenderer": {"ref": "liquid"}}]}]})");
  Step();
  auto& renderer = On<Engine::MeshRenderer>("Liquid");
  // Kept in a local to compare against later: after the first fill the renderer must hold another
  // material than this one.
  auto shared = Engine::Material::Create("Glass");
  renderer.SetSharedMaterial(shared);
  On<Game::Interaction::Fillable>("Flask").Fill("Wine");
  EXPECT_EQ(renderer.SharedMaterial()->Color(), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_NE(renderer.SharedMaterial(), shared);  // the shared material keeps its colour
  On<Game::Interaction::Fillable>("Flask").Fill("Water");
  EXPECT_EQ(renderer.SharedMaterial()->Color(), Engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
  On<Game::Interaction::Fillable>("Flask").Fill("Oil");  // not a fill of this flask
  EXPECT_EQ(renderer.SharedMaterial()->Color(), Engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
}

// The items service's reserve holding one flask for the item "Lamp"; it writes down each request.
class Reserve final : public Game::Scene::Spawn::IItemsFacade {
 public:
  // Not owned; it points at a scene object. It has to be set before a request for "Lamp" with
  // activated true comes in, since GetGameplayItem calls SetActive through it.
  Engine::GameObject* flask = nullptr;
  std::vector<std::string> asked;
  void OnStartGame() override {}
  Scriptables::Items::IItemData* GetItem(const std::string&) const override { return nullptr; }
  // Writes the request down before looking at the name, so that requests for other items are
  // recorded too, although they get null. The flask is switched on when asked for with activated;
  // otherwise it is handed out in its present state.
  Engine::GameObject* GetGameplayItem(const std::string& name, bool activated, bool includeActive) override {
    asked.push_back(fmt::format("{} {} {}", name, activated, includeActive));
    if (name != "Lamp") return nullptr;
    if (activated) flask->SetActive(true);
    return flask;
  }
};

TEST_F(ResponseSceneTest, the_reserve_copy_of_an_item_colours_a_renderer_with_its_liquid_at_a_fill_and_its_start_colour_when_emptied) {
  Reserve reserve;
  // Bound before the scene is loaded, so that the responses on the shelf find this reserve when
  // they look for the items service.
  services.Bind<Game::Scene::Spawn::IItemsFacade>().FromInstance(reserve);
  // The shelf's responses name their item by a relative asset path, items/Lamp.json, so the loader
  // is opened on the fixtures folder before the scene is loaded.
  loader = Engine::LevelLoader::Open(std::string(BRASK_SOURCE_DIR) + "/tests/fixtures/responses");
  LoadSceneJson(R"({"objects": [{"name": "Liquid", "id": "liquid", "components": [{"type": "MeshRenderer"}]},
      {"name": "Flask", "active": false, "components": [{"type": "Fillable", "startColor": [0.5, 0.5, 0.5, 1], "liquidRenderer": {"ref": "liquid"},
          "fillEvents": [{"item": "Wine", "fillEventName": "Wine"}]}]},
      {"name": "Glass", "id": "glass", "components": [{"type": "MeshRenderer"}]},
      {"name": "Shelf", "components": [{"type": "AddColorToMaterialOnFillAsset", "addColorRenderer": {"ref": "glass"}, "fillableAsset": "items/Lamp.json"},
         {"type": "ChangeColorToMaterialOnUnFillAsset", "changeColorRenderer": {"ref": "glass"}, "fillableAsset": "items/Lamp.json"}]}]})");
  // Has to come before Step, during which the responses ask for their copy; the flask exists once
  // the scene is loaded.
  reserve.flask = &Find("Flask");
  auto shared = Engine::Material::Create("Glass");
  On<Engine::MeshRenderer>("Glass").SetSharedMaterial(shared);
  On<Engine::MeshRenderer>("Liquid").SetSharedMaterial(Engine::Material::Create("Wine"));
  // The Wine entry has no colour of its own here. This colour on the liquid's renderer is the one
  // the glass is expected to show after the fill.
  On<Engine::MeshRenderer>("Liquid").SharedMaterial()->SetColor(Engine::Color(0.6f, 0.0f, 0.1f, 1.0f));
  Step();
  // One request per response, in component order. The words are name, activated and includeActive:
  // the fill watcher asks without activating, the emptying watcher asks with it.
  EXPECT_EQ(reserve.asked, (std::vector<std::string>{"Lamp false false", "Lamp true false"}));
  EXPECT_TRUE(Find("Flask").ActiveSelf());  // the emptying watcher took the copy out of the reserve
  auto& flask = On<Game::Interaction::Fillable>("Flask");
  flask.Fill("Wine");
  auto& glass = On<Engine::MeshRenderer>("Glass");
  EXPECT_EQ(glass.SharedMaterial()->Color(), Engine::Color(0.6f, 0.0f, 0.1f, 1.0f));
  EXPECT_NE(glass.SharedMaterial(), shared);
  EXPECT_TRUE(log.Contains("On FIll Shelf"));
  // Emptying takes the colour from the flask's startColor, 0.5 grey, and not the colour the glass
  // had before it was filled.
  flask.UnFill();
  EXPECT_EQ(glass.SharedMaterial()->Color(), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

// Stands in for a replaceable look and counts the calls to Replace, so the test needs no meshes.
// Restore does nothing, as no restoring is tested here.
class CountedReplaceable final : public Engine::Component, public Game::Items::IReplaceable {
 public:
  static void Reflect(Engine::TypeBuilder<CountedReplaceable>&) {}
  int replaced = 0;
  void Replace() override { ++replaced; }
  void Restore() override {}
};
// Makes the type known by name, which lets the scene text below create it as a component.
BRASK_REGISTER_COMPONENT(CountedReplaceable);

TEST_F(ResponseSceneTest, replaceable_looks_swap_on_a_use_and_on_an_event_and_a_plain_target_is_left_alone) {
  // Poster can be replaced, Plain carries no replaceable, and the brush's third response has no
  // target at all. One use of the brush runs all three, so the last two must pass over their
  // missing replaceable quietly.
  LoadSceneJson(R"({"objects": [{"name": "Poster", "id": "poster", "components": [{"type": "CountedReplaceable"}]}, {"name": "Plain", "id": "plain"},
      {"name": "Brush", "components": [{"type": "Interactable"}, {"type": "ReplaceMeshOnObjectOnInteract", "target": {"ref": "poster"}},
         {"type": "ReplaceMeshOnObjectOnInteract", "target": {"ref": "plain"}}, {"type": "ReplaceMeshOnObjectOnInteract"}]},
      {"name": "Rain", "components": [{"type": "ReplaceMeshOnAchieveCheckableEvent", "target": {"ref": "poster"}, "eventToCheckName": "Wet"}]}]})");
  Step();
  Use("Brush");
  events.GetCheckableEvent("Wet")->Achieve();
  // One replacement from the use of the brush and one from the event Wet make 2.
  EXPECT_EQ(On<CountedReplaceable>("Poster").replaced, 2);
}

// An item source that makes nothing: the test raises OnSpawnItem itself and picks the object that
// counts as spawned, so GetItem is not needed.
class Dispenser final : public Game::Interaction::AppearItemSource {
 public:
  static void Reflect(Engine::TypeBuilder<Dispenser>&) {}
  Engine::GameObject* GetItem() override { return nullptr; }
};
BRASK_REGISTER_COMPONENT(Dispenser);

TEST_F(ResponseSceneTest, a_spawned_item_gets_its_new_mesh_and_goes_to_the_hands) {
  LoadSceneJson(R"({"objects": [{"name": "Machine", "components": [{"type": "Dispenser"}, {"type": "ChangeMeshOfItemOnSpawn"},
      {"type": "GrabGrabbableOnSpawn"}]},
      {"name": "Can", "id": "can", "components": [{"type": "BoxCollider"}, {"type": "Selectable"}, {"type": "Grabbable", "itemTransform": {"ref": "can"}}],
       "children": [{"name": "Shape", "components": [{"type": "MeshFilter"}]}]},
      {"name": "Rock"}]})");
  Step();
  auto& machine = On<Dispenser>("Machine");
  // Can has a Grabbable and, on a child, a MeshFilter; Rock has neither. Both go through the mesh
  // and the grab response, and the single call on the hands shows that Rock was passed over.
  machine.OnSpawnItem.Raise(&Find("Can"), {});
  machine.OnSpawnItem.Raise(&Find("Rock"), {});
  EXPECT_EQ(player.hands.calls.size(), 1u);
  EXPECT_EQ(player.hands.CurrentItem(), Find("Can").GetComponent<Game::Interaction::IGrabbable>());
  EXPECT_EQ(On<Engine::MeshFilter>("Shape").GetMesh(), nullptr);  // meshToApply unset here
}

TEST_F(ResponseSceneTest, an_event_sets_the_double_door_automatic_closing) {
  // The doors are authored with automatic closing on and setTo is false, so the final check can
  // pass only if the event's response changed the value.
  LoadSceneJson(R"({"objects": [{"name": "Doors", "id": "doors", "components": [{"type": "InteractableDoubleDoorBasic", "openAndCloseAutomatic": true}]},
      {"name": "Switch", "components": [{"type": "SetCloseAutomaticOnAchieveCheckableEvent", "doubleDoorBasic": {"ref": "doors"},
         "setTo": false, "checkableEventName": "Lockdown"}]}]})");
  Step();
  events.GetCheckableEvent("Lockdown")->Achieve();
  EXPECT_FALSE(On<Game::Interaction::InteractableDoubleDoorBasic>("Doors").OpenAndCloseAutomatic());
}

}  // namespace
}  // namespace Orvalis::Testing
