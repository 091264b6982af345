#pragma once
// Builds objects from level JSON: scene files, template files and template instances with their
// overrides. Components are added in their authored order; references wait in the builder's
// table until ResolveReferences, so they may name objects built after them. Bad data is logged
// (one line per item, naming file, object and field) and skipped. Nothing here wakes objects:
// callers hold a Runtime::ConstructionScope.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflection/ReadContext.h"

namespace Engine {

class GameObject;
class LevelContext;
class Prefab;
class Scene;
class Transform;
struct TypeInfo;

class ObjectBuilder {
 public:
  // Hierarchies (counting template nesting) deeper than this are cut off.
  static constexpr int MaxDepth = 100;
  // Objects one builder (one scene load or one template copy) may make; the rest is skipped
  // after one error line.
  static constexpr int MaxObjects = 50000;

  // `level` (may be null) is where template, asset and mesh paths load from.
  ObjectBuilder(LevelContext* level, Scene& scene);

  // The objects of a scene document {"objects": [...]}, at the scene's root. A document of
  // another shape throws LevelDataError.
  void BuildScene(const nlohmann::json& document, std::string_view file);
  // A copy of a template under `parent` (or at the scene root); null when it cannot build.
  GameObject* BuildTemplate(const Prefab& prefab, Transform* parent);
  // One object's JSON as if read from `file`, its ids going into `scope`.
  GameObject* BuildObject(const nlohmann::json& json, Transform* parent, std::string_view file,
                          ReferenceScope& scope);

  ReferenceTable& References() { return references; }
  // Values written as {"shared": n} (copies of live objects) read from this table.
  void SetShared(const std::vector<std::shared_ptr<Object>>* table) { shared = table; }
  void ResolveReferences() { references.Resolve(); }

 private:
  struct Frame {
    std::string file;
    ReferenceScope* scope = nullptr;
    std::string parentPath;  // names from the file's root down to the parent
    int depth = 0;
  };

  GameObject* Build(const nlohmann::json& json, Transform* parent, const Frame& frame);
  GameObject* BuildInstance(const nlohmann::json& json, Transform* parent, const Frame& frame);
  GameObject* Instantiate(const Prefab& prefab, const nlohmann::json* instance, Transform* parent, const Frame& frame,
                          const std::string& path);
  void ApplyKeys(GameObject& object, const nlohmann::json& json, const Frame& frame, const std::string& path,
                 bool instance);
  bool ApplyProperty(GameObject& object, const std::string& key, const nlohmann::json& value, ReadContext& context);
  void AddComponents(GameObject& object, const nlohmann::json& list, ReadContext& context);
  void AddChildren(GameObject& object, const nlohmann::json& list, const Frame& frame, const std::string& path);
  void ApplyOverrides(GameObject& root, const nlohmann::json& list, const Frame& frame, const std::string& path);
  void RegisterId(const nlohmann::json& value, RefTarget target, ReadContext& context);
  ReadContext Context(const Frame& frame, std::string object);
  GameObject& Create(std::string name, Transform* parent);

  LevelContext* level;
  Scene& scene;
  ReferenceTable references;
  const std::vector<std::shared_ptr<Object>>* shared = nullptr;
  std::vector<std::string> templateStack;  // templates being built, outermost first
  int built = 0;
  bool overBound = false;
  std::unordered_map<const TypeInfo*, int> perType;  // components of bounded types built so far
};

}  // namespace Engine
