#pragma once
// What a field codec sees while it reads or writes level data: where the value sits (so the one
// log line a bad value earns names file, object, component and field), the level to load assets
// and templates from, and the references that wait until every object of the build exists.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class Component;
class GameObject;
class LevelContext;
class Object;
class Scene;

// What a reference found: an object, and the component when the id named a component.
struct RefTarget {
  GameObject* object = nullptr;
  Component* component = nullptr;
};

// A reference as authored: {"ref": id} or {"path": "Root/Child"}, optionally narrowed to the
// index-th component of a registered type name.
struct RefRequest {
  std::string id;
  std::string path;
  std::string component;
  int index = 0;

  std::string Describe() const;
};

// Stores what a reference found into its field; answers why it cannot, empty on success.
using RefResolver = std::function<std::string(const RefTarget& found, const RefRequest& request)>;

// The ids one file (or one template instance) defines, and where its paths start: a template
// instance's paths start at its root, then at the scene's roots; a scene file's at the roots.
struct ReferenceScope {
  std::unordered_map<std::string, RefTarget> ids;
  GameObject* root = nullptr;
  Scene* scene = nullptr;
};

// References read during one build, resolved when the build is complete.
class ReferenceTable {
 public:
  ReferenceScope& NewScope(Scene* scene, GameObject* root = nullptr);
  void Add(RefRequest request, RefResolver resolve, ReferenceScope* scope, const void* owner, std::string fieldPath,
           std::string location);
  // Forgets what earlier reads of this field (or anything inside it) left pending: the field is
  // being read again and the old values' memory may go.
  void Drop(const void* owner, std::string_view fieldPath);
  // Resolves every pending reference in the order read; each one that fails writes one line.
  void Resolve();
  size_t PendingCount() const { return pending.size(); }

 private:
  struct Pending {
    RefRequest request;
    RefResolver resolve;
    ReferenceScope* scope;
    const void* owner;
    std::string fieldPath;
    std::string location;
    bool dropped = false;
  };
  std::vector<std::unique_ptr<ReferenceScope>> scopes;
  std::vector<Pending> pending;
};

class ReadContext {
 public:
  // Nesting of values deeper than this is refused (hostile files would exhaust the stack).
  static constexpr size_t MaxDepth = 64;

  std::string file;
  std::string object;     // path of names inside the file
  std::string component;  // registered type name, "" outside components
  LevelContext* level = nullptr;
  ReferenceTable* references = nullptr;  // null where references cannot be read (data assets)
  ReferenceScope* scope = nullptr;
  const void* owner = nullptr;  // the object whose fields are read
  bool replacing = false;       // reading over earlier values (overrides)
  const std::vector<std::shared_ptr<Object>>* shared = nullptr;  // {"shared": n} values (cloning)

  class FieldGuard {
   public:
    explicit FieldGuard(std::vector<std::string>& path) : path(&path) {}
    FieldGuard(FieldGuard&& other) noexcept : path(other.path) { other.path = nullptr; }
    FieldGuard(const FieldGuard&) = delete;
    FieldGuard& operator=(const FieldGuard&) = delete;
    ~FieldGuard() {
      if (path) path->pop_back();
    }

   private:
    std::vector<std::string>* path;
  };
  [[nodiscard]] FieldGuard Field(std::string_view name);
  [[nodiscard]] FieldGuard Index(size_t index);
  std::string FieldPath() const;
  // True (and reported) when the value at hand is nested too deeply to read.
  bool TooDeep();

  // "file: object 'A/B', component 'T', field 'f.g[2]'"
  std::string Location() const;
  void Warn(std::string_view problem) const;
  void Error(std::string_view problem) const;

  // Queues a reference for the end of the build; reports and answers false where none can be.
  bool DeferReference(RefRequest request, RefResolver resolve);
  // The value of {"shared": n}; null (and reported) when it is not one.
  std::shared_ptr<Object> Shared(const nlohmann::json& value);

 private:
  std::vector<std::string> fieldPath;
};

class WriteContext {
 public:
  // Objects of the tree being written, by id; any other object is written by its scene path,
  // or, when collectExternals is set, by an id of the form "~N" naming externals[N].
  std::unordered_map<const GameObject*, std::string> ids;
  bool collectExternals = false;
  std::vector<GameObject*> externals;
  // When set, shared values (assets, templates, meshes) are written as {"shared": n} into it.
  std::vector<std::shared_ptr<Object>>* shared = nullptr;

  nlohmann::json ObjectReference(const GameObject& object);
  // A reference to `component` that reads back to the same one: among the components of its
  // object that `accepts`, narrowed by its registered name.
  nlohmann::json ComponentReference(const Component& component, bool (*accepts)(const Component&));
  nlohmann::json Share(std::shared_ptr<Object> value);

 private:
  std::unordered_map<const Object*, size_t> sharedIndex;
};

}  // namespace Engine
