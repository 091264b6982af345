/*
 * Recycles named groups of objects and places collectables through them. A spawn record leads to a
 * template, the template's pool name leads to a pool, and the pool reuses an idle element or asks
 * its spawner for a new one. The collectables spawner closes the loop by looking up a template
 * under the pool's own name. Elements go back to the idle list when the pool is recycled, not when
 * they are collected. Pools hold references that may become empty, so destroyed elements are
 * passed over.
 */
#include "interaction/pools/Pools.h"

#include <nlohmann/json.hpp>

#include "core/utils/IOrvalisFactory.h"
#include "interaction/pools/Collectables.h"
#include "interaction/resetables/Resetable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/level/templates/GameObjectTemplate.h"
#include "platform/level/templates/Prefab.h"
#include "platform/reflection/Reflection.h"
#include "responses/IOnCollect.h"

namespace Orvalis::Game::Spawn::Pooling {

// ---- Pools -----------------------------------------------------------------------------------

IPoolable* Pool::Spawn() {
  // Idle elements are taken from the front and returned at the back, so the one idle longest is
  // reused first.
  IPoolable* element = nullptr;
  while (!element && !availableElements.empty()) {
    element = availableElements.front().Get();  // one destroyed meanwhile is dropped
    availableElements.erase(availableElements.begin());
  }
  if (!element) {
    PoolSpawner* maker = spawner.Get();
    element = maker ? maker->Spawn() : nullptr;
    if (!element) {
      Engine::Debug::LogWarning("Pool " + poolName + ": its spawner made nothing; nothing is handed out");
      return nullptr;
    }
  }
  Engine::GameObject& object = element->GameObject();
  // The object is active and detached from the pool before OnSpawn, so its handlers see it in that
  // state. Its position is not set here; a reused element keeps the zero position given by Recycle
  // until the caller places it.
  object.SetActive(true);
  object.transform().SetParent(nullptr, true);
  element->OnSpawn();
  activeElements.emplace_back(element);
  return element;
}

void Pool::Recycle() {
  // OnRecycle handlers must not spawn from this same pool: that would append to `activeElements`
  // while it is being iterated.
  for (const auto& entry : activeElements) {
    IPoolable* element = entry.Get();
    if (!element) continue;
    // Raised before the object is deactivated and moved, so handlers still find it as it was in
    // play.
    element->OnRecycle();
    Engine::GameObject& object = element->GameObject();
    object.SetActive(false);
    object.transform().SetParent(&transform(), true);
    object.transform().SetPosition(glm::vec3(0.0f));
    availableElements.push_back(entry);
  }
  // Cleared after the loop, which also drops the entries of destroyed elements.
  activeElements.clear();
}

void PoolService::Awake() {
  pools.clear();
  // The list is taken once here; pools added beneath this object later are not found until this
  // runs again.
  for (Pool* pool : gameObject().GetComponentsInChildren<Pool>(true)) pools.emplace_back(pool);
}

IPoolable* PoolService::Spawn(const std::string& poolName) {
  // The first pool with the name wins. A later duplicate is never reached by this lookup, though
  // RecycleAll still visits it.
  for (const auto& entry : pools)
    if (Pool* pool = entry.Get(); pool && pool->PoolName() == poolName) return pool->Spawn();
  Engine::Debug::LogError("Pool " + poolName + " not found.");
  return nullptr;
}

void PoolService::RecycleAll() {
  Engine::Debug::Log("Recycle All!");
  for (const auto& entry : pools)
    if (Pool* pool = entry.Get()) pool->Recycle();
}

void Poolable::OnSpawn() {
  Engine::Debug::Log("On Spawn Item of " + poolName);
  OnSpawnEvent.Raise();
}

void Poolable::OnRecycle() { OnRecycleEvent.Raise(); }

void ResetOnRecycle::Awake() {
  // The subscription is kept in a member so that it outlives this call. Without a poolable on the
  // object nothing is subscribed and recycling resets nothing.
  if (auto* poolable = GetComponent<IPoolable>()) onRecycle = poolable->OnRecycleEvent.Add([this] { Recycled(); });
}

void ResetOnRecycle::Recycled() {
  Engine::Debug::Log("Reset on recycle " + gameObject().Name());
  // Runs inside the pool's OnRecycle step, so the pool still deactivates the object and sets its
  // position to zero after these resets.
  for (auto* resetable : gameObject().GetComponentsInChildren<Interaction::Resetables::Resetable>(true)) {
    Engine::Debug::Log("Iterate Reset On Recycle " + resetable->gameObject().Name());
    resetable->Reset();
  }
}

void PoolSpawner::Reflect(Engine::TypeBuilder<PoolSpawner>& t) { t.Field("pool", &PoolSpawner::pool); }
void Pool::Reflect(Engine::TypeBuilder<Pool>& t) {
  t.Field("poolName", &Pool::poolName).Field("spawner", &Pool::spawner);
}
void Poolable::Reflect(Engine::TypeBuilder<Poolable>& t) { t.Field("poolName", &Poolable::poolName); }

BRASK_REGISTER_COMPONENT(Pool);
BRASK_REGISTER_COMPONENT(PoolService);
BRASK_REGISTER_COMPONENT(Poolable);
BRASK_REGISTER_COMPONENT(ResetOnRecycle);

}  // namespace Orvalis::Game::Spawn::Pooling

namespace Orvalis::Game::Interaction::Collectables {

// Handles two template forms: one backed by a live object, read through its components, and one
// backed by JSON data. Any other form, a missing component or a non-string value gives an empty
// string.
std::string TemplateField(const Engine::ObjectTemplate& prefab, const std::string& type, const std::string& field) {
  if (const auto* live = dynamic_cast<const Engine::GameObjectTemplate*>(&prefab)) {
    Engine::GameObject* source = live->Source();
    if (!source) return "";
    for (const auto& component : source->Components()) {
      if (component->TypeName() != type) continue;
      // The live form ignores `field`: the component type alone decides which name is returned.
      // The static cast relies on the type name checked above identifying this very class.
      if (type == "Collectable") return static_cast<const Collectable&>(*component).CollectableName();
      if (auto* poolable = dynamic_cast<const Pooling::IPoolable*>(component.get())) return poolable->PoolName();
    }
    return "";
  }
  if (const auto* file = dynamic_cast<const Engine::Prefab*>(&prefab)) {
    const nlohmann::json& data = file->Data();
    auto components = data.find("components");
    if (components == data.end() || !components->is_array()) return "";
    for (const nlohmann::json& component : *components) {
      // The object test must come first because value() throws on JSON that is not an object.
      if (!component.is_object() || component.value("type", "") != type) continue;
      auto value = component.find(field);
      // The first component of the type settles the answer, even when it lacks the field; later
      // ones are not tried.
      return value != component.end() && value->is_string() ? value->get<std::string>() : "";
    }
  }
  return "";
}

void Collectable::Collect() {
  // The amount is reported while the object is still active. The responses below run after any
  // deactivation, so they must cope with an inactive object.
  OnCollect.Raise(amount);
  if (disableOnCollect) gameObject().SetActive(false);
  for (IOnCollect* response : gameObject().GetComponents<IOnCollect>()) response->OnCollect();
}

const Engine::ObjectTemplate* CollectablesProvider::GetCollectable(const std::string& name) const {
  for (const auto& prefab : collectables)
    if (prefab && TemplateField(*prefab, "Collectable", "collectableName") == name) return prefab.get();
  return nullptr;
}

void CollectablesFactory::Inject(Engine::Resolver& resolver) {
  poolService = &resolver.Resolve<Pooling::IPoolService>();
}

const Engine::ObjectTemplate* CollectablesFactory::GetCollectable(const std::string& name) const {
  CollectablesProvider* templates = provider.Get();
  return templates ? templates->GetCollectable(name) : nullptr;
}

void CollectablesFactory::Populate(const std::vector<CollectableSpawnData>& records) {
  for (const CollectableSpawnData& record : records) {
    const Engine::ObjectTemplate* prefab = GetCollectable(record.collectableName);
    if (!prefab) continue;
    // Two names are in play: the record's name selects the template, and that template's own pool
    // name selects the pool.
    Pooling::IPoolable* element = poolService->Spawn(TemplateField(*prefab, "Poolable", "poolName"));
    if (!element) continue;
    Engine::GameObject& object = element->GameObject();
    object.transform().SetPosition(record.position);
    // Set on each spawn because a reused element still carries the amount of its previous use.
    if (auto* collectable = object.GetComponent<ICollectable>()) collectable->SetAmount(record.amount);
    // Without a parent the element stays detached, as the pool left it.
    if (Engine::Transform* parent = record.parent.Get()) object.transform().SetParent(parent, true);
  }
}

void CollectablesPoolSpawner::Inject(Engine::Resolver& resolver) {
  collectablesFactory = &resolver.Resolve<ICollectablesFactory>();
  orvalisFactory = &resolver.Resolve<Utils::IOrvalisFactory>();
}

Pooling::IPoolable* CollectablesPoolSpawner::Spawn() {
  Pooling::Pool* owner = pool.Get();
  // The pool's name serves as the collectable name. Example: a pool called Coin needs a template
  // whose `collectableName` is Coin, and that template's `poolName` must also be Coin for records
  // to reach this pool.
  const Engine::ObjectTemplate* prefab = owner ? collectablesFactory->GetCollectable(owner->PoolName()) : nullptr;
  if (!prefab) {
    Engine::Debug::LogWarning(gameObject().Name() + ": no collectable template is named like its pool");
    return nullptr;
  }
  Engine::GameObject& copy = orvalisFactory->InstantiatePrefab(*prefab);
  auto* poolable = copy.GetComponent<Pooling::IPoolable>();
  if (!poolable) Engine::Debug::LogWarning(copy.Name() + ": a pooled copy without a Poolable");
  return poolable;
}

void Collectable::Reflect(Engine::TypeBuilder<Collectable>& t) {
  // The string `collectableName` is also the key GetCollectable looks up in JSON templates, so the
  // two must change together.
  t.Field("collectableName", &Collectable::collectableName).Field("disableOnCollect", &Collectable::disableOnCollect);
}
void CollectableSpawnData::Reflect(Engine::TypeBuilder<CollectableSpawnData>& t) {
  t.Field("collectableName", &CollectableSpawnData::collectableName)
      .Field("amount", &CollectableSpawnData::amount)
      .Field("position", &CollectableSpawnData::position)
      .Field("parent", &CollectableSpawnData::parent);
}
void CollectablesProvider::Reflect(Engine::TypeBuilder<CollectablesProvider>& t) {
  t.Field("collectables", &CollectablesProvider::collectables);
}
void CollectablesFactory::Reflect(Engine::TypeBuilder<CollectablesFactory>& t) {
  t.Field("provider", &CollectablesFactory::provider);
}
void CollectablesPoolSpawner::Reflect(Engine::TypeBuilder<CollectablesPoolSpawner>& t) {
  // Brings in the inherited `pool` field, which Spawn needs to learn the pool's name.
  t.Base<Pooling::PoolSpawner>();
}

BRASK_REGISTER_COMPONENT(Collectable);
BRASK_REGISTER_COMPONENT(CollectablesProvider);
BRASK_REGISTER_COMPONENT(CollectablesFactory);
BRASK_REGISTER_COMPONENT(CollectablesPoolSpawner);

}  // namespace Orvalis::Game::Interaction::Collectables
