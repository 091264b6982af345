// Every field kind read from level JSON, written back, and read again to the same values.
#include <gtest/gtest.h>

#include "platform/level/LevelTestTypes.h"
#include "support/SceneTest.h"
#include "platform/level/LevelLoader.h"
#include "platform/level/objects/ObjectWriter.h"
#include "platform/level/templates/Prefab.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine::Testing {
namespace {

// Targets the sink's references point at, then the sink itself (its component spliced in).
std::string SceneWithSink(const nlohmann::json& sink) {
  // Door stays the first root, which the tests rely on when they index the scene. Its two
  // ProbeTargets differ in value, so a reference with an index can be told from one without.
  nlohmann::json doc = nlohmann::json::parse(R"({"objects": [
    {"name": "Door", "id": "door", "components": [{"type": "ProbeTarget", "value": 1}, {"type": "ProbeTarget", "value": 2}],
     "children": [{"name": "Hinge", "id": "hinge"}]},
    {"name": "Sink"}
  ]})");
  // Index 1 is the Sink object, which gets the given component as its only one.
  doc["objects"][1]["components"] = nlohmann::json::array({sink});
  return doc.dump();
}

// Spellings are mixed on purpose within one document: vectors as arrays and as an object, enums by
// name and by number, references by id and by path. The mask is the largest 32-bit unsigned value,
// which a signed read could not hold.
const char* AuthoredSink = R"({
  "type": "KitchenSink",
  "baseValue": 2.5, "flag": true, "count": -7, "mask": 4294967295, "ratio": 0.25, "precise": 0.1,
  "label": "Hello", "v2": [1, 2], "v3": {"x": 3, "y": 4, "z": 5}, "v4": [6, 7, 8, 9],
  "rotation": [0, 90, 0], "tint": "#FF800080", "mode": "Hard", "modes": ["Ghost", 5],
  "numbers": [1, 2, 3], "words": ["a", "b"],
  "single": {"point": [1, 1, 1], "wait": 0.5, "marker": {"ref": "hinge"}},
  "route": [{"point": [0, 0, 1]}, {"point": [0, 0, 2], "marker": {"path": "Door"}}],
  "objectRef": {"ref": "door"}, "transformRef": {"path": "Door/Hinge"},
  "targetRef": {"ref": "door", "component": "ProbeTarget", "index": 1}, "answerRef": {"ref": "door"},
  "objectList": [{"ref": "hinge"}, null, {"path": "Door"}],
  "asset": "assets/Guard.json", "prefab": "prefabs/Crate.json",
  "mesh": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "indices": [0, 2, 1]}
})";

// The order of members matters: level is built from the folder of files, so files has to come
// first.
struct ReflectionRoundTrip : SceneTest {
  TempLevel files;
  LevelLoader level{files.Folder()};

  // Writes the two files that AuthoredSink names before any test body can load them.
  ReflectionRoundTrip() {
    files.Write("assets/Guard.json", R"({"type": "ProbeAsset", "hitPoints": 9})");
    files.Write("prefabs/Crate.json", R"({"name": "Crate"})");
  }

  // Builds Door and Sink into the given scene and returns the sink's component. The scene is a
  // parameter so that one test can hold two loaded copies side by side.
  KitchenSink& Load(Scene& into, const nlohmann::json& sink) {
    level.BuildSceneFromString(into, SceneWithSink(sink), "sink.json");
    for (GameObject* root : into.GetRootGameObjects())
      if (auto* found = root->GetComponent<KitchenSink>()) return *found;
    // There is no sink to return a reference to, so the throw ends the test as a failure.
    throw std::runtime_error("no sink was built");
  }
};

TEST_F(ReflectionRoundTrip, every_field_kind_reads_as_authored) {
  KitchenSink& sink = Load(scene, nlohmann::json::parse(AuthoredSink));
  // Checked first and fatally: if a field was refused, the log text says more than the mismatches
  // that would follow.
  ASSERT_EQ(log.Lines().size(), 0u) << log.Text();

  EXPECT_EQ(sink.baseValue, 2.5f);
  EXPECT_TRUE(sink.flag);
  EXPECT_EQ(sink.count, -7);
  EXPECT_EQ(sink.mask, 4294967295u);
  EXPECT_EQ(sink.ratio, 0.25f);
  // Compared as a double: 0.1 that had passed through a float would no longer be equal.
  EXPECT_EQ(sink.precise, 0.1);
  EXPECT_EQ(sink.label, "Hello");
  EXPECT_EQ(sink.v2, glm::vec2(1, 2));
  EXPECT_EQ(sink.v3, glm::vec3(3, 4, 5));
  EXPECT_EQ(sink.v4, glm::vec4(6, 7, 8, 9));
  // 90 degrees about y: (w, y) = (cos 45, sin 45).
  EXPECT_NEAR(sink.rotation.w, 0.70710678f, 1e-6f);
  EXPECT_NEAR(sink.rotation.y, 0.70710678f, 1e-6f);
  // The hex digits are read as red, green, blue, alpha: FF, 80, 00, 80 give 255, 128, 0 and 128
  // out of 255.
  EXPECT_EQ(sink.tint, Color(1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f));
  EXPECT_EQ(sink.mode, ProbeMode::Hard);
  // The authored number 5 reads as Hard, the enum's value for that name.
  EXPECT_EQ(sink.modes, (std::vector<ProbeMode>{ProbeMode::Ghost, ProbeMode::Hard}));
  EXPECT_EQ(sink.numbers, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(sink.words, (std::vector<std::string>{"a", "b"}));

  // References are compared by address with the objects built in this scene, so an equal-looking
  // object elsewhere would not pass.
  GameObject& door = *scene.GetRootGameObjects()[0];
  Transform& hinge = *door.transform().GetChild(0);
  EXPECT_EQ(sink.single.point, glm::vec3(1));
  EXPECT_EQ(sink.single.wait, 0.5f);
  EXPECT_EQ(sink.single.marker.Get(), &hinge);
  ASSERT_EQ(sink.route.size(), 2u);
  EXPECT_EQ(sink.route[0].wait, 1.0f);  // left out: the default
  EXPECT_EQ(sink.route[0].marker.Get(), nullptr);
  EXPECT_EQ(sink.route[1].marker.Get(), &door.transform());

  EXPECT_EQ(sink.objectRef.Get(), &door);
  EXPECT_EQ(sink.transformRef.Get(), &hinge);
  // Index 1 counts from zero and picks the second ProbeTarget on the door, whose value is 2.
  EXPECT_EQ(sink.targetRef->value, 2);
  // This reference names only the object, and the answer matches the value of its first
  // ProbeTarget.
  EXPECT_EQ(sink.answerRef->Answer(), 1);
  // The null entry keeps its place in the list, so the door is still at index 2.
  ASSERT_EQ(sink.objectList.size(), 3u);
  EXPECT_EQ(sink.objectList[0].Get(), &hinge.gameObject());
  EXPECT_EQ(sink.objectList[1].Get(), nullptr);
  EXPECT_EQ(sink.objectList[2].Get(), &door);

  ASSERT_TRUE(sink.asset);
  EXPECT_EQ(sink.asset->hitPoints, 9);
  // The asset's JSON holds no name; the expected one is the file name without its extension.
  EXPECT_EQ(sink.asset->Name(), "Guard");
  ASSERT_TRUE(sink.prefab);
  EXPECT_EQ(sink.prefab->TemplateName(), "Crate");
  ASSERT_TRUE(sink.mesh);
  EXPECT_EQ(sink.mesh->TriangleCount(), 1u);
  EXPECT_EQ(sink.mesh->vertices[2], glm::vec3(0, 0, 1));
}

TEST_F(ReflectionRoundTrip, writing_and_reading_again_gives_the_same_values) {
  KitchenSink& first = Load(scene, nlohmann::json::parse(AuthoredSink));
  WriteContext writer;
  // References are written as data that must resolve again in another scene, which works because
  // Load builds a door and a hinge with the same ids there.
  const nlohmann::json written = ObjectWriter::WriteComponent(first, writer);

  Scene& other = runtime.CreateScene("Again");
  KitchenSink& second = Load(other, written);
  WriteContext again;
  // Compares written with written and not with AuthoredSink, since the writer settles on one
  // spelling where the authored text uses several. A second write that equals the first shows that
  // nothing was lost or changed on the way.
  EXPECT_EQ(ObjectWriter::WriteComponent(second, again), written);
  EXPECT_EQ(log.Lines().size(), 0u) << log.Text();

  // Same values, references into the second scene, the same cached asset and template.
  EXPECT_EQ(second.rotation, first.rotation);
  EXPECT_EQ(second.tint, first.tint);
  EXPECT_EQ(second.targetRef->value, 2);
  EXPECT_EQ(second.objectRef.Get(), other.GetRootGameObjects()[0]);
  // Equal as references, because both loads go through the same LevelLoader. The mesh below is
  // authored inline, so its contents are compared instead.
  EXPECT_EQ(second.asset, first.asset);
  EXPECT_EQ(second.prefab, first.prefab);
  EXPECT_EQ(second.mesh->indices, first.mesh->indices);
}

// Each codec's accepted spellings of one value.
struct SpellingCase {
  // The name becomes the test's name, field is the key in the sink's JSON, and json is parsed as
  // the value for that key. The check receives the loaded sink and makes the assertions.
  const char* name;
  const char* field;
  const char* json;
  std::function<void(const KitchenSink&)> check;
};

class FieldSpelling : public ReflectionRoundTrip, public testing::WithParamInterface<SpellingCase> {};

TEST_P(FieldSpelling, reads_without_a_log_line) {
  // The sink carries just the type and the one field under test, so a log line can only be about
  // that spelling or the surrounding scene.
  nlohmann::json sink = {{"type", "KitchenSink"}};
  sink[GetParam().field] = nlohmann::json::parse(GetParam().json);
  const KitchenSink& read = Load(scene, sink);
  EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
  // Runs after the log check, so a spelling that gives the right value but also logs still fails.
  GetParam().check(read);
}

std::ostream& operator<<(std::ostream& out, const SpellingCase& c) { return out << c.name; }

// The JSON array lists a quaternion as x, y, z, w, while the glm::quat constructor takes w first:
// [0, 0, 0, 1] is therefore quat(1, 0, 0, 0), the identity.
INSTANTIATE_TEST_SUITE_P(
    Codecs, FieldSpelling,
    testing::Values(
        SpellingCase{"quaternion_array", "rotation", "[0, 0, 0, 1]", [](const KitchenSink& s) { EXPECT_EQ(s.rotation, glm::quat(1, 0, 0, 0)); }},
        SpellingCase{"quaternion_object", "rotation", R"({"x": 0, "y": 0, "z": 1, "w": 0})",
                     [](const KitchenSink& s) { EXPECT_EQ(s.rotation, glm::quat(0, 0, 0, 1)); }},
        // Z, then X, then Y: qy(90) * qx(90) = (w, x, y, z) = (0.5, 0.5, 0.5, -0.5).
        SpellingCase{"euler_applied_z_x_y", "rotation", "[90, 90, 0]",
                     [](const KitchenSink& s) {
                       EXPECT_NEAR(s.rotation.w, 0.5f, 1e-6f);
                       EXPECT_NEAR(s.rotation.x, 0.5f, 1e-6f);
                       EXPECT_NEAR(s.rotation.y, 0.5f, 1e-6f);
                       // The sign of z tells the order apart: both half angles are 45 degrees, so
                       // each product is 0.5, and qx * qy would give +0.5 here.
                       EXPECT_NEAR(s.rotation.z, -0.5f, 1e-6f);
                     }},
        SpellingCase{"quaternion_normalised", "rotation", "[0, 0, 0, 2]", [](const KitchenSink& s) { EXPECT_EQ(s.rotation, glm::quat(1, 0, 0, 0)); }},
        SpellingCase{"colour_rgb_array", "tint", "[0.5, 0.25, 1]", [](const KitchenSink& s) { EXPECT_EQ(s.tint, Color(0.5f, 0.25f, 1.0f, 1.0f)); }},
        SpellingCase{"colour_hex_rgb", "tint", "\"#00ff00\"", [](const KitchenSink& s) { EXPECT_EQ(s.tint, Color(0, 1, 0, 1)); }},
        SpellingCase{"enum_by_number", "mode", "0", [](const KitchenSink& s) { EXPECT_EQ(s.mode, ProbeMode::Ghost); }},
        SpellingCase{"integral_float_as_integer", "count", "3.0", [](const KitchenSink& s) { EXPECT_EQ(s.count, 3); }},
        SpellingCase{"mesh_box", "mesh", R"({"box": [2, 2, 2], "center": [0, 1, 0]})",
                     [](const KitchenSink& s) {
                       // Six faces of two triangles each.
                       EXPECT_EQ(s.mesh->TriangleCount(), 12u);
                       // The first vertex is the lowest corner: the centre (0, 1, 0) less half the
                       // size, (1, 1, 1).
                       EXPECT_EQ(s.mesh->vertices[0], glm::vec3(-1, 0, -1));
                     }},
        SpellingCase{"mesh_plane", "mesh", R"({"plane": [4, 2]})",
                     [](const KitchenSink& s) {
                       EXPECT_EQ(s.mesh->TriangleCount(), 2u);
                       // The two numbers are the extents along x and z, halved about the origin: 4
                       // gives -2 and 2 gives -1, with y left at 0.
                       EXPECT_EQ(s.mesh->vertices[0], glm::vec3(-2, 0, -1));
                     }},
        SpellingCase{"null_reference", "objectRef", "null", [](const KitchenSink& s) { EXPECT_FALSE(s.objectRef.WasSet()); }}),
    [](const testing::TestParamInfo<SpellingCase>& info) { return std::string(info.param.name); });

TEST(TypeRegistry, names_types_without_their_namespaces_and_knows_their_fields) {
  const TypeInfo* sink = TypeRegistry::Instance().Find("KitchenSink");
  ASSERT_NE(sink, nullptr);
  EXPECT_EQ(sink->kind, TypeKind::Component);
  EXPECT_NE(sink->FindField("baseValue"), nullptr);  // from the base's Reflect
  // An unknown field answers null and does not throw, so callers have to test the result.
  EXPECT_EQ(sink->FindField("nope"), nullptr);
  EXPECT_EQ(TypeRegistry::Instance().Find("ProbeAsset")->kind, TypeKind::Asset);
  EXPECT_EQ(TypeRegistry::Instance().FindEnum("ProbeMode")->ValueOf("Hard"), 5);
  ASSERT_NE(TypeRegistry::Instance().Find("MeshFilter"), nullptr);

  // Create takes no scene, so a Runtime has to be alive before the object is made.
  Runtime runtime;
  GameObject& object = GameObject::Create("Probe");
  EXPECT_EQ(object.AddComponent<ProbeTarget>().TypeName(), "ProbeTarget");
  EXPECT_EQ(object.transform().TypeName(), "");
}

TEST(TypeRegistry, refuses_a_second_type_under_a_taken_name) {
  LogCapture log;
  // Constructing the registrar is what registers, so this line alone attempts to put ProbeBase
  // under a name already in use.
  detail::ComponentRegistrar<ProbeBase> again("ProbeTarget");
  EXPECT_EQ(log.Count("registered twice"), 1u);
  // The first registration stays in force. The registry is shared by the whole process, so a
  // replaced entry would also change what later tests load.
  EXPECT_EQ(TypeRegistry::Instance().Find("ProbeTarget")->type, std::type_index(typeid(ProbeTarget)));
}

}  // namespace
}  // namespace Engine::Testing
