/*
 * Swaps placeholder meshes near an object that has just been enabled, and separately fetches item
 * copies for sources that make an item appear. In the first part the enabled object looks for a
 * manager in its own scene, and the manager measures distances and calls Restore and Replace on
 * the placeholders. In the second part an asset source passes its asset's name to the items facade
 * and announces the copy through OnSpawnItem.
 */
#include <glm/glm.hpp>

#include "core/scriptables/IAssetData.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "interaction/items/AppearItemSources.h"
#include "interaction/items/IItemsFacade.h"
#include "interaction/items/Replaceables.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/level/DataAsset.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/MeshFilter.h"

namespace Orvalis::Game::Items {

// A filter set in the authored data is used as it is; otherwise the one on this object is looked
// up and kept. A failed lookup is not remembered, so the next call tries again.
Engine::MeshFilter* MeshReplaceable::Filter() {
  if (!filter) filter = GetComponent<Engine::MeshFilter>();
  return filter.Get();
}

void MeshReplaceable::Replace() {
  if (Engine::MeshFilter* f = Filter()) f->SetMesh(replaceWithMesh);
}

void MeshReplaceable::Restore() {
  if (Engine::MeshFilter* f = Filter()) f->SetMesh(originalMesh);
}

// Restores the replaceables as it measures them and replaces the winner last. With distances 5, 3
// and 4 the candidate moves from the first object to the second and stays there.
void ReplaceablesManager::ReplaceClosestReplaceable(Engine::Transform& target) {
  if (replaceablesObjects.empty()) return;
  Engine::GameObject* first = replaceablesObjects.front().Get();
  IReplaceable* candidate = first ? first->GetComponent<IReplaceable>() : nullptr;
  float best = 0.0f;
  for (const auto& entry : replaceablesObjects) {
    Engine::GameObject* object = entry.Get();
    if (!object) continue;
    // May be null for an object without a replaceable. Such an object still competes on distance,
    // and if it wins, nothing is replaced.
    IReplaceable* replaceable = object->GetComponent<IReplaceable>();
    const float distance = glm::distance(target.Position(), object->transform().Position());
    if (best == 0.0f || best > distance) {
      candidate = replaceable;
      best = distance;
    }
    if (replaceable) replaceable->Restore();
  }
  // Must follow the loop, because a Restore on the winner after its Replace would undo the swap.
  if (candidate) candidate->Replace();
}

// Searches the scene's root objects in order and stops at the first manager, so a second manager
// in the scene is not called.
void ReplaceClosestReplaceableOnEnable::OnEnable() {
  Engine::Scene* scene = gameObject().GetScene();
  if (!scene) return;
  for (Engine::GameObject* root : scene->GetRootGameObjects())
    if (auto* manager = root->GetComponentInChildren<ReplaceablesManager>(true)) {
      manager->ReplaceClosestReplaceable(transform());
      return;
    }
}

void MeshReplaceable::Reflect(Engine::TypeBuilder<MeshReplaceable>& t) {
  t.Field("replaceWithMesh", &MeshReplaceable::replaceWithMesh)
      .Field("originalMesh", &MeshReplaceable::originalMesh)
      .Field("filter", &MeshReplaceable::filter);
}
void ReplaceablesManager::Reflect(Engine::TypeBuilder<ReplaceablesManager>& t) {
  t.Field("replaceablesObjects", &ReplaceablesManager::replaceablesObjects);
}

BRASK_REGISTER_COMPONENT(MeshReplaceable);
BRASK_REGISTER_COMPONENT(ReplaceablesManager);
BRASK_REGISTER_COMPONENT(ReplaceClosestReplaceableOnEnable);

}  // namespace Orvalis::Game::Items

namespace Orvalis::Game::Interaction {

void AppearItemAssetSource::Inject(Engine::Resolver& resolver) {
  itemsFacade = &resolver.Resolve<Scene::Spawn::IItemsFacade>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

// The asset serves only to supply a name; the facade finds the item and picks or makes the copy. A
// missing or unsuitable asset ends the call before the event is raised.
Engine::GameObject* AppearItemAssetSource::GetItem() {
  auto* item = dynamic_cast<Scriptables::IAssetData*>(appearItemAsset.get());
  if (!item) {
    Engine::Debug::LogWarning(gameObject().Name() + ": 'appearItemAsset' names no item; nothing appears");
    return nullptr;
  }
  // Either flag asks for an active copy: alreadyInScene true with getItemActivated false still
  // passes true.
  Engine::GameObject* copy =
      itemsFacade->GetGameplayItem(item->Name(), alreadyInScene || getItemActivated, includeActiveInstancesOfItem);
  // The facade returns null for an unknown name, and the event is raised with that null too, so
  // listeners have to accept it.
  OnSpawnItem.Raise(copy, ctProvider->GetToken());
  return copy;
}

void AppearItemSceneSource::Reflect(Engine::TypeBuilder<AppearItemSceneSource>& t) {
  t.Field("appearItem", &AppearItemSceneSource::appearItem);
}
void AppearItemAssetSource::Reflect(Engine::TypeBuilder<AppearItemAssetSource>& t) {
  t.Field("appearItemAsset", &AppearItemAssetSource::appearItemAsset)
      .Field("alreadyInScene", &AppearItemAssetSource::alreadyInScene)
      .Field("getItemActivated", &AppearItemAssetSource::getItemActivated)
      .Field("includeActiveInstancesOfItem", &AppearItemAssetSource::includeActiveInstancesOfItem);
}

BRASK_REGISTER_COMPONENT(AppearItemSceneSource);
BRASK_REGISTER_COMPONENT(AppearItemAssetSource);

}  // namespace Orvalis::Game::Interaction
