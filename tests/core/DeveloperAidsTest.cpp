// The designers' aids: zone boxes, the shader and texture search, shifting objects, clearing
// the preference store.
#include <memory>
#include <optional>

#include <gmock/gmock.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/editor/DrawCubeGizmo.h"
#include "core/editor/MoveObjectsEditor.h"
#include "core/editor/OrvalisEditorHelper.h"
#include "core/editor/ShaderInMeshRenderersFinder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Gizmos.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "support/LevelSceneTest.h"
#include "support/TempFolder.h"

namespace Orvalis::Editor {
namespace {

using Engine::BoxCollider;
using Engine::GameObject;
using Engine::GizmoShape;

// Sets up a zone with two boxes and records the gizmos it draws, so the tests can check shapes
// without a screen.
struct DrawCubeGizmoTest : Engine::Testing::LevelSceneTest {
  Engine::GizmoCapture gizmos;

  // The rotation and the scale of 2 are there to be ignored: a cube that followed them would
  // differ from the expected ones. The bool is formatted as true or false, which is also valid
  // JSON.
  DrawCubeGizmo& Zone(bool always) {
    Build(fmt::format(R"({{"objects": [
      {{"name": "Zone", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2], "components": [
        {{"type": "BoxCollider", "center": [0, 1, 0], "size": [4, 2, 6]}},
        {{"type": "BoxCollider", "size": [1, 1, 1]}},
        {{"type": "DrawCubeGizmo", "gizmoColor": [1, 0, 0, 0.5], "showGizmosAlways": {}}}]}},
      {{"name": "Other"}}]}})",
                      always));
    EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
    return *At("Zone").GetComponent<DrawCubeGizmo>();
  }
};

// Compares exactly, without a tolerance, which works because the expected centres are sums of
// small whole numbers. The colour is fixed to the zone's gizmoColor.
MATCHER_P2(CubeAt, center, size, "") {
  return arg.kind == GizmoShape::Kind::SolidCube && arg.center == center && arg.size == size &&
         arg.color == Engine::Color(1, 0, 0, 0.5f);
}

TEST_F(DrawCubeGizmoTest, draws_a_cube_per_box_at_the_position_plus_the_centre_ignoring_rotation_and_scale) {
  Zone(true);

  Engine::Gizmos::Repaint(runtime);

  // The first centre is (1, 2, 3) + (0, 1, 0) = (1, 3, 3), where the scale would have made it (1,
  // 4, 3). The size stays (4, 2, 6) instead of doubling. ElementsAre also demands the order of the
  // components.
  EXPECT_THAT(gizmos.Shapes(), testing::ElementsAre(CubeAt(glm::vec3(1, 3, 3), glm::vec3(4, 2, 6)),
                                                    CubeAt(glm::vec3(1, 2, 3), glm::vec3(1, 1, 1))));
}

TEST_F(DrawCubeGizmoTest, without_always_it_draws_only_while_its_object_is_selected_or_when_asked_from_outside) {
  DrawCubeGizmo& zone = Zone(false);

  // First with nothing selected, then with another object selected; neither may draw the zone.
  Engine::Gizmos::Repaint(runtime);
  Engine::Gizmos::Repaint(runtime, &At("Other"));
  EXPECT_TRUE(gizmos.Shapes().empty());

  Engine::Gizmos::Repaint(runtime, &At("Zone"));
  EXPECT_EQ(gizmos.Shapes().size(), 2u);

  // The capture adds up across repaints, so it is emptied before the direct call is counted.
  gizmos.Clear();
  zone.DrawGizmoExternal();
  EXPECT_EQ(gizmos.Shapes().size(), 2u);
}

TEST_F(DrawCubeGizmoTest, always_draws_once_per_repaint_selected_or_not_and_never_while_disabled) {
  DrawCubeGizmo& zone = Zone(true);

  Engine::Gizmos::Repaint(runtime, &At("Zone"));
  // Two boxes give two cubes. Drawing once for being always shown and again for being selected
  // would give four.
  EXPECT_EQ(gizmos.Shapes().size(), 2u);

  gizmos.Clear();
  zone.SetEnabled(false);
  Engine::Gizmos::Repaint(runtime, &At("Zone"));
  EXPECT_TRUE(gizmos.Shapes().empty());
}

TEST_F(DrawCubeGizmoTest, set_position_to_zero_moves_the_object_to_the_origin_and_leaves_its_boxes_in_place) {
  DrawCubeGizmo& zone = Zone(true);

  zone.SetPositionToZero();

  EXPECT_EQ(At("Zone").transform().Position(), glm::vec3(0, 0, 0));
  const auto boxes = At("Zone").GetComponents<BoxCollider>();
  // Each centre takes over the position the object gave up: (0, 1, 0) + (1, 2, 3) = (1, 3, 3), and
  // the second box, centred on 0, gets (1, 2, 3).
  EXPECT_EQ(boxes[0]->Center(), glm::vec3(1, 3, 3));
  EXPECT_EQ(boxes[1]->Center(), glm::vec3(1, 2, 3));
}

// Three renderers share four materials. Wood and Rust use the wanted shader, WoodDark uses another
// one with Wood's texture, and Unshaded has Rust's texture but no shader.
struct FinderTest : Engine::Testing::LevelSceneTest {
  FinderTest() {
    Write("textures/Wood.json", R"({"type": "Texture", "width": 64, "height": 64})");
    Write("textures/Rust.json", R"({"type": "Texture"})");
    Write("materials/Wood.json", R"({"type": "Material", "shader": "Custom/Toon", "mainTexture": "textures/Wood.json"})");
    Write("materials/WoodDark.json",
          R"({"type": "Material", "shader": "Standard", "mainTexture": "textures/Wood.json", "color": [0.5, 0.5, 0.5]})");
    Write("materials/Rust.json", R"({"type": "Material", "shader": "Custom/Toon", "mainTexture": "textures/Rust.json"})");
    Write("materials/Unshaded.json", R"({"type": "Material", "mainTexture": "textures/Rust.json"})");
    // The shelf is inactive and the lamp's renderer disabled, because the search has to find those
    // too. The shelf also has an empty material slot, which must be passed over.
    Build(R"({"objects": [
      {"name": "Finder", "components": [{"type": "ShaderInMeshRenderersFinder", "shaderName": "Custom/Toon"}]},
      {"name": "Table", "components": [{"type": "MeshRenderer", "sharedMaterials": ["materials/Unshaded.json", "materials/Wood.json"]}]},
      {"name": "Shelf", "active": false, "components": [{"type": "MeshRenderer",
        "sharedMaterials": [null, "materials/WoodDark.json", "materials/Rust.json"]}]},
      {"name": "Lamp", "components": [{"type": "MeshRenderer", "enabled": false, "sharedMaterials": ["materials/Wood.json"]}]}
    ]})");
    EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
    finder = At("Finder").GetComponent<ShaderInMeshRenderersFinder>();
  }
  // Points into the scene, which owns the component.
  ShaderInMeshRenderersFinder* finder = nullptr;
};

TEST_F(FinderTest, find_shaders_lists_every_renderer_material_of_the_shader_and_logs_the_others) {
  finder->FindShaders();
  finder->FindShaders();  // the list is rebuilt, not added to

  // Wood on the table, Rust on the shelf and Wood again on the lamp: one entry for each matching
  // material slot, so a material used twice is listed twice.
  ASSERT_EQ(finder->MeshList().size(), 3u);
  EXPECT_EQ(finder->MeshList()[0].mesh.Get(), At("Table").GetComponent<Engine::MeshRenderer>());
  EXPECT_EQ(finder->MeshList()[1].mesh.Get(), At("Shelf").GetComponent<Engine::MeshRenderer>());
  EXPECT_EQ(finder->MeshList()[2].mesh.Get(), At("Lamp").GetComponent<Engine::MeshRenderer>());
  // Two searches log one line each. The log adds up across runs although the list is rebuilt.
  EXPECT_EQ(log.Count("shader encontrado en:Table"), 2u) << log.Text();
  EXPECT_EQ(log.Count("shader encontrado en:Shelf"), 2u);
  EXPECT_EQ(log.Count("Usa otro shader:Standard"), 2u);
  EXPECT_EQ(log.Count("Usa otro shader:"), 2u);  // the material without a shader is not looked at
}

TEST_F(FinderTest, find_textures_lists_a_shared_texture_once_with_the_first_object_that_uses_it) {
  finder->FindTextures();

  const auto& textures = finder->TexturesList();
  // Wood's texture is reached from the table, the shelf and the lamp, yet has one entry, under the
  // table that comes first.
  ASSERT_EQ(textures.size(), 2u);
  EXPECT_EQ(textures[0].texture, level.Assets().Load<Engine::Texture>("textures/Wood.json"));
  EXPECT_EQ(textures[0].texture->Width(), 64);
  EXPECT_EQ(textures[0].obj.Get(), &At("Table"));
  EXPECT_EQ(textures[1].texture->Name(), "Rust");
  // The table's first slot also has the Rust texture, but on the material without a shader, which
  // is skipped. Otherwise Rust would come first in the list and belong to the table.
  EXPECT_EQ(textures[1].obj.Get(), &At("Shelf"));
}

struct EditorToolsTest : Engine::Testing::LevelSceneTest {};

TEST_F(EditorToolsTest, move_objects_vector_subtracts_the_vector_from_the_world_position) {
  Build(R"({"objects": [{"name": "Room", "position": [10, 0, 0], "children": [
    {"name": "Crate", "position": [1, 2, 3], "components": [{"type": "MoveObjectsEditor", "moveVector": [1, 1, 1]}]}]}]})");
  At("Room/Crate").GetComponent<MoveObjectsEditor>()->MoveObjectsVector();
  // The crate stands at (11, 2, 3) in the world, and taking away (1, 1, 1) gives (10, 1, 2). The
  // vector is subtracted, so a positive value moves the object backwards along that axis.
  EXPECT_EQ(At("Room/Crate").transform().Position(), glm::vec3(10, 1, 2));
}

TEST_F(EditorToolsTest, delete_prefs_clears_every_key_whatever_its_prefix) {
  Engine::Testing::TempFolder prefsFolder;
  Engine::PreferenceStore store(prefsFolder.Path());
  // Makes the temporary store the one PlayerPrefs works on, so the deletion below empties that and
  // not a player's own preferences. It has to be declared after the store it refers to.
  Engine::PlayerPrefs::Scope installed(store);
  // One key with the save service's prefix and one without, to show that the deletion does not go
  // by prefix.
  Engine::PlayerPrefs::SetInt("game_Quality", 2);
  Engine::PlayerPrefs::SetString("HintsData", "{}");

  Add<OrvalisEditorHelper>().DeletePrefs();

  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("game_Quality"));
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("HintsData"));
}

}  // namespace
}  // namespace Orvalis::Editor
