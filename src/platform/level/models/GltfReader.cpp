/*
 * Turns the bytes of a glTF model into meshes, materials and a node tree, refusing with a
 * LevelDataError what it cannot use. ReadGltf first parses the JSON with the level's parser and
 * checks the images' buffer views, then lets tinygltf load the model through callbacks that reach
 * files only by the caller's reader. Reader then walks the loaded model in a fixed order: meshes,
 * materials, nodes. ReadPrimitive takes its numbers through Check, which proves an accessor's
 * range before Elements reads from it. The Callbacks object is shared by the parser and Reader, so
 * it and the model must outlive both uses.
 */
#include "platform/level/models/GltfReader.h"

// The parser's own image decoding, image writing and file system stay out: images go through the
// level's decoders and files through the reader the caller gives.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <fstream>  // the parser's writer names it even without its file system
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include <fmt/format.h>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/Debug.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/textures/Texture2D.h"
#include "platform/web/ImageDecoder.h"

namespace Engine {
namespace {

// Far past any model of a level, and well short of what a few hostile bytes could make the
// renderer copy (each triangle is drawn from three vertices of its own).
constexpr size_t MaxVertices = 1u << 20;
constexpr size_t MaxTriangles = 1u << 20;

// Ends the whole read: the exception leaves ReadGltf and no partial model is returned. Problems
// with a single image do not come here once its indices are valid; they are logged in
// Reader::Image instead.
[[noreturn]] void Fail(std::string_view label, const std::string& problem) {
  throw LevelDataError(fmt::format("{}: {}", label, problem));
}

// What the parser's callbacks share: the caller's file reader, and the bytes of images given as
// data URIs (the parser decodes the base64 and hands them to the image loader).
struct Callbacks {
  // Borrowed from ReadGltf's caller, and used both while parsing and later when Reader loads image
  // files.
  const GltfFileReader* readFile = nullptr;
  // Keyed by the image's index in the file, which is how Reader::Image finds the bytes again.
  std::map<int, std::string> embedded;
};

// Stands in for the parser's image decoder and postpones the work to Reader::Image. The bytes are
// copied because they belong to the parser and are only lent for the call.
bool KeepEmbeddedImage(tinygltf::Image* image, int index, std::string*, std::string*, int, int,
                       const unsigned char* bytes, int size, void* user) {
  // An image in a buffer view is read later, once its view is checked against its buffer; only a
  // data URI's bytes, decoded by the parser into its own storage, are kept here, undecoded.
  if (image->bufferView < 0 && bytes && size > 0)
    static_cast<Callbacks*>(user)->embedded[index].assign(reinterpret_cast<const char*>(bytes),
                                                          static_cast<size_t>(size));
  // Succeeds even when nothing was kept, so one bad image does not make the parser reject the
  // model; Reader::Image reports it later.
  return true;
}

bool AnyFile(const std::string&, void*) { return true; }  // the reader says what is missing
// Leaves the path as the parser built it, with no expansion, so the caller's reader receives a
// name relative to the model's folder.
std::string SamePath(const std::string& path, void*) { return path; }
// Bridges the two ways of reporting failure: the reader throws, while the parser expects false and
// a text. The text comes back to ReadGltf in the parser's error and is thrown again there under
// the model's label.
bool ReadThroughLevel(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
  try {
    const std::string bytes = (*static_cast<Callbacks*>(user)->readFile)(path);
    out->assign(bytes.begin(), bytes.end());
    return true;
  } catch (const LevelDataError& e) {
    if (err) *err = e.what();
    return false;
  }
}
// Fills the writing slot of the callback set and refuses, so the parser has no way to write a
// file.
bool WriteNothing(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err = "models are only read";
  return false;
}

// "%20" and the like, as URIs in the file are written.
std::string DecodeUri(const std::string& uri) {
  // Works in a single pass, so decoded text is not decoded again: "a%20b" gives "a b" (2 * 16 + 0
  // = 32, a space), while "%2520" gives "%20".
  std::string out;
  for (size_t i = 0; i < uri.size(); ++i) {
    const auto hex = [](char c) {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    // Both digits must exist and be hexadecimal; otherwise the percent sign is kept as it stands,
    // as in "50%" or "%zz".
    if (uri[i] == '%' && i + 2 < uri.size() && hex(uri[i + 1]) >= 0 && hex(uri[i + 2]) >= 0) {
      out += static_cast<char>(hex(uri[i + 1]) * 16 + hex(uri[i + 2]));
      // Skips the two digits; the loop's own step passes the percent sign.
      i += 2;
    } else {
      out += uri[i];
    }
  }
  return out;
}

// Copies with memcpy because the position need not be aligned for a uint32_t. The caller must make
// sure that four bytes exist at `at`.
uint32_t Word(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;  // little-endian, as the machine
}

// The JSON chunk of a .glb file, its header checked.
std::string_view JsonChunk(std::string_view bytes, std::string_view label) {
  // 20 bytes are the 12 of the file header and the 8 of the first chunk's header, so the Word
  // calls below stay inside the data.
  if (bytes.size() < 20 || bytes.substr(0, 4) != "glTF") Fail(label, "not a binary glTF file (no 'glTF' header)");
  if (Word(bytes, 4) != 2) Fail(label, fmt::format("binary glTF version {} is not 2", Word(bytes, 4)));
  // Held in 64 bits so that 20 + json cannot wrap: a chunk length of 0xFFFFFFFF would become 19 in
  // 32 bits and pass the test below.
  const uint64_t length = Word(bytes, 8), json = Word(bytes, 12);
  if (length > bytes.size() || 20 + json > length || Word(bytes, 16) != 0x4E4F534Au)
    Fail(label, "the binary glTF header does not match its chunks");
  // A view into the caller's bytes, not a copy; it is valid only as long as they are.
  return bytes.substr(20, json);
}

// The one place the parser reads a buffer view without checking it: an image stored in one.
void CheckImageViews(const nlohmann::json& document, std::string_view label) {
  // Works on raw JSON, before the parser has checked any types, so each step must allow for a
  // missing field or one of the wrong kind. A file without an image array has nothing to check.
  const auto images = document.find("images");
  if (images == document.end() || !images->is_array()) return;
  const nlohmann::json* views = document.contains("bufferViews") ? &document["bufferViews"] : nullptr;
  const nlohmann::json* buffers = document.contains("buffers") ? &document["buffers"] : nullptr;
  for (size_t i = 0; i < images->size(); ++i) {
    const nlohmann::json& image = (*images)[i];
    // Images given by a URI have no view and are left to the callbacks and Reader::Image.
    if (!image.is_object() || !image.contains("bufferView")) continue;
    // Follows an index into an array and answers null when the array is missing, the index is
    // negative or not an integer, it is past the end, or the entry is not an object.
    const auto unsignedAt = [](const nlohmann::json* array, const nlohmann::json& index) -> const nlohmann::json* {
      if (!array || !array->is_array() || !index.is_number_unsigned()) return nullptr;
      const uint64_t at = index.get<uint64_t>();
      return at < array->size() && (*array)[at].is_object() ? &(*array)[at] : nullptr;
    };
    const nlohmann::json* view = unsignedAt(views, image["bufferView"]);
    const nlohmann::json* buffer = view && view->contains("buffer") ? unsignedAt(buffers, (*view)["buffer"]) : nullptr;
    // An absent field takes the fallback, while a present one that is not an unsigned integer
    // reads as the largest value, so a negative length cannot pass for a small one.
    const auto number = [](const nlohmann::json& object, const char* key, uint64_t fallback) -> uint64_t {
      const auto it = object.find(key);
      if (it == object.end()) return fallback;
      return it->is_number_unsigned() ? it->get<uint64_t>() : std::numeric_limits<uint64_t>::max();
    };
    const uint64_t offset = view ? number(*view, "byteOffset", 0) : 0;
    // A view without a length falls back to the largest value rather than 0, so it is not mistaken
    // for an empty one.
    const uint64_t size = view ? number(*view, "byteLength", std::numeric_limits<uint64_t>::max()) : 0;
    const uint64_t available = buffer ? number(*buffer, "byteLength", 0) : 0;
    // Compares by subtraction because offset + size could wrap. With a buffer of 100 bytes, a view
    // at 90 of length 20 is refused, as 20 > 100 - 90. A missing view leaves the buffer null and
    // is refused as well.
    if (!buffer || offset > available || size > available - offset)
      Fail(label, fmt::format("image {} lies outside its buffer view's buffer", i));
  }
}

// Bytes per component; 0 marks a type that is not handled. Check calls it only after the component
// type has matched its caller's list.
int ComponentSize(int type) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
  }
}

// An accessor's elements, checked to lie inside its view and buffer.
struct Elements {
  // Points into the model's own buffer, so it lives only as long as the model stays unchanged. It
  // is null when count is 0, and then nothing may be read.
  const unsigned char* first = nullptr;
  size_t stride = 0;
  size_t count = 0;
  int componentType = 0;
  bool normalized = false;

  // Reads one component as a float. Integers are always scaled to 0..1 (an unsigned byte of 51
  // gives 0.2) whatever `normalized` says, so callers that accept integers must test that flag
  // themselves. Neither argument is checked against the accessor's shape.
  float Float(size_t element, int component) const {
    const unsigned char* at = first + element * stride + static_cast<size_t>(component) * ComponentSize(componentType);
    switch (componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float v;
        // Copied rather than read through a float pointer, since the offset and stride come from
        // the file and may leave the value unaligned.
        std::memcpy(&v, at, 4);
        return v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return static_cast<float>(*at) / 255.0f;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, at, 2);
        return static_cast<float>(v) / 65535.0f;
      }
      default: return 0.0f;
    }
  }
  // Reads a whole, unscaled integer, unlike Float. The default branch takes four bytes, so Check
  // must already have limited the component type to the unsigned ones.
  uint32_t Index(size_t element) const {
    const unsigned char* at = first + element * stride;
    switch (componentType) {
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *at;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, at, 2);
        return v;
      }
      default: {
        uint32_t v;
        std::memcpy(&v, at, 4);
        return v;
      }
    }
  }
};

const char* TypeName(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR: return "SCALAR";
    case TINYGLTF_TYPE_VEC2: return "VEC2";
    case TINYGLTF_TYPE_VEC3: return "VEC3";
    case TINYGLTF_TYPE_VEC4: return "VEC4";
    default: return "another type";
  }
}

// Follows accessor, then view, then buffer, and tests each link before using it, so the Elements
// it returns can be read for any element below count without further checks. `what` only serves
// the error messages.
Elements Check(const tinygltf::Model& model, int index, int type, std::initializer_list<int> componentTypes,
               std::string_view what, std::string_view label) {
  if (index < 0 || static_cast<size_t>(index) >= model.accessors.size())
    Fail(label, fmt::format("{} names accessor {}, which the file does not have", what, index));
  const tinygltf::Accessor& accessor = model.accessors[static_cast<size_t>(index)];
  const std::string name = fmt::format("accessor {} ({})", index, what);
  // A sparse accessor replaces some elements from a second set of data; reading only its view
  // would silently give wrong values.
  if (accessor.sparse.isSparse) Fail(label, fmt::format("{} is sparse; sparse accessors are not read", name));
  if (accessor.type != type) Fail(label, fmt::format("{} is not {}", name, TypeName(type)));
  if (std::find(componentTypes.begin(), componentTypes.end(), accessor.componentType) == componentTypes.end())
    Fail(label, fmt::format("{} has component type {}, which it may not have", name, accessor.componentType));
  if (accessor.bufferView < 0 || static_cast<size_t>(accessor.bufferView) >= model.bufferViews.size())
    Fail(label, fmt::format("{} has no buffer view", name));
  const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(accessor.bufferView)];
  if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size())
    Fail(label, fmt::format("buffer view {} names buffer {}, which the file does not have", accessor.bufferView,
                            view.buffer));
  const std::vector<unsigned char>& buffer = model.buffers[static_cast<size_t>(view.buffer)].data;
  // The offset is tested first, so the subtraction after it cannot go below zero.
  if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
    Fail(label, fmt::format("buffer view {} lies past the end of its buffer", accessor.bufferView));
  // Callers ask only for SCALAR, VEC2 or VEC3, so 3 is what remains; accepting another type means
  // extending this line.
  const int components = type == TINYGLTF_TYPE_SCALAR ? 1 : (type == TINYGLTF_TYPE_VEC2 ? 2 : 3);
  const size_t element = static_cast<size_t>(components) * ComponentSize(accessor.componentType);
  // A stride of 0 means tightly packed elements: for VEC3 floats that is 3 * 4 = 12 bytes.
  const size_t stride = view.byteStride ? view.byteStride : element;
  if (stride < element)
    Fail(label, fmt::format("buffer view {} has a stride of {} bytes, less than the {} of {}'s elements",
                            accessor.bufferView, stride, element, name));
  Elements out;
  out.count = accessor.count;
  out.stride = stride;
  out.componentType = accessor.componentType;
  out.normalized = accessor.normalized;
  // Must come before the range test, where count - 1 would wrap for an empty accessor.
  if (accessor.count == 0) return out;
  // The last element ends at offset + stride * (count - 1) + element, inside the view.
  const size_t room = view.byteLength;
  // Solved for the count by division so that a huge count cannot overflow a product. For a 48-byte
  // view, an offset of 12 and packed 12-byte elements, (48 - 12 - 12) / 12 = 2, so count - 1 may
  // be at most 2: three elements, ending exactly at 48.
  if (accessor.byteOffset > room || element > room - accessor.byteOffset ||
      (accessor.count - 1) > (room - accessor.byteOffset - element) / stride)
    Fail(label, fmt::format("{} reads past the end of buffer view {}", name, accessor.bufferView));
  out.first = buffer.data() + view.byteOffset + accessor.byteOffset;
  return out;
}

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Builds one mesh from one primitive. Positions come first because their count is what normals,
// texture coordinates and indices are checked against. `vertices` and `triangles` are running
// totals that the caller keeps over the whole model.
std::shared_ptr<Mesh> ReadPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                                    const std::string& what, std::string_view label, size_t& vertices,
                                    size_t& triangles) {
  // -1 is the parser's value for a mode that was not given, which glTF defines as triangles.
  if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES)
    Fail(label, fmt::format("{} draws mode {}; only triangles are read", what, primitive.mode));
  const auto attribute = [&](const char* name) {
    const auto it = primitive.attributes.find(name);
    // -2 means the attribute is absent. An index of -1 is thus not taken for a missing attribute
    // but goes on to Check, which refuses it.
    return it == primitive.attributes.end() ? -2 : it->second;
  };
  const int positionAccessor = attribute("POSITION");
  if (positionAccessor == -2) Fail(label, fmt::format("{} has no POSITION", what));
  const Elements positions = Check(model, positionAccessor, TINYGLTF_TYPE_VEC3, {TINYGLTF_COMPONENT_TYPE_FLOAT},
                                   what + " POSITION", label);
  const size_t count = positions.count;
  // Counted per primitive, even when several share one accessor, because each gets its own copy; a
  // small file that names the same data many times still meets the limit. The test comes before
  // the memory is reserved.
  vertices += count;
  if (vertices > MaxVertices) Fail(label, fmt::format("more than {} vertices in all", MaxVertices));

  auto mesh = std::make_shared<Mesh>();
  mesh->vertices.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const glm::vec3 p(-positions.Float(i, 0), positions.Float(i, 1), positions.Float(i, 2));
    if (!Finite(p)) Fail(label, fmt::format("{} POSITION {} is not a finite number", what, i));
    mesh->vertices.push_back(p);
  }
  if (const int normals = attribute("NORMAL"); normals != -2) {
    const Elements n = Check(model, normals, TINYGLTF_TYPE_VEC3, {TINYGLTF_COMPONENT_TYPE_FLOAT}, what + " NORMAL", label);
    // Vertex i takes normal i, so the two lists must be equally long.
    if (n.count != count) Fail(label, fmt::format("{} has {} normals for {} positions", what, n.count, count));
    // One zero-length normal drops the whole list, since a mesh's normals must cover every vertex
    // or be empty.
    bool usable = true;
    mesh->normals.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      const glm::vec3 v(-n.Float(i, 0), n.Float(i, 1), n.Float(i, 2));
      if (!Finite(v)) Fail(label, fmt::format("{} NORMAL {} is not a finite number", what, i));
      const float length = glm::length(v);
      usable = usable && length > 1e-6f;
      // Unit length is restored here; a near-zero vector is stored as it is, to avoid dividing by
      // it, and the list is cleared afterwards.
      mesh->normals.push_back(length > 1e-6f ? v / length : v);
    }
    if (!usable) mesh->normals.clear();  // the faces' own normals stand in for a zero one
  }
  if (const int uv = attribute("TEXCOORD_0"); uv != -2) {
    const Elements t = Check(model, uv, TINYGLTF_TYPE_VEC2,
                             {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                              TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                             what + " TEXCOORD_0", label);
    if (t.count != count) Fail(label, fmt::format("{} has {} texture coordinates for {} positions", what, t.count, count));
    // Float would scale such integers to 0..1 all the same, so a coordinate meant as 2 would come
    // out as 2 / 255.
    if (t.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && !t.normalized)
      Fail(label, fmt::format("{} TEXCOORD_0 of integers must be normalized", what));
    mesh->uv.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      const glm::vec2 v(t.Float(i, 0), 1.0f - t.Float(i, 1));
      if (!std::isfinite(v.x) || !std::isfinite(v.y))
        Fail(label, fmt::format("{} TEXCOORD_0 {} is not a finite number", what, i));
      mesh->uv.push_back(v);
    }
  }

  std::vector<uint32_t> indices;
  if (primitive.indices >= 0) {
    const Elements e = Check(model, primitive.indices, TINYGLTF_TYPE_SCALAR,
                             {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                              TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                             what + " indices", label);
    // An early stop before memory is reserved for this primitive alone; the total over all
    // primitives is tested further down.
    if (e.count / 3 > MaxTriangles) Fail(label, fmt::format("more than {} triangles in all", MaxTriangles));
    indices.reserve(e.count);
    for (size_t i = 0; i < e.count; ++i) {
      const uint32_t index = e.Index(i);
      // Guarantees that the finished mesh holds no index outside its vertex list.
      if (index >= count) Fail(label, fmt::format("{} index {} is {}, past its {} vertices", what, i, index, count));
      indices.push_back(index);
    }
  } else {
    // Without indices, the vertices are taken in order, three to a triangle: 0 1 2, 3 4 5 and so
    // on.
    indices.resize(count);
    for (size_t i = 0; i < count; ++i) indices[i] = static_cast<uint32_t>(i);
  }
  // Besides refusing a broken list, this keeps t + 1 and t + 2 in range in the swap below.
  if (indices.size() % 3 != 0)
    Fail(label, fmt::format("{} has {} indices, not three per triangle", what, indices.size()));
  triangles += indices.size() / 3;
  if (triangles > MaxTriangles) Fail(label, fmt::format("more than {} triangles in all", MaxTriangles));
  // Mirroring x turns each triangle over: swap two corners to keep its front outside.
  for (size_t t = 0; t < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
  mesh->indices = std::move(indices);
  return mesh;
}

// Converts linear light to sRGB after limiting it to 0..1: 0.5 becomes about 0.735. Values up to
// 0.0031308 use the straight part of the curve, larger ones the power part.
float Encode(float linear) {
  linear = std::clamp(linear, 0.0f, 1.0f);
  return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

// Converts a loaded model for a single call of Read. It holds references to the model and
// callbacks and a view of the label, owns none of them, and caches images and textures so that
// materials can share them.
class Reader {
 public:
  Reader(const tinygltf::Model& model, Callbacks& callbacks, std::string_view label)
      : model(model), callbacks(callbacks), label(label), textures(model.images.size()), decoded(model.images.size()) {}

  // The order matters: nodes are checked against the meshes already in `out`, so meshes come
  // first. One entry is pushed for each glTF mesh and material, which keeps the file's indices
  // valid in the result.
  GltfModel Read() {
    GltfModel out;
    size_t vertices = 0, triangles = 0;
    for (size_t m = 0; m < model.meshes.size(); ++m) {
      std::vector<GltfPrimitive> primitives;
      for (size_t p = 0; p < model.meshes[m].primitives.size(); ++p) {
        const tinygltf::Primitive& primitive = model.meshes[m].primitives[p];
        const std::string what = fmt::format("mesh {} primitive {}", m, p);
        GltfPrimitive read;
        read.mesh = ReadPrimitive(model, primitive, what, label, vertices, triangles);
        // The size is cast to int so that -1, meaning no material, is compared as a signed number;
        // lower values are refused.
        if (primitive.material >= static_cast<int>(model.materials.size()) || primitive.material < -1)
          Fail(label, fmt::format("{} names material {}, which the file does not have", what, primitive.material));
        read.material = primitive.material;
        primitives.push_back(std::move(read));
      }
      out.meshes.push_back(std::move(primitives));
    }
    for (size_t i = 0; i < model.materials.size(); ++i) out.materials.push_back(ReadMaterial(i));

    std::vector<int> roots;
    // An unset default scene is -1 and passes. The first scene is then used, or the nodes without
    // a parent if the file has no scenes.
    if (model.defaultScene >= static_cast<int>(model.scenes.size()))
      Fail(label, fmt::format("the default scene {} is not in the file", model.defaultScene));
    if (!model.scenes.empty()) {
      roots = model.scenes[static_cast<size_t>(std::max(model.defaultScene, 0))].nodes;
    } else {
      // No scene: every node that is no other's child.
      std::vector<char> child(model.nodes.size(), 0);
      for (const tinygltf::Node& node : model.nodes)
        for (int c : node.children)
          if (c >= 0 && static_cast<size_t>(c) < child.size()) child[static_cast<size_t>(c)] = 1;
      for (size_t i = 0; i < model.nodes.size(); ++i)
        if (!child[i]) roots.push_back(static_cast<int>(i));
    }
    // Cleared once for all roots and not per root, so a node shared by two roots is refused too.
    visited.assign(model.nodes.size(), 0);
    for (int root : roots) out.roots.push_back(ReadNode(root, 0, out));
    return out;
  }

 private:
  // Converts a node and, by recursion, its subtree. `out` serves only to check mesh indices; the
  // finished node is returned by value for the parent to store.
  GltfNode ReadNode(int index, int depth, const GltfModel& out) {
    if (index < 0 || static_cast<size_t>(index) >= model.nodes.size())
      Fail(label, fmt::format("node {} is not in the file", index));
    // Roots are at depth 0, so 64 levels are accepted and a node at depth 64 is refused. This
    // bounds the recursion.
    if (depth >= MaxGltfDepth) Fail(label, fmt::format("nodes nest deeper than {} levels", MaxGltfDepth));
    // Marks are never removed on the way back up, so this catches shared children as well as loops
    // and limits the tree to one entry per node of the file.
    if (visited[static_cast<size_t>(index)])
      Fail(label, fmt::format("node {} is reached twice (it has two parents, or contains itself)", index));
    visited[static_cast<size_t>(index)] = 1;
    const tinygltf::Node& node = model.nodes[static_cast<size_t>(index)];
    GltfNode read;
    read.name = node.name.empty() ? fmt::format("Node {}", index) : node.name;
    // Answers whether the field was given, and fails if it has the wrong number of values, a
    // non-finite one, or one beyond 1e9 in size. An empty field is fine and leaves the default in
    // place.
    const auto finite = [&](const std::vector<double>& values, size_t size, const char* what) {
      if (!values.empty() && values.size() != size)
        Fail(label, fmt::format("node {} has {} numbers in its {}, not {}", index, values.size(), what, size));
      for (double v : values)
        if (!std::isfinite(v) || std::abs(v) > 1e9)
          Fail(label, fmt::format("node {} has an unusable number in its {}", index, what));
      return !values.empty();
    };
    glm::vec3 t(0.0f), s(1.0f);
    glm::quat r(1.0f, 0.0f, 0.0f, 0.0f);
    // A matrix takes precedence: when it is given, the separate translation, rotation and scale
    // are not looked at.
    if (finite(node.matrix, 16, "matrix")) {
      glm::mat4 m;
      // glTF stores matrices by column, as glm indexes them, so nothing is transposed: the
      // translation's x, number 12, goes to m[3][0].
      for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) m[c][row] = static_cast<float>(node.matrix[static_cast<size_t>(c * 4 + row)]);
      // decompose needs somewhere to put these two, but a node carries only position, rotation and
      // scale.
      glm::vec3 skew;
      glm::vec4 perspective;
      if (!glm::decompose(m, s, r, t, skew, perspective))
        Fail(label, fmt::format("node {} has a matrix that is not a transform", index));
    } else {
      if (finite(node.translation, 3, "translation"))
        t = glm::vec3(node.translation[0], node.translation[1], node.translation[2]);
      if (finite(node.rotation, 4, "rotation")) {
        // glTF orders a quaternion x, y, z, w, while this constructor takes w first.
        r = glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
        // Must precede the normalization below, which would divide by zero.
        if (glm::length(r) < 1e-6f) Fail(label, fmt::format("node {} has a rotation of length 0", index));
      }
      if (finite(node.scale, 3, "scale")) s = glm::vec3(node.scale[0], node.scale[1], node.scale[2]);
    }
    // Mirrored in x: positions change sign in x, rotations turn the other way about y and z.
    read.position = glm::vec3(-t.x, t.y, t.z);
    r = glm::normalize(r);
    // A quarter turn about y, (w 0.707, y 0.707), becomes (w 0.707, y -0.707), while a turn about
    // x is unchanged.
    read.rotation = glm::quat(r.w, r.x, -r.y, -r.z);
    // Scale keeps its sign, since mirroring x twice, before and after scaling along the axes,
    // cancels out.
    read.scale = s;
    if (node.mesh >= 0) {
      if (static_cast<size_t>(node.mesh) >= out.meshes.size())
        Fail(label, fmt::format("node {} names mesh {}, which the file does not have", index, node.mesh));
      read.mesh = node.mesh;
    } else if (node.mesh < -1) {
      Fail(label, fmt::format("node {} names mesh {}, which the file does not have", index, node.mesh));
    }
    for (int child : node.children) read.children.push_back(ReadNode(child, depth + 1, out));
    return read;
  }

  // A factor left empty by the parser keeps GltfMaterial's default colour. Bad numbers or indices
  // refuse the model, while an image that cannot be decoded only leaves its texture null.
  GltfMaterial ReadMaterial(size_t index) {
    const tinygltf::Material& material = model.materials[index];
    GltfMaterial read;
    read.name = material.name.empty() ? fmt::format("Material {}", index) : material.name;
    const std::vector<double>& factor = material.pbrMetallicRoughness.baseColorFactor;
    if (factor.size() == 4) {
      for (double v : factor)
        if (!std::isfinite(v)) Fail(label, fmt::format("material {} has an unusable base colour", index));
      // glTF gives the factor in linear light; the engine's materials are authored in sRGB.
      read.color = Color(Encode(static_cast<float>(factor[0])), Encode(static_cast<float>(factor[1])),
                         Encode(static_cast<float>(factor[2])), std::clamp(static_cast<float>(factor[3]), 0.0f, 1.0f));
    } else if (!factor.empty()) {
      Fail(label, fmt::format("material {} has {} numbers in its base colour, not 4", index, factor.size()));
    }
    const std::vector<double>& glow = material.emissiveFactor;
    if (glow.size() == 3 && std::isfinite(glow[0]) && std::isfinite(glow[1]) && std::isfinite(glow[2]))
      read.emission = Color(Encode(static_cast<float>(glow[0])), Encode(static_cast<float>(glow[1])),
                            Encode(static_cast<float>(glow[2])));
    else if (!glow.empty())
      Fail(label, fmt::format("material {} has an unusable emissive factor", index));
    read.baseColorTexture = TextureOf(material.pbrMetallicRoughness.baseColorTexture.index, index);
    read.normalTexture = TextureOf(material.normalTexture.index, index);
    return read;
  }

  // Resolves texture to image to shared Texture2D. Null means that there is no texture to use:
  // none named, no source image, or an image that failed to load.
  std::shared_ptr<Texture2D> TextureOf(int texture, size_t material) {
    if (texture < 0) return nullptr;
    if (static_cast<size_t>(texture) >= model.textures.size())
      Fail(label, fmt::format("material {} names texture {}, which the file does not have", material, texture));
    const tinygltf::Texture& t = model.textures[static_cast<size_t>(texture)];
    if (t.source < 0) return nullptr;
    if (static_cast<size_t>(t.source) >= model.images.size())
      Fail(label, fmt::format("texture {} names image {}, which the file does not have", texture, t.source));
    auto image = Image(static_cast<size_t>(t.source));
    if (!image) return nullptr;
    // Repeat is used unless a valid sampler asks for clamping in wrapS; the texture is given this
    // one mode for both directions.
    TextureWrapMode wrap = TextureWrapMode::Repeat;
    if (t.sampler >= 0 && static_cast<size_t>(t.sampler) < model.samplers.size() &&
        model.samplers[static_cast<size_t>(t.sampler)].wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE)
      wrap = TextureWrapMode::Clamp;
    // One texture per image and wrap mode: materials that share an image share its pixels.
    auto& slot = textures[static_cast<size_t>(t.source)][wrap == TextureWrapMode::Clamp];
    // The wrap mode belongs to the texture object, so an image used both ways needs two textures,
    // though it is decoded only once.
    if (!slot) {
      slot = Texture2D::FromPixels32(image->width, image->height, image->pixels, image->name);
      slot->SetWrapMode(wrap);
    }
    return slot;
  }

  struct Decoded {
    int32_t width = 0, height = 0;
    std::vector<Color32> pixels;
    std::string name;
  };
  // Loads and decodes an image on first use and answers the cached result afterwards, or null if
  // it failed. The pointer stays valid because `decoded` gets its size in the constructor and
  // never grows.
  const Decoded* Image(size_t index) {
    if (decoded[index].tried) return decoded[index].image.pixels.empty() ? nullptr : &decoded[index].image;
    // Set before any work, so a failing image is neither loaded nor logged again for the next
    // material; its empty pixels mark the failure.
    decoded[index].tried = true;
    const tinygltf::Image& image = model.images[index];
    std::string bytes;
    std::string problem;
    if (image.bufferView >= 0) {
      // Checked before parsing (CheckImageViews); the buffer's bytes are the file's.
      const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(image.bufferView)];
      const std::vector<unsigned char>& buffer = model.buffers[static_cast<size_t>(view.buffer)].data;
      // CheckImageViews compared the lengths declared in the JSON; this compares with the bytes
      // actually loaded before copying them.
      if (view.byteOffset <= buffer.size() && view.byteLength <= buffer.size() - view.byteOffset)
        bytes.assign(reinterpret_cast<const char*>(buffer.data() + view.byteOffset), view.byteLength);
      else
        problem = "it lies outside its buffer";
    } else if (!image.uri.empty()) {
      try {
        // The URI is decoded here because the parser leaves external images alone. A missing file
        // becomes a logged problem rather than a refused model.
        bytes = (*callbacks.readFile)(DecodeUri(image.uri));
      } catch (const LevelDataError& e) {
        problem = e.what();
      }
    } else if (auto it = callbacks.embedded.find(static_cast<int>(index)); it != callbacks.embedded.end()) {
      // Moving the bytes out is fine because `tried` lets each image get here only once.
      bytes = std::move(it->second);
    }
    DecodedPixels pixels;
    if (problem.empty()) {
      pixels = DecodePixels(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), Texture2D::FileLimits());
      problem = pixels.error;
    }
    if (pixels.pixels.empty()) {
      Debug::LogError(fmt::format("{}: image {} cannot be used ({}); its materials are drawn without it", label, index,
                                  problem.empty() ? "no pixels" : problem));
      return nullptr;
    }
    Decoded& out = decoded[index].image;
    out.width = pixels.width;
    out.height = pixels.height;
    out.pixels = std::move(pixels.pixels);
    out.name = image.name.empty() ? fmt::format("Image {}", index) : image.name;
    return &out;
  }

  const tinygltf::Model& model;
  Callbacks& callbacks;
  std::string_view label;
  std::vector<std::array<std::shared_ptr<Texture2D>, 2>> textures;  // per image: repeat, clamp
  // `tried` with empty pixels means failed; not tried means not needed so far.
  struct Slot {
    bool tried = false;
    Decoded image;
  };
  std::vector<Slot> decoded;
  // One flag per node, sized by Read before the first ReadNode call.
  std::vector<char> visited;
};

}  // namespace

GltfModel ReadGltf(std::string_view bytes, bool binary, std::string_view label, const GltfFileReader& readFile) {
  // Parsed once here too: the level's parser bounds nesting (the parser would recurse into it) and
  // names the place of malformed text, and images stored in buffer views are checked up front.
  const std::string_view text = binary ? JsonChunk(bytes, label) : bytes;
  // Must run before tinygltf sees the bytes. The parsed document serves only this check and is
  // dropped; both calls throw when the file is unusable.
  CheckImageViews(ParseLevelJson(text, label), label);

  // Declared before the parser, which keeps pointers to it, and passed on to Reader, which takes
  // the embedded images from it.
  Callbacks callbacks;
  callbacks.readFile = &readFile;
  tinygltf::TinyGLTF parser;
  parser.SetImageLoader(&KeepEmbeddedImage, &callbacks);
  parser.SetFsCallbacks({&AnyFile, &SamePath, &ReadThroughLevel, &WriteNothing, &callbacks});
  tinygltf::Model model;
  std::string error, warning;
  bool loaded = false;
  try {
    // The empty base folder keeps the names of buffer files relative, as the caller's reader
    // expects them.
    loaded = binary ? parser.LoadBinaryFromMemory(&model, &error, &warning,
                                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  static_cast<unsigned int>(bytes.size()), "")
                    : parser.LoadASCIIFromString(&model, &error, &warning, bytes.data(),
                                                 static_cast<unsigned int>(bytes.size()), "");
  } catch (const std::exception& e) {
    // An exception from the parser leaves `loaded` false, so it ends in the same LevelDataError as
    // an ordinary parse failure.
    error = e.what();
  }
  while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
  // Warnings are not reported, and an error text counts only when loading failed.
  if (!loaded) Fail(label, error.empty() ? "not a usable glTF file" : error);
  return Reader(model, callbacks, label).Read();
}

}  // namespace Engine
