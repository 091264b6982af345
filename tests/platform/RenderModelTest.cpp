// The headless rendering model in level data: textures and materials as shared assets, mesh
// renderers, gradients; and template references, which name a file or a live object to copy.
#include <gtest/gtest.h>

#include "platform/level/AssetDatabase.h"
#include "platform/level/GameObjectTemplate.h"
#include "platform/level/Instantiate.h"
#include "platform/level/TemplateReference.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/render/effects/Gradient.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "support/LevelSceneTest.h"

namespace Engine::Testing {

// Exposes a TemplateReference to level data, so the tests can fill it from JSON and see what
// copying does to it.
class CopySourceProbe final : public Component {
 public:
  TemplateReference what;
  static void Reflect(TypeBuilder<CopySourceProbe>& t) { t.Field("what", &CopySourceProbe::what); }
};
// Level data names components by type, and the JSON below can say "CopySourceProbe" only because
// of this registration.
BRASK_REGISTER_COMPONENT(CopySourceProbe);

namespace {

struct RenderModelTest : LevelSceneTest {};

TEST_F(RenderModelTest, renderers_share_the_materials_and_textures_their_files_declare) {
  Write("textures/Wood.json", R"({"type": "Texture", "width": 256, "height": 128})");
  Write("materials/Wood.json",
        R"({"type": "Material", "shader": "Standard", "mainTexture": "textures/Wood.json", "color": "#FF000080"})");
  Write("materials/Plain.json", R"({"type": "Material", "mainTexture": "textures/Wood.json"})");
  // Wood.json is named by both renderers, in slot 0 of A and slot 1 of B, and the texture by both
  // materials, so sharing can be checked at two levels.
  Build(R"({"objects": [
    {"name": "A", "components": [{"type": "MeshRenderer", "sharedMaterials": ["materials/Wood.json", null]}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "sharedMaterials": ["materials/Plain.json", "materials/Wood.json"]}]}]})");
  ASSERT_EQ(log.Lines().size(), 0u) << log.Text();

  auto& a = *At("A").GetComponent<MeshRenderer>();
  auto& b = *At("B").GetComponent<MeshRenderer>();
  ASSERT_EQ(a.SharedMaterials().size(), 2u);
  // A null entry keeps its place in the list, so later materials do not move to another slot, and
  // it causes no message.
  EXPECT_EQ(a.SharedMaterials()[1], nullptr);
  const auto wood = a.SharedMaterial();
  ASSERT_TRUE(wood);
  // Compares pointers, not contents: both renderers must hold the very same material object.
  EXPECT_EQ(wood, b.SharedMaterials()[1]);
  // The JSON gives no name, so this one comes from the file's name without its folder and
  // extension.
  EXPECT_EQ(wood->Name(), "Wood");
  EXPECT_EQ(wood->Shader().ToString(), "Standard");
  // The last pair of #FF000080 is alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_EQ(wood->Color(), Color(1, 0, 0, 128 / 255.0f));
  ASSERT_TRUE(wood->MainTexture());
  EXPECT_EQ(wood->MainTexture(), b.SharedMaterial()->MainTexture());
  EXPECT_EQ(wood->MainTexture()->Width(), 256);
  EXPECT_FALSE(b.SharedMaterial()->HasShader());
  EXPECT_EQ(b.SharedMaterial()->Color(), Color::White());
}

// A bad value costs only its own field: the material still loads without a shader, and the texture
// keeps its height of 8 while the width of -4 becomes 0.
TEST_F(RenderModelTest, unusable_values_are_reported_and_the_defaults_kept) {
  Write("textures/Bad.json", R"({"type": "Texture", "width": -4, "height": 8})");
  Write("materials/Bad.json", R"({"type": "Material", "shader": 3, "mainTexture": "textures/Bad.json"})");
  auto material = level.Assets().Load<Material>("materials/Bad.json");
  ASSERT_TRUE(material);

  EXPECT_TRUE(log.Contains("a shader name or null")) << log.Text();
  EXPECT_TRUE(log.Contains("Texture 'Bad': 'width' is negative; using 0")) << log.Text();
  EXPECT_FALSE(material->HasShader());
  EXPECT_EQ(material->MainTexture()->Width(), 0);
  EXPECT_EQ(material->MainTexture()->Height(), 8);
}

struct GradientCase {
  const char* name;
  float time;
  Color expected;
};
void PrintTo(const GradientCase& c, std::ostream* os) { *os << c.name; }

class GradientTest : public testing::TestWithParam<GradientCase> {};

// Colour and alpha have separate keys at different times, so each is looked up on its own and the
// results are joined.
TEST_P(GradientTest, blends_between_neighbouring_keys_and_holds_beyond_the_ends) {
  Gradient gradient;
  // Keys out of order on purpose.
  gradient.colorKeys = {{Color(0, 0, 1), 1.0f}, {Color(1, 0, 0), 0.25f}};
  // Alpha falls from 1 at time 0 to 0 at time 0.5. At 0.125 a quarter of that ramp is done, which
  // leaves 0.75.
  gradient.alphaKeys = {{1.0f, 0.0f}, {0.0f, 0.5f}};
  const Color c = gradient.Evaluate(GetParam().time);
  const Color e = GetParam().expected;
  EXPECT_NEAR(c.r, e.r, 1e-5f);
  EXPECT_NEAR(c.g, e.g, 1e-5f);
  EXPECT_NEAR(c.b, e.b, 1e-5f);
  EXPECT_NEAR(c.a, e.a, 1e-5f);
}

// At 0.625 the colour is halfway from red at 0.25 to blue at 1.0, since 0.375 / 0.75 = 0.5, while
// alpha has been 0 since 0.5. Time 3.0 is past the last key of both and takes their end values.
INSTANTIATE_TEST_SUITE_P(Times, GradientTest,
                         testing::Values(GradientCase{"before_the_first_key", 0.0f, Color(1, 0, 0, 1)},
                                         GradientCase{"between_keys", 0.625f, Color(0.5f, 0, 0.5f, 0)},
                                         GradientCase{"a_quarter_of_the_alpha_ramp", 0.125f, Color(1, 0, 0, 0.75f)},
                                         GradientCase{"clamped_above_one", 3.0f, Color(0, 0, 1, 0)}));

TEST(Gradient, a_new_gradient_is_opaque_white_throughout) {
  EXPECT_EQ(Gradient().Evaluate(0.0f), Color::White());
  EXPECT_EQ(Gradient().Evaluate(0.7f), Color::White());
}

// Tries the four forms a reference can take in data: an object's id, a file path, null and a value
// of the wrong type. Then it copies the holders and destroys a target.
TEST_F(RenderModelTest, a_template_reference_names_a_file_or_a_live_object_and_copies_keep_it_inside_the_copy) {
  Write("prefabs/Crate.json", R"({"name": "Crate"})");
  Build(R"({"objects": [
    {"name": "Holder", "components": [{"type": "CopySourceProbe", "what": {"ref": "part"}}],
     "children": [{"name": "Part", "id": "part"}]},
    {"name": "FromFile", "components": [{"type": "CopySourceProbe", "what": "prefabs/Crate.json"}]},
    {"name": "Nothing", "components": [{"type": "CopySourceProbe", "what": null}]},
    {"name": "Wrong", "components": [{"type": "CopySourceProbe", "what": 4}]}]})");
  // The single message belongs to the number 4 in "Wrong"; null is a valid way to say nothing and
  // stays silent.
  EXPECT_EQ(log.Lines().size(), 1u) << log.Text();

  const auto& live = At("Holder").GetComponent<CopySourceProbe>()->what;
  EXPECT_EQ(live.Object(), &At("Holder/Part"));
  ASSERT_NE(live.Get(), nullptr);
  EXPECT_EQ(live.Get()->TemplateName(), "Part");
  const auto& file = At("FromFile").GetComponent<CopySourceProbe>()->what;
  // Loading the path again yields the same template object, so comparing pointers is enough.
  EXPECT_EQ(file.Prefab(), level.Templates().Load("prefabs/Crate.json"));
  EXPECT_EQ(file.Get()->TemplateName(), "Crate");
  EXPECT_FALSE(At("Nothing").GetComponent<CopySourceProbe>()->what);
  EXPECT_FALSE(At("Wrong").GetComponent<CopySourceProbe>()->what);

  GameObject& holderCopy = Instantiate(At("Holder"));
  GameObject& fileCopy = Instantiate(At("FromFile"));
  // The original pointed at its own child, so the copy must point at the copied child and not back
  // at the original's. A file reference has nothing to redirect and stays the same.
  EXPECT_EQ(holderCopy.GetComponent<CopySourceProbe>()->what.Object(), &holderCopy.transform().GetChild(0)->gameObject());
  EXPECT_EQ(fileCopy.GetComponent<CopySourceProbe>()->what.Prefab(), file.Prefab());

  // Only the child goes; the holder and its component live on, so the reference taken above is
  // still valid. It must now answer null instead of a destroyed object.
  DestroyImmediate(At("Holder/Part"));
  EXPECT_EQ(live.Get(), nullptr);
}

}  // namespace
}  // namespace Engine::Testing
