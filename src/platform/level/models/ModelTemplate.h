#pragma once
// A glTF model of the level (.gltf or .glb) as an object template: `{"template": "models/Lamp.glb"}`
// places a copy of it as any template file is placed, overrides and all. The copy's root is named
// after the file; under it each node of the model's scene is an object with the node's name and
// transform, and each primitive of a node's mesh is drawn by a MeshFilter and MeshRenderer on that
// object (a mesh of several primitives puts each on a child named "<node> <n>").
// The model's meshes and materials join the level's caches under "<file>#<mesh>.<primitive>" and
// "<file>#material<n>" ("<file>#material" for glTF's default white), so a MeshFilter or renderer
// may name them directly. Buffers and images the model names are level files, looked up from the
// model's folder. A file that cannot be used is reported naming it, and loads nothing.
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class LevelContext;
class Prefab;

// Whether a level-relative path names a model file (by its extension, any case).
bool IsModelFile(std::string_view path);
// The template of the model file at the normalised level-relative path `key`; null with `error`
// set when it cannot be used.
std::shared_ptr<Prefab> LoadModelTemplate(LevelContext& level, const std::string& key, std::string& error);

}  // namespace Engine
