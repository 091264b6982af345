/*
 * Carries the state of one read or write of level data: where the reader stands, for messages, and
 * which references wait for their targets. While fields are read, references are queued in a
 * ReferenceTable under a scope; Resolve later looks each one up, by id and then by path, and hands
 * the target to the resolver stored with it. On the write side, WriteContext produces the matching
 * reference and shared-value JSON.
 */
#include "platform/reflection/ReadContext.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine {

// For messages, for example: 'd1' (path 'Root/Door') component 'Door' index 1.
std::string RefRequest::Describe() const {
  std::string text = !id.empty() ? fmt::format("'{}'", id) : fmt::format("path '{}'", path);
  if (!id.empty() && !path.empty()) text += fmt::format(" (path '{}')", path);
  if (!component.empty()) text += fmt::format(" component '{}'", component);
  if (index > 0) text += fmt::format(" index {}", index);
  return text;
}

// ---------------------------------------------------------------------------------------------

ReferenceScope& ReferenceTable::NewScope(Scene* scene, GameObject* root) {
  // Each scope has its own allocation, so the returned reference and the scope pointers held by
  // pending entries stay valid as more scopes are added.
  auto scope = std::make_unique<ReferenceScope>();
  scope->scene = scene;
  scope->root = root;
  scopes.push_back(std::move(scope));
  return *scopes.back();
}

void ReferenceTable::Add(RefRequest request, RefResolver resolve, ReferenceScope* scope, const void* owner,
                         std::string fieldPath, std::string location) {
  pending.push_back({std::move(request), std::move(resolve), scope, owner, std::move(fieldPath), std::move(location)});
}

// Cancels the waiting references of one owner at a field and everything below it. Entries are only
// marked, and Resolve skips them, so their resolvers never run.
void ReferenceTable::Drop(const void* owner, std::string_view fieldPath) {
  for (auto& p : pending) {
    if (p.dropped || p.owner != owner) continue;
    std::string_view path = p.fieldPath;
    if (path.substr(0, fieldPath.size()) != fieldPath) continue;
    // The next character must end a path part: "items" covers "items", "items[2]" and
    // "items.door", but not "itemsLeft". The prefix test above ensures that a path of another
    // length is longer, so the index is in range.
    if (path.size() == fieldPath.size() || path[fieldPath.size()] == '.' || path[fieldPath.size()] == '[')
      p.dropped = true;
  }
}

namespace {

// Name lookups for one Resolve pass, built on first use: each node's first child by name and each
// scene's roots by name (in order), so a path costs its depth, not the size of the scene.
class PathIndex {
 public:
  Transform* Child(const Transform& node, std::string_view name) {
    auto [it, made] = children.try_emplace(&node);
    if (made)
      for (size_t i = 0; i < node.ChildCount(); ++i) {
        Transform* child = node.GetChild(i);
        // try_emplace keeps the first of several children with one name. The keys are views, not
        // copies, so the index must not outlive the names.
        it->second.try_emplace(child->gameObject().Name(), child);
      }
    auto found = it->second.find(name);
    return found == it->second.end() ? nullptr : found->second;
  }
  // Walks one name per step: "Door/Handle" looks up Door, then Handle below it. An empty path
  // gives the starting node itself.
  Transform* Find(const Transform& from, std::string_view path) {
    const Transform* node = &from;
    while (!path.empty()) {
      const size_t slash = path.find('/');
      const std::string_view head = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
      node = Child(*node, head);
      if (!node) return nullptr;
    }
    return const_cast<Transform*>(node);
  }
  const std::vector<GameObject*>* Roots(const Scene& scene, std::string_view name) {
    auto [it, made] = roots.try_emplace(&scene);
    if (made)
      for (GameObject* root : scene.GetRootGameObjects()) it->second[root->Name()].push_back(root);
    auto found = it->second.find(name);
    return found == it->second.end() ? nullptr : &found->second;
  }

 private:
  std::unordered_map<const Transform*, std::unordered_map<std::string_view, Transform*>> children;
  std::unordered_map<const Scene*, std::unordered_map<std::string_view, std::vector<GameObject*>>> roots;
};

// Tries the path below the scope's root first, so a match there wins over a scene root of the same
// name. Otherwise the first part names a scene root, and each root of that name is tried in turn,
// since the rest may exist only under a later one.
GameObject* FindByPath(PathIndex& index, const ReferenceScope& scope, std::string_view path) {
  if (scope.root) {
    if (Transform* t = index.Find(scope.root->transform(), path)) return &t->gameObject();
  }
  if (!scope.scene || path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  if (const auto* named = index.Roots(*scope.scene, head))
    for (GameObject* root : *named)
      if (Transform* t = index.Find(root->transform(), rest)) return &t->gameObject();
  return nullptr;
}
}  // namespace

void ReferenceTable::Resolve() {
  // The list is taken out first, so a reference added by a resolver waits for the next Resolve and
  // does not disturb this loop.
  auto items = std::move(pending);
  pending.clear();
  PathIndex index;
  for (auto& p : items) {
    if (p.dropped) continue;
    RefTarget found;
    if (!p.request.id.empty() && p.scope) {
      auto it = p.scope->ids.find(p.request.id);
      if (it != p.scope->ids.end()) found = it->second;
    }
    // The path is a fallback for when the id is absent or leads to no object.
    if (!found.object && !p.request.path.empty() && p.scope) found.object = FindByPath(index, *p.scope, p.request.path);
    if (!found.object) {
      Debug::LogWarning(fmt::format("{}: reference {} not found; left empty", p.location, p.request.Describe()));
      continue;
    }
    // Resolvers such as the one for Ref fields write through an address captured during the read,
    // so that field must still exist here unless its entry was dropped.
    const std::string error = p.resolve(found, p.request);
    if (!error.empty()) Debug::LogWarning(fmt::format("{}: {}; left empty", p.location, error));
  }
}

// ---------------------------------------------------------------------------------------------

ReadContext::FieldGuard ReadContext::Field(std::string_view name) {
  fieldPath.emplace_back(name);
  return FieldGuard(fieldPath);
}

ReadContext::FieldGuard ReadContext::Index(size_t index) {
  fieldPath.push_back(fmt::format("[{}]", index));
  return FieldGuard(fieldPath);
}

// Joins the parts with dots, except before an index: "items", "[2]", "door" becomes
// "items[2].door".
std::string ReadContext::FieldPath() const {
  std::string path;
  for (const auto& part : fieldPath) {
    if (!path.empty() && part.front() != '[') path += '.';
    path += part;
  }
  return path;
}

bool ReadContext::TooDeep() {
  // Exactly MaxDepth parts are still allowed. Codecs that recurse ask this before descending,
  // which bounds the recursion on deeply nested data.
  if (fieldPath.size() <= MaxDepth) return false;
  Warn(fmt::format("values nested deeper than {} levels; skipped", MaxDepth));
  return true;
}

std::string ReadContext::Location() const {
  std::string where = file;
  if (!object.empty()) where += fmt::format(": object '{}'", object);
  if (!component.empty()) where += fmt::format(", component '{}'", component);
  // The field follows a comma after an object or component, but a colon directly after the file
  // name.
  if (!fieldPath.empty()) where += fmt::format("{} field '{}'", object.empty() && component.empty() ? ":" : ",", FieldPath());
  return where;
}

void ReadContext::Warn(std::string_view problem) const {
  Debug::LogWarning(fmt::format("{}: {}", Location(), problem));
}

void ReadContext::Error(std::string_view problem) const {
  Debug::LogError(fmt::format("{}: {}", Location(), problem));
}

bool ReadContext::DeferReference(RefRequest request, RefResolver resolve) {
  if (!references) {
    Warn("references to scene objects cannot be read here; left empty");
    return false;
  }
  // The field path and location are stored as text now, because the context will have moved on
  // when Resolve runs. True means the reference was queued, not that its target exists.
  references->Add(std::move(request), std::move(resolve), scope, owner, FieldPath(), Location());
  return true;
}

// Looks up the number that WriteContext::Share wrote and returns that same object, not a copy.
// Without a shared list, or with a number past its end, it warns and gives null.
std::shared_ptr<Object> ReadContext::Shared(const nlohmann::json& value) {
  const auto it = value.is_object() ? value.find("shared") : value.end();
  if (!shared || it == value.end() || !it->is_number_unsigned() || it->get<uint64_t>() >= shared->size()) {
    Warn("a shared value is only valid inside a copy of a live object");
    return nullptr;
  }
  return (*shared)[it->get<size_t>()];
}

// ---------------------------------------------------------------------------------------------

nlohmann::json WriteContext::ObjectReference(const GameObject& object) {
  if (auto it = ids.find(&object); it != ids.end()) return {{"ref", it->second}};
  if (collectExternals) {
    // The number is the object's position in externals, so "~0" is the first. Entering it in ids
    // makes a later reference to the same object reuse that id.
    std::string id = fmt::format("~{}", externals.size());
    externals.push_back(const_cast<GameObject*>(&object));
    ids.emplace(&object, id);
    return {{"ref", id}};
  }
  return {{"path", object.transform().Path()}};
}

nlohmann::json WriteContext::ComponentReference(const Component& component, bool (*accepts)(const Component&)) {
  const GameObject& object = component.gameObject();
  nlohmann::json json = ObjectReference(object);
  const std::string_view name = TypeRegistry::NameOf(component);
  if (!name.empty()) json["component"] = name;
  // Counts the earlier components that would also match, by accepted type and by registered name
  // if there is one. For components Door, Lamp, Door, a Door reference to the last one gets index
  // 1; the first needs none.
  int index = 0;
  for (const auto& other : object.Components()) {
    if (other.get() == &component) break;
    if (accepts(*other) && (name.empty() || TypeRegistry::IsA(*other, name))) ++index;
  }
  if (index > 0) json["index"] = index;
  return json;
}

nlohmann::json WriteContext::Share(std::shared_ptr<Object> value) {
  if (!value) return nullptr;
  if (!shared) return nullptr;
  // Values are told apart by address, so sharing one object twice yields the same number. The
  // index is taken before the push and is therefore the new element's position.
  auto [it, added] = sharedIndex.emplace(value.get(), shared->size());
  if (added) shared->push_back(std::move(value));
  return {{"shared", it->second}};
}

}  // namespace Engine
