// glTF model files as templates of a level: a small model written by the test (its buffer a
// base64 data URI, its picture a level file) is placed with its node tree, mirrored into the
// engine's left-handed space with its normals, texture coordinates and material; its binary form
// loads the same; and a table of broken or hostile files each gives its own error, naming the
// file, and places nothing.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/textures/Texture2D.h"
#include "support/LevelSceneTest.h"
#include "support/PngImage.h"
#include "support/TempFolder.h"

namespace Engine::Testing {
namespace {

// Every three bytes become four digits of six bits. A short last group is filled up with '=': the
// single byte 0x41 gives n = 0x410000, digits 16 and 16, and so "QQ==".
std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // The casts go through uint8_t because char may be signed. A byte such as 0x80 would otherwise
    // become negative and set the bits of its neighbours.
    uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    // A digit is written only if the byte it draws on exists. The last digit needs a third byte
    // and this one a second.
    out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
  }
  return out;
}

// Copies the values as they lie in memory, which matches glTF's little-endian layout on a
// little-endian machine. Callers name T themselves, since literals such as 0 and 1 would otherwise
// be deduced as int and take the wrong number of bytes.
template <class T>
void Append(std::string& bytes, std::initializer_list<T> values) {
  for (T v : values) bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// One triangle in glTF's own space, counter-clockwise seen from +z: positions (36 bytes), normals
// (36), texture coordinates (24), indices (6 and 2 of padding), then indices naming a vertex it
// does not have (6 and 2).
std::string Buffer() {
  // The order and sizes here must agree with the bufferViews in Model(): the parts start at 0, 36,
  // 72, 96 and 104, and the whole is 112 bytes.
  std::string bytes;
  Append<float>(bytes, {0, 0, 0, 1, 0, 0, 0, 1, 0});
  Append<float>(bytes, {0, 0, 1, 0, 0, 1, 0, 0, 1});
  Append<float>(bytes, {0, 0, 1, 0, 0, 1});
  Append<uint16_t>(bytes, {0, 1, 2, 0});
  Append<uint16_t>(bytes, {0, 1, 7, 0});
  return bytes;
}

// A body with a head turned 90 degrees about y, both drawing the triangle in one material of
// linear grey 0.214 (sRGB 0.5) with the picture skin.png, which is its normal map too, glowing
// linear red 0.214.
nlohmann::json Model() {
  // There is no "buffers" entry yet. WithDataUri and Glb each add their own, so both forms share
  // everything else. The fifth buffer view, over the bad indices, is used by no accessor until a
  // broken case points one at it. Rotations are stored x, y, z, w.
  return nlohmann::json::parse(R"({
    "asset": {"version": "2.0"},
    "scene": 0,
    "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "Body", "translation": [1, 2, 3], "mesh": 0, "children": [1]},
              {"name": "Head", "translation": [0, 1, 0], "rotation": [0, 0.70710678, 0, 0.70710678], "mesh": 0}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}, "indices": 3,
                                "material": 0}]}],
    "materials": [{"name": "Skin", "pbrMetallicRoughness": {"baseColorFactor": [0.21404114, 0.21404114, 0.21404114, 1],
                                                            "baseColorTexture": {"index": 0}},
                   "normalTexture": {"index": 0}, "emissiveFactor": [0.21404114, 0, 0]}],
    "textures": [{"source": 0}],
    "images": [{"uri": "skin.png"}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 36},
                    {"buffer": 0, "byteOffset": 72, "byteLength": 24}, {"buffer": 0, "byteOffset": 96, "byteLength": 6},
                    {"buffer": 0, "byteOffset": 104, "byteLength": 6}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                  {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
                  {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC2"},
                  {"bufferView": 3, "componentType": 5123, "count": 3, "type": "SCALAR"}]
  })");
}

// The model is taken by value, so the caller's copy stays as it was. The outermost braces make the
// list of buffers and the next ones its single object.
nlohmann::json WithDataUri(nlohmann::json model) {
  const std::string bytes = Buffer();
  model["buffers"] = {{{"byteLength", bytes.size()},
                       {"uri", "data:application/octet-stream;base64," + Base64(bytes)}}};
  return model;
}

// The binary form: a header, the JSON chunk (padded with spaces) and the buffer's chunk.
std::string Glb(nlohmann::json model) {
  const std::string bin = Buffer();
  // The buffer has no uri, which in the binary form means that its bytes are in the chunk after
  // the JSON.
  model["buffers"] = {{{"byteLength", bin.size()}}};
  std::string json = model.dump();
  // Chunks must end on a multiple of four. A JSON text of 10 bytes gets 2 spaces, and one of 12
  // gets none, because the outer remainder turns 4 into 0. The buffer is 112 bytes and needs no
  // padding.
  json.append((4 - json.size() % 4) % 4, ' ');
  std::string out = "glTF";
  // The version, then the length of the whole file: 12 bytes of header, and for each chunk 8 bytes
  // of its own header plus its contents. The JSON must be padded before this line, as both lengths
  // written here count the spaces.
  Append<uint32_t>(out, {2, static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size())});
  Append<uint32_t>(out, {static_cast<uint32_t>(json.size()), 0x4E4F534A});
  out += json;
  Append<uint32_t>(out, {static_cast<uint32_t>(bin.size()), 0x004E4942});
  return out + bin;
}

// Model() names skin.png relative to the model's own folder, so the picture has to lie in models/
// before any test places a model. It is two pixels wide, which the width check relies on.
struct ModelFileTest : LevelSceneTest {
  void SetUp() override { Write("models/skin.png", EncodePng(2, 1, std::vector<Rgba>(2, Rgba{255, 255, 255, 255}))); }
};

TEST_F(ModelFileTest, a_model_places_its_nodes_with_their_meshes_and_material_mirrored_into_the_engines_space) {
  // The vertices, turn and colours are chosen so that a skipped conversion shows: a vertex at x =
  // 1, a turn about y, texture rows that differ, and a grey whose linear and sRGB values are far
  // apart.
  Write("models/Figure.gltf", WithDataUri(Model()).dump());
  Build(R"({"objects": [{"template": "models/Figure.gltf", "position": [0, 0, 1]}]})");
  ASSERT_TRUE(log.Lines().empty()) << log.Text();

  // The file's nodes hang below an extra root that takes the file's name, so the path starts with
  // Figure although no node is called that.
  GameObject& body = At("Figure/Body");
  GameObject& head = At("Figure/Body/Head");
  // The instance's position goes to that extra root and is already in the engine's space, so it is
  // not mirrored. Only what comes from the file is.
  EXPECT_EQ(At("Figure").transform().Position(), glm::vec3(0, 0, 1));
  // x changes sign; a turn of +90 degrees about y becomes one of -90.
  EXPECT_EQ(body.transform().LocalPosition(), glm::vec3(-1, 2, 3));
  // Head's x is 0, so mirroring leaves its position alone. Its rotation has to show the change.
  EXPECT_EQ(head.transform().LocalPosition(), glm::vec3(0, 1, 0));
  // Mirroring x keeps w and the x part of a quaternion and negates y and z. Here (0, 0.707, 0,
  // 0.707) becomes (0, -0.707, 0, 0.707), the same angle turned the other way.
  const glm::quat turn = head.transform().LocalRotation();
  EXPECT_NEAR(turn.w, 0.70710678f, 1e-5f);
  EXPECT_NEAR(turn.y, -0.70710678f, 1e-5f);
  EXPECT_NEAR(turn.x, 0.0f, 1e-6f);
  EXPECT_NEAR(turn.z, 0.0f, 1e-6f);

  const auto mesh = head.GetComponent<MeshFilter>()->GetMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(body.GetComponent<MeshFilter>()->GetMesh(), mesh);  // both nodes name mesh 0
  std::string error;
  // The part after '#' picks mesh 0 and its primitive 0. Asking for it by this name gives the mesh
  // the nodes already hold, not a second copy.
  EXPECT_EQ(level.Context().LoadMesh("models/Figure.gltf#0.0", error), mesh) << error;
  // Only the vertex at x = 1 moves, to x = -1.
  EXPECT_EQ(mesh->vertices, (std::vector<glm::vec3>{{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}}));
  // Rewound, so its front still faces +z: the normal by the corners' order is the one given.
  EXPECT_EQ(mesh->indices, (std::vector<uint32_t>{0, 2, 1}));
  // The edges are (0, 1, 0) and (-1, 0, 0), whose cross product is (0, 0, 1). With the file's
  // order 0, 1, 2 kept after mirroring, the edges would swap and the result would be -1 in z.
  const glm::vec3 face = glm::cross(mesh->vertices[2] - mesh->vertices[0], mesh->vertices[1] - mesh->vertices[0]);
  EXPECT_GT(face.z, 0.0f);
  EXPECT_EQ(mesh->normals, (std::vector<glm::vec3>(3, glm::vec3(0, 0, 1))));
  // Rows count from the bottom here, from the top in the file.
  EXPECT_EQ(mesh->uv, (std::vector<glm::vec2>{{0, 1}, {1, 1}, {0, 0}}));

  const auto material = head.GetComponent<MeshRenderer>()->SharedMaterial();
  ASSERT_NE(material, nullptr);
  // Both nodes draw with the same material object, so a change to the shared material through one
  // would show on the other.
  EXPECT_EQ(body.GetComponent<MeshRenderer>()->SharedMaterial(), material);
  EXPECT_EQ(material->Name(), "Skin");
  EXPECT_NEAR(material->Color().r, 0.5f, 1e-3f);  // the linear factor, as the engine's sRGB
  ASSERT_NE(material->MainTexture(), nullptr);
  EXPECT_EQ(material->MainTexture()->Width(), 2);
  EXPECT_EQ(material->NormalMap(), material->MainTexture());  // one image, decoded once
  // The emissive factor is linear in the file too and goes through the same conversion as the base
  // colour: 0.214 becomes 0.5.
  EXPECT_NEAR(material->EmissionColor().r, 0.5f, 1e-3f);
  // Zero is the same in linear and sRGB, so this can be compared exactly.
  EXPECT_EQ(material->EmissionColor().g, 0.0f);
}

TEST_F(ModelFileTest, the_binary_form_loads_as_the_text_form_does) {
  // Only the buffer moves into the file. The picture is still read from skin.png beside it.
  Write("models/Figure.glb", Glb(Model()));
  Build(R"({"objects": [{"template": "models/Figure.glb"}]})");
  ASSERT_TRUE(log.Lines().empty()) << log.Text();
  const auto mesh = At("Figure/Body/Head").GetComponent<MeshFilter>()->GetMesh();
  ASSERT_NE(mesh, nullptr);
  // The same values as in the text form, so the vertices are mirrored and the triangle rewound on
  // this path as well.
  EXPECT_EQ(mesh->vertices, (std::vector<glm::vec3>{{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(mesh->indices, (std::vector<uint32_t>{0, 2, 1}));
}

struct BrokenModel {
  // Used only in the failure message, to tell which case of the table went wrong.
  const char* what;
  std::function<void(nlohmann::json&)> edit;  // of the text form with its data URI
  // A part of the expected message, not the whole of it.
  const char* error;
};

// Takes the fixture from one base and the table's entry from the other, so each case runs with its
// own level folder and scene.
class BrokenModelTest : public ModelFileTest, public testing::WithParamInterface<BrokenModel> {};

TEST_P(BrokenModelTest, gives_its_error_naming_the_file_and_places_nothing) {
  // The link's target exists and holds a usable buffer, so a reader that followed it would
  // succeed. The case can pass only if the link is refused for where it leads.
  TempFolder outside;
  std::ofstream(outside / "secret.bin", std::ios::binary) << Buffer();
  std::filesystem::create_directories(folder / "models");
  std::filesystem::create_symlink(outside / "secret.bin", folder / "models/link.bin");
  // Each case starts from a model that loads and changes it in one respect, so the error must come
  // from that change. The edit works on the JSON before it is written out.
  nlohmann::json model = WithDataUri(Model());
  GetParam().edit(model);
  Write("models/Broken.gltf", model.dump());
  Build(R"({"objects": [{"template": "models/Broken.gltf"}]})");
  EXPECT_TRUE(log.Contains("models/Broken.gltf")) << log.Text();
  EXPECT_TRUE(log.Contains(GetParam().error)) << GetParam().what << ": " << log.Text();
  // An error found late, such as a bad index in a mesh, must not leave the root or some of the
  // nodes behind in the scene.
  EXPECT_TRUE(scene.GetRootGameObjects().empty());
}

// Replaces the data URI and leaves byteLength at 112, so only the place the bytes come from
// changes.
void SetBuffer(nlohmann::json& m, const std::string& uri) { m["buffers"][0]["uri"] = uri; }

// The numbers go just past real limits. Four positions of 12 bytes need 48, but the view has 36.
// View 2 starts at 72, so 400 bytes would end at 472 in a buffer of 112. Accessor 3 moved to view
// 4 reads the indices 0, 1 and 7 for a mesh of three vertices. Pointing Head's children back to
// node 0 makes a loop that a walk without a check would follow for ever.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenModelTest,
    testing::Values(
        BrokenModel{"an accessor past its buffer view", [](nlohmann::json& m) { m["accessors"][0]["count"] = 4; },
                    "accessor 0 (mesh 0 primitive 0 POSITION) reads past the end of buffer view 0"},
        BrokenModel{"a buffer view past its buffer", [](nlohmann::json& m) { m["bufferViews"][2]["byteLength"] = 400; },
                    "buffer view 2 lies past the end of its buffer"},
        BrokenModel{"an index past the vertices", [](nlohmann::json& m) { m["accessors"][3]["bufferView"] = 4; },
                    "mesh 0 primitive 0 index 2 is 7, past its 3 vertices"},
        BrokenModel{"a sparse accessor",
                    [](nlohmann::json& m) {
                      // The views named here exist, so the complaint is about the accessor being
                      // sparse at all, not about a dangling number.
                      m["accessors"][0]["sparse"] = {{"count", 1},
                                                     {"indices", {{"bufferView", 3}, {"componentType", 5123}}},
                                                     {"values", {{"bufferView", 0}}}};
                    },
                    "is sparse"},
        BrokenModel{"positions of the wrong component type",
                    [](nlohmann::json& m) { m["accessors"][0]["componentType"] = 5123; }, "has component type 5123"},
        BrokenModel{"normals of the wrong type", [](nlohmann::json& m) { m["accessors"][1]["type"] = "VEC2"; },
                    "(mesh 0 primitive 0 NORMAL) is not VEC3"},
        BrokenModel{"a missing buffer file", [](nlohmann::json& m) { SetBuffer(m, "missing.bin"); },
                    "models/missing.bin: file not found"},
        BrokenModel{"a buffer linked outside the level", [](nlohmann::json& m) { SetBuffer(m, "link.bin"); },
                    "leads outside the level folder"},
        BrokenModel{"a buffer path out of the level", [](nlohmann::json& m) { SetBuffer(m, "../../secret.bin"); },
                    "leaves the level folder"},
        BrokenModel{"a node that contains itself", [](nlohmann::json& m) { m["nodes"][1]["children"] = {0}; },
                    "node 0 is reached twice"},
        BrokenModel{"an image outside its buffer",
                    [](nlohmann::json& m) { m["images"][0] = {{"bufferView", 2}, {"mimeType", "image/png"}};
                                            // View 2 is 24 bytes long, so from offset 100 it ends
                                            // at 124, past the 112 bytes of the buffer.
                                            m["bufferViews"][2]["byteOffset"] = 100; },
                    "image 0 lies outside its buffer view's buffer"},
        BrokenModel{"a mesh the file does not have", [](nlohmann::json& m) { m["nodes"][0]["mesh"] = 3; },
                    "node 0 names mesh 3"},
        BrokenModel{"nesting past the parser's depth",
                    [](nlohmann::json& m) {
                      // The arrays go into "extras", which glTF leaves open to any content, so
                      // nothing but their depth can be wrong.
                      nlohmann::json deep = nlohmann::json::array();
                      // Each pass wraps the previous value in one more array. The explicit array
                      // call matters, since plain braces around a single JSON value can be taken
                      // as a copy of it, which would add no depth.
                      for (int i = 0; i < 300; ++i) deep = nlohmann::json::array({deep});
                      m["extras"] = deep;
                    },
                    "nest deeper than"}));

// These two files fail before there is a document to examine: the text stops inside its object,
// and the binary one has 5 bytes where the header alone takes 12.
TEST_F(ModelFileTest, broken_bytes_are_an_error_naming_the_file) {
  Write("models/Text.gltf", "{\"asset\": {\"version\": \"2.0\"}, ");
  Write("models/Short.glb", "glTF\x02");
  // Both models are in one scene and both errors are expected, so the first failure must not keep
  // the second object from being tried.
  Build(R"({"objects": [{"template": "models/Text.gltf"}, {"template": "models/Short.glb"}]})");
  EXPECT_TRUE(log.Contains("models/Text.gltf:1:")) << log.Text();
  EXPECT_TRUE(log.Contains("models/Short.glb: not a binary glTF file")) << log.Text();
  EXPECT_TRUE(scene.GetRootGameObjects().empty());
}

}  // namespace
}  // namespace Engine::Testing
