/*
 * Turns level JSON into live objects by recursion: Build makes one object, ApplyKeys fills it in,
 * and AddChildren calls Build again with a deeper Frame. A "template" key diverts Build through
 * BuildInstance to Instantiate, which builds the template's data in a fresh Frame and then lays
 * the instance's own keys on top. A Frame carries what belongs to one place in one file, while the
 * reference table, template stack and object and component counts are shared by the whole builder.
 * Ids are registered as objects appear, so references are resolved only after building.
 */
#include "platform/level/objects/ObjectBuilder.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/level/LevelContext.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/level/templates/Prefab.h"
#include "platform/level/templates/TemplateCache.h"
#include "platform/reflection/NameLedger.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine {

namespace {
std::string Join(const std::string& parent, std::string_view name) {
  return parent.empty() ? std::string(name) : fmt::format("{}/{}", parent, name);
}

template <class Keys>
bool Contains(const Keys& keys, std::string_view key) {
  return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}
// Needed beside the template because a braced list such as {"id", "children"} cannot deduce Keys.
bool Contains(std::initializer_list<std::string_view> keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Shared by ApplyKeys and ApplyOverrides as the test for what may go to ApplyProperty. A key added
// here also needs a branch there, or it would be accepted without a warning and have no effect.
constexpr std::string_view PropertyKeys[] = {"name", "tag", "layer", "active", "isStatic", "position", "rotation", "scale"};
}  // namespace

ObjectBuilder::ObjectBuilder(LevelContext* level, Scene& scene) : level(level), scene(scene) {}

// Every context points at the builder's one reference table, but takes its file and id scope from
// the frame. The level pointer may be null.
ReadContext ObjectBuilder::Context(const Frame& frame, std::string object) {
  ReadContext context;
  context.file = frame.file;
  context.object = std::move(object);
  context.level = level;
  context.references = &references;
  context.scope = frame.scope;
  context.shared = shared;
  return context;
}

// The count covers plain objects and template roots alike, since both are made here, and is what
// Build checks against MaxObjects. A null parent puts the object at the root of the scene.
GameObject& ObjectBuilder::Create(std::string name, Transform* parent) {
  ++built;
  if (parent) return GameObject::Create(std::move(name), parent);
  return GameObject::CreateInScene(scene, std::move(name));
}

void ObjectBuilder::BuildScene(const nlohmann::json& document, std::string_view file) {
  if (!document.is_object())
    throw LevelDataError(fmt::format("{}: a scene file is an object {{\"objects\": [...]}}, not {}", file,
                                     detail::KindOf(document)));
  Frame frame;
  frame.file = std::string(file);
  // One scope serves the whole file, so its objects share a single set of ids; template copies
  // inside it open their own.
  frame.scope = &references.NewScope(&scene);
  ReadContext context = Context(frame, {});
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key() != "objects") context.Warn(fmt::format("unknown key '{}'; ignored", it.key()));
  const auto objects = document.find("objects");
  // A document without "objects" is an empty scene, not an error; only a value of the wrong kind
  // throws.
  if (objects == document.end()) return;
  if (!objects->is_array())
    throw LevelDataError(fmt::format("{}: \"objects\" is {}, not an array", file, detail::KindOf(*objects)));
  for (size_t i = 0; i < objects->size(); ++i) {
    const auto& entry = (*objects)[i];
    if (!entry.is_object()) {
      context.Warn(fmt::format("objects[{}] is {}, not an object; skipped", i, detail::KindOf(entry)));
      continue;
    }
    Build(entry, nullptr, frame);
  }
}

// Passing no instance JSON means the template's data is built as it stands, with no keys or
// overrides laid over it.
GameObject* ObjectBuilder::BuildTemplate(const Prefab& prefab, Transform* parent) {
  Frame frame;
  frame.file = prefab.Path();
  frame.scope = &references.NewScope(&scene);
  return Instantiate(prefab, nullptr, parent, frame, prefab.TemplateName());
}

// The scope belongs to the caller, so ids read here join those it already holds, and an id already
// taken there keeps its first owner.
GameObject* ObjectBuilder::BuildObject(const nlohmann::json& json, Transform* parent, std::string_view file,
                                       ReferenceScope& scope) {
  Frame frame;
  frame.file = std::string(file);
  frame.scope = &scope;
  if (!json.is_object()) {
    Context(frame, {}).Warn(fmt::format("an object is {}, not an object; skipped", detail::KindOf(json)));
    return nullptr;
  }
  return Build(json, parent, frame);
}

// Makes one object and, through ApplyKeys, everything under it. The name is read first so that the
// depth and count messages can give a full path. Null means the entry was skipped along with its
// children.
GameObject* ObjectBuilder::Build(const nlohmann::json& json, Transform* parent, const Frame& frame) {
  std::string name = "GameObject";
  bool badName = false;
  if (auto it = json.find("name"); it != json.end()) {
    if (it->is_string()) name = it->get<std::string>();
    else badName = true;
  }
  const std::string path = Join(frame.parentPath, name);
  // Depth 100 is still built and 101 is not. Template nesting adds to the same depth, so a chain
  // of templates cannot get round the limit.
  if (frame.depth > MaxDepth) {
    Context(frame, path).Warn(fmt::format("objects nested deeper than {} levels; skipped", MaxDepth));
    return nullptr;
  }
  // Templates that use each other several times multiply: 25 of them, each using the next twice,
  // would make 2^25 objects. Past the bound nothing more is built, and the rest returns at once.
  if (built >= MaxObjects) {
    // The flag keeps this to one line, although each remaining entry still arrives here and
    // returns null.
    if (!overBound) {
      overBound = true;
      Context(frame, path).Error(
          fmt::format("one load may build at most {} objects; '{}' and everything after it are skipped", MaxObjects,
                      path));
    }
    return nullptr;
  }
  if (json.contains("template")) return BuildInstance(json, parent, frame);

  GameObject& object = Create(name, parent);
  // Reported only for plain objects, which keep the name "GameObject". An instance has its name
  // handled by ApplyProperty instead.
  if (badName) {
    ReadContext context = Context(frame, path);
    auto at = context.Field("name");
    context.Warn(detail::Expected("a string", json["name"]));
  }
  ApplyKeys(object, json, frame, path, false);
  return &object;
}

GameObject* ObjectBuilder::BuildInstance(const nlohmann::json& json, Transform* parent, const Frame& frame) {
  const auto& file = json["template"];
  std::string label = json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : "";
  // Gives messages something to call an unnamed instance before its root exists: "models/Lamp.glb"
  // is labelled "Lamp".
  if (label.empty() && file.is_string()) label = std::filesystem::path(file.get<std::string>()).stem().string();
  const std::string path = Join(frame.parentPath, label);
  ReadContext context = Context(frame, path);
  if (!file.is_string()) {
    context.Warn(fmt::format("'template': {}; skipped", detail::Expected("the path of a template file", file)));
    return nullptr;
  }
  if (!level) {
    context.Error(fmt::format("template '{}' cannot load without a level folder; skipped", file.get<std::string>()));
    return nullptr;
  }
  std::string error;
  auto prefab = level->Templates().TryLoad(file.get<std::string>(), error);
  if (!prefab) {
    context.Error(fmt::format("{}; skipped", error));
    return nullptr;
  }
  return Instantiate(*prefab, &json, parent, frame, path);
}

// Builds the template's data, then applies the instance's keys, so the instance wins where both
// set a property. The instance's keys use the outer frame, because their ids, file name and paths
// belong to the file that placed the template.
GameObject* ObjectBuilder::Instantiate(const Prefab& prefab, const nlohmann::json* instance, Transform* parent,
                                       const Frame& frame, const std::string& path) {
  const std::string& key = prefab.Path();
  // Checks only templates still being built, so using one twice side by side is allowed. If A uses
  // B and B uses A, the stack holds A and B when A comes up again, and the message shows "A -> B
  // -> A".
  if (std::find(templateStack.begin(), templateStack.end(), key) != templateStack.end()) {
    std::string chain;
    for (const auto& t : templateStack) chain += t + " -> ";
    Context(frame, path).Error(fmt::format("template {} instantiates itself ({}{}); skipped", key, chain, key));
    return nullptr;
  }
  templateStack.push_back(key);
  // The fresh scope lets two copies of one template use the same ids without clashing. The parent
  // path starts empty, so messages about the template's data give paths from its own root, while
  // depth carries on from the outer frame.
  Frame inner;
  inner.file = key;
  inner.scope = &references.NewScope(&scene);
  inner.depth = frame.depth + 1;
  GameObject* root = Build(prefab.Data(), parent, inner);
  // Set only now because the root is known once Build returns; it is null if the template's object
  // was skipped.
  inner.scope->root = root;
  templateStack.pop_back();
  if (root && instance) {
    const auto name = instance->find("name");
    const bool named = name != instance->end() && name->is_string();
    // Without a usable name in the instance, the path uses the name the template gave its root
    // rather than the label taken from the file.
    ApplyKeys(*root, *instance, frame, named ? path : Join(frame.parentPath, root->Name()), true);
  }
  return root;
}

// Applies properties first, then id, components, children and finally overrides. Overrides come
// last so that they can reach the components and children the instance itself adds, not just those
// of the template.
void ObjectBuilder::ApplyKeys(GameObject& object, const nlohmann::json& json, const Frame& frame,
                              const std::string& path, bool instance) {
  ReadContext context = Context(frame, path);
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    // These are handled after the loop, in a fixed order that does not depend on how the JSON is
    // iterated.
    if (Contains({"id", "components", "children"}, key)) continue;
    if (instance && Contains({"template", "overrides"}, key)) continue;
    if (key == "name" && !instance) continue;  // given at creation
    if (!Contains(PropertyKeys, key)) {
      context.Warn(fmt::format("unknown key '{}'; ignored", key));
      continue;
    }
    ApplyProperty(object, key, it.value(), context);
  }
  // A null component makes the object itself the target of the id.
  if (auto it = json.find("id"); it != json.end()) RegisterId(*it, {&object, nullptr}, context);
  if (auto it = json.find("components"); it != json.end()) AddComponents(object, *it, context);
  if (auto it = json.find("children"); it != json.end()) AddChildren(object, *it, frame, path);
  if (instance)
    if (auto it = json.find("overrides"); it != json.end()) ApplyOverrides(object, *it, frame, path);
}

// Returns false when the value is refused, before any setter has run, so the object keeps what it
// had. For an override, that is the template's value.
bool ObjectBuilder::ApplyProperty(GameObject& object, const std::string& key, const nlohmann::json& value,
                                  ReadContext& context) {
  auto at = context.Field(key);
  Transform& transform = object.transform();
  if (key == "name" || key == "tag") {
    std::string text;
    if (!FieldCodec<std::string>::Read(value, text, context)) return false;
    if (key == "name") object.SetName(std::move(text));
    else object.SetTag(std::move(text));
  } else if (key == "layer") {
    // A layer may be given by name or by number. A negative result from NameToLayer means no such
    // name, and a number must lie in 0 to LayerMask::Count - 1.
    if (value.is_string()) {
      const int layer = LayerMask::NameToLayer(value.get<std::string>());
      if (layer < 0) {
        context.Warn(fmt::format("no layer is named '{}'", value.get<std::string>()));
        return false;
      }
      object.SetLayer(layer);
    } else {
      int32_t layer = 0;
      // Checked ahead of the codec so that the message can say a name would do as well.
      if (!value.is_number()) {
        context.Warn(detail::Expected("a layer name or number", value));
        return false;
      }
      if (!FieldCodec<int32_t>::Read(value, layer, context)) return false;
      if (layer < 0 || layer >= LayerMask::Count) {
        context.Warn(fmt::format("layer {} is not in [0, {}]", layer, LayerMask::Count - 1));
        return false;
      }
      object.SetLayer(layer);
    }
  } else if (key == "active") {
    bool active = true;
    if (!FieldCodec<bool>::Read(value, active, context)) return false;
    object.SetActive(active);
  } else if (key == "isStatic") {
    bool isStatic = false;
    if (!FieldCodec<bool>::Read(value, isStatic, context)) return false;
    object.SetStatic(isStatic);
  } else if (key == "position") {
    glm::vec3 position;
    if (!FieldCodec<glm::vec3>::Read(value, position, context)) return false;
    transform.SetLocalPosition(position);
  } else if (key == "rotation") {
    glm::quat rotation;
    if (!FieldCodec<glm::quat>::Read(value, rotation, context)) return false;
    transform.SetLocalRotation(rotation);
  } else if (key == "scale") {
    glm::vec3 scale;
    if (!FieldCodec<glm::vec3>::Read(value, scale, context)) return false;
    transform.SetLocalScale(scale);
  }
  return true;
}

void ObjectBuilder::RegisterId(const nlohmann::json& value, RefTarget target, ReadContext& context) {
  auto at = context.Field("id");
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
    context.Warn(detail::Expected("a non-empty string", value));
    return;
  }
  // emplace leaves an existing entry alone, so the first owner of an id keeps it and later claims
  // are only warned about.
  auto [it, added] = context.scope->ids.emplace(value.get<std::string>(), target);
  if (!added)
    context.Warn(fmt::format("id '{}' is already taken by '{}'; ignored", it->first, it->second.object->Name()));
}

// Adds components in list order. A bad entry is skipped by itself, so the rest of the list still
// loads.
void ObjectBuilder::AddComponents(GameObject& object, const nlohmann::json& list, ReadContext& context) {
  if (!list.is_array()) {
    auto at = context.Field("components");
    context.Warn(detail::Expected("an array", list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& entry = list[i];
    if (!entry.is_object()) {
      context.Warn(fmt::format("components[{}] is {}, not an object; skipped", i, detail::KindOf(entry)));
      continue;
    }
    const auto type = entry.find("type");
    if (type == entry.end()) {
      context.Warn(fmt::format("components[{}] has no \"type\"; skipped", i));
      continue;
    }
    if (!type->is_string()) {
      context.Warn(fmt::format("components[{}]: \"type\" is {}, not a type name; skipped", i, detail::KindOf(*type)));
      continue;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    if (!info || info->kind != TypeKind::Component) {
      context.Warn(fmt::format("unknown component type '{}'; skipped", typeName));
      continue;
    }
    if (!info->createComponent) {
      context.Warn(fmt::format("component type '{}' is abstract; skipped", typeName));
      continue;
    }
    // Zero or less means no limit. With a limit of 2, the third component raises the count to 3
    // and logs the error, and the fourth is dropped silently. The count goes up before creation,
    // so a component that then fails to be added still uses one of its type's places.
    if (info->maxPerLoad > 0 && ++perType[info] > info->maxPerLoad) {
      if (perType[info] == info->maxPerLoad + 1)
        context.Error(fmt::format("one load may build at most {} components of type '{}'; this one and every later "
                                  "one are skipped",
                                  info->maxPerLoad, typeName));
      continue;
    }
    Component* component = nullptr;
    // An exception from creating or adding the component costs this entry alone instead of ending
    // the load.
    try {
      component = &object.AddComponent(info->createComponent());
    } catch (const std::exception& e) {
      context.Error(fmt::format("component '{}' could not be added: {}; skipped", typeName, e.what()));
      continue;
    }
    // A copy, so the component name and owner set here do not carry over to the next entry or to
    // the object's own messages.
    ReadContext fields = context;
    fields.component = typeName;
    fields.owner = component;
    // A type's own field wins over the entry keys of the same name.
    std::vector<std::string_view> reserved{"type"};
    const bool idIsEntryKey = !info->FindField("id");
    const bool enabledIsEntryKey = !info->FindField("enabled");
    if (idIsEntryKey) reserved.push_back("id");
    if (enabledIsEntryKey) reserved.push_back("enabled");
    if (auto id = entry.find("id"); idIsEntryKey && id != entry.end()) RegisterId(*id, {&object, component}, fields);
    if (auto enabled = entry.find("enabled"); enabledIsEntryKey && enabled != entry.end()) {
      auto at = fields.Field("enabled");
      bool value = true;
      if (FieldCodec<bool>::Read(*enabled, value, fields)) component->SetEnabled(value);
    }
    detail::ReadFields(info->fields, info->FieldsOf(*component), entry, fields, reserved);
    // Records the names this type declares it uses, along with the place in the level data that
    // brought them in. Without a level there is no ledger and nothing is noted.
    if (NameLedger* ledger = level ? level->Names() : nullptr)
      for (const auto& [kind, name] : info->uses) ledger->Note(kind, name, fields.Location());
  }
}

void ObjectBuilder::AddChildren(GameObject& object, const nlohmann::json& list, const Frame& frame,
                                const std::string& path) {
  if (!list.is_array()) {
    ReadContext context = Context(frame, path);
    auto at = context.Field("children");
    context.Warn(detail::Expected("an array", list));
    return;
  }
  // Children keep the parent's file and id scope; only path and depth change. Under "Lamp", a
  // child "Bulb" is reported as "Lamp/Bulb".
  Frame child = frame;
  child.parentPath = path;
  child.depth = frame.depth + 1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_object()) {
      Context(frame, path).Warn(fmt::format("children[{}] is {}, not an object; skipped", i, detail::KindOf(list[i])));
      continue;
    }
    Build(list[i], &object.transform(), child);
  }
}

// Changes objects that already exist in a finished instance. An entry finds its target by path
// from the instance's root, then either sets object properties or, if it names a component,
// changes that component. Entries run in order, so a later one wins over an earlier one for the
// same value.
void ObjectBuilder::ApplyOverrides(GameObject& root, const nlohmann::json& list, const Frame& frame,
                                   const std::string& path) {
  ReadContext context = Context(frame, path);
  if (!list.is_array()) {
    auto at = context.Field("overrides");
    context.Warn(detail::Expected("an array", list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& entry = list[i];
    if (!entry.is_object()) {
      context.Warn(fmt::format("overrides[{}] is {}, not an object; skipped", i, detail::KindOf(entry)));
      continue;
    }
    std::string targetPath;
    if (auto p = entry.find("path"); p != entry.end()) {
      if (!p->is_string()) {
        context.Warn(fmt::format("overrides[{}].path: {}; skipped", i, detail::Expected("a string", *p)));
        continue;
      }
      targetPath = p->get<std::string>();
    }
    Transform* found = root.transform().Find(targetPath);
    if (!found) {
      context.Warn(fmt::format("overrides[{}]: no object '{}' in the instance; skipped", i, targetPath));
      continue;
    }
    GameObject& target = found->gameObject();
    // Messages join the instance's path and the target's: an instance "Hall" with path "Lamp/Bulb"
    // is reported as "Hall/Lamp/Bulb".
    ReadContext at = Context(frame, targetPath.empty() ? path : Join(path, targetPath));
    // Marks reads that go over values already in place, unlike the first reads made by ApplyKeys
    // and AddComponents.
    at.replacing = true;

    const auto type = entry.find("component");
    // Without "component", the entry may hold only "path" and the keys in PropertyKeys; ids,
    // children and components cannot be added this way.
    if (type == entry.end()) {
      for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "path") continue;
        if (Contains(PropertyKeys, it.key())) ApplyProperty(target, it.key(), it.value(), at);
        else at.Warn(fmt::format("unknown override key '{}'; ignored", it.key()));
      }
      continue;
    }
    if (!type->is_string()) {
      at.Warn(fmt::format("overrides[{}].component: {}; skipped", i, detail::Expected("a type name", *type)));
      continue;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    int index = 0;
    if (auto n = entry.find("index"); n != entry.end()) {
      // The range is tested on 64 bits before the value is narrowed to int, so a huge index is
      // refused rather than wrapped. The largest accepted value is 1048576.
      if (!n->is_number_integer() || n->get<int64_t>() < 0 || n->get<int64_t>() > 1 << 20) {
        at.Warn(fmt::format("overrides[{}].index: {}; skipped", i, detail::Expected("a non-negative integer", *n)));
        continue;
      }
      index = n->get<int>();
    }
    Component* component = nullptr;
    int seen = 0;
    // Counts just the components that pass IsA for the given type name, in the object's own order.
    // Index 1 therefore picks the second match, however many other components lie between, and a
    // missing index picks the first.
    for (const auto& c : target.Components()) {
      if (!TypeRegistry::IsA(*c, typeName)) continue;
      if (seen++ == index) {
        component = c.get();
        break;
      }
    }
    if (!component) {
      at.Warn(fmt::format("overrides[{}]: no component '{}' (index {}) on the object; skipped", i, typeName, index));
      continue;
    }
    // Looked up from the component found, not from the name in the entry, so the field table
    // matches the actual object even if IsA accepted it under another type's name.
    const TypeInfo* info = TypeRegistry::Instance().Find(*component);
    at.component = typeName;
    at.owner = component;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& key = it.key();
      if (Contains({"path", "component", "index"}, key)) continue;
      // Here "enabled" switches the component itself, even for a type with a field of that name;
      // such a field is reached through "fields". This differs from AddComponents, where the
      // type's field takes the key.
      if (key == "enabled") {
        auto field = at.Field("enabled");
        bool value = true;
        if (FieldCodec<bool>::Read(it.value(), value, at)) component->SetEnabled(value);
      } else if (key == "fields") {
        if (!it->is_object()) {
          auto field = at.Field("fields");
          at.Warn(detail::Expected("an object of field values", *it));
          continue;
        }
        // No reserved keys are passed, because this nested object holds field values and nothing
        // else.
        detail::ReadFields(info->fields, info->FieldsOf(*component), *it, at);
      } else {
        at.Warn(fmt::format("unknown override key '{}'; ignored", key));
      }
    }
  }
}

}  // namespace Engine
