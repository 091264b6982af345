/*
 * Makes authoring previews vanish in play by having the mark destroy the object it sits on, and
 * registers both mark types with the engine, along with the fields a preview stores.
 */
#include "interaction/items/ItemEditorInfo.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Items::Spawn {

void ItemEditorInfo::Awake() { Engine::Destroy(gameObject()); }

void ItemEditorInfo::Reflect(Engine::TypeBuilder<ItemEditorInfo>& t) {
  t.Field("locationName", &ItemEditorInfo::locationName)
      .Field("itemName", &ItemEditorInfo::itemName)
      .Field("parentToNearHolder", &ItemEditorInfo::parentToNearHolder)
      .Field("restoreParent", &ItemEditorInfo::restoreParent);
}

BRASK_REGISTER_COMPONENT(ItemEditorInfo);
BRASK_REGISTER_COMPONENT(ItemSpawnHolderInfo);

}  // namespace Orvalis::Game::Items::Spawn
