#pragma once
// Reads a glTF 2.0 model (.gltf text, or .glb with its binary chunk) into the engine's own types:
// one mesh per primitive (positions, normals, texture coordinates, triangles), the materials'
// base colour and emissive factors and base colour and normal textures, and the tree of nodes with their
// transforms. glTF is right-handed and the engine left-handed: x is mirrored and each triangle
// rewound, so the model keeps its look and its front (+z); texture rows count from the top in
// glTF and from the bottom here, so v becomes 1 - v.
//
// Every accessor is checked against its buffer view and buffer (offsets, strides, counts,
// component types, index range) before a byte is read; sparse accessors, primitives other than
// triangles, non-finite values and node trees that loop are refused. Files the model names
// (buffers, images) come through `readFile` only, by their path relative to the model's folder;
// images are decoded by the level's own decoders. A file that cannot be used throws
// LevelDataError naming `label`; an image that cannot be decoded is logged and its texture left
// out.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/math/Color.h"

namespace Engine {

class Mesh;
class Texture2D;

struct GltfMaterial {
  std::string name;
  Color color = Color::White();  // sRGB, as the engine's materials are authored
  Color emission = Color::Black();  // sRGB
  std::shared_ptr<Texture2D> baseColorTexture;
  std::shared_ptr<Texture2D> normalTexture;
};

struct GltfPrimitive {
  std::shared_ptr<Mesh> mesh;
  int material = -1;  // into GltfModel::materials; -1 for glTF's default material
};

struct GltfNode {
  std::string name;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  int mesh = -1;  // into GltfModel::meshes
  std::vector<GltfNode> children;
};

struct GltfModel {
  std::vector<std::vector<GltfPrimitive>> meshes;  // each glTF mesh, by its primitives
  std::vector<GltfMaterial> materials;
  std::vector<GltfNode> roots;  // the nodes of the model's scene
};

// Answers the bytes of a file named relative to the model's folder; throws LevelDataError.
using GltfFileReader = std::function<std::string(const std::string& relative)>;

// Node trees deeper than this are refused.
constexpr int MaxGltfDepth = 64;

// `binary`: the bytes are a .glb file, else .gltf text.
GltfModel ReadGltf(std::string_view bytes, bool binary, std::string_view label, const GltfFileReader& readFile);

}  // namespace Engine
