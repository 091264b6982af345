/*
 * Turns two items into a third in fixed stages: match their identifiers against the recipes, read
 * the result's name, obtain an inactive copy, look up the consumable parts, then activate and
 * consume. Each stage needs the one before it, and a stage that fails throws. The items service is
 * optional at injection, so its absence shows only when a craft has found its recipe.
 */
#include "player/hands/ItemsCrafter.h"

#include <stdexcept>

#include "core/scriptables/IAssetData.h"
#include "interaction/IInteractable.h"
#include "interaction/items/IConsumable.h"
#include "interaction/items/IGrabbable.h"
#include "interaction/items/IItemsFacade.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/level/assets/DataAsset.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Player {
namespace {
constexpr const char* NoResult = "No hay resultado para craftear estos 2 objetos";

// Null when the asset is empty or carries no IAssetData. The pointer refers to the string Name()
// returns by reference, not to a copy.
const std::string* AssetName(const std::shared_ptr<Engine::DataAsset>& asset) {
  const auto* data = dynamic_cast<const Scriptables::IAssetData*>(asset.get());
  return data ? &data->Name() : nullptr;
}

// An asset without a name matches nothing, not even an empty identifier, so a half-filled recipe
// is passed over.
bool Names(const std::shared_ptr<Engine::DataAsset>& asset, const std::string& identifier) {
  const std::string* name = AssetName(asset);
  return name && *name == identifier;
}

// Tries the object holding the item's own component first, then the root from ItemTransform, since
// the two can be different objects. Null means neither has a consumable part.
Interaction::IConsumable* ConsumableOf(Interaction::IGrabbable& item) {
  Engine::Transform* root = item.ItemTransform();
  if (auto* component = dynamic_cast<Engine::Component*>(&item)) {
    if (auto* found = component->gameObject().GetComponent<Interaction::IConsumable>()) return found;
  }
  return root ? root->gameObject().GetComponent<Interaction::IConsumable>() : nullptr;
}
}  // namespace

void ItemsCrafter::Inject(Engine::Resolver& resolver) {
  itemsController = resolver.TryResolve<Scene::Spawn::IItemsFacade>();
}

Interaction::IGrabbable* ItemsCrafter::OnCraft(Interaction::IGrabbable* grabbed, Interaction::IGrabbable* selected) {
  if (!grabbed || !selected) throw std::invalid_argument("ItemsCrafter: crafting needs two items");
  const std::string& first = grabbed->ItemIdentifier();
  const std::string& second = selected->ItemIdentifier();

  const CraftResult* recipe = nullptr;
  for (const CraftResult& candidate : craftings) {
    // For a recipe of A and B, carrying B with A selected fails the first pair and matches the
    // second. The search stops at the first match, so list order decides between recipes for the
    // same pair.
    if ((Names(candidate.grabbable1, first) && Names(candidate.grabbable2, second)) ||
        (Names(candidate.grabbable1, second) && Names(candidate.grabbable2, first))) {
      recipe = &candidate;
      break;
    }
  }
  Engine::Debug::Log("Intentar craftear " + first + " y " + second);
  // A missing recipe and a recipe whose result has no name end alike: the name stays null and the
  // craft throws.
  const std::string* resultName = recipe ? AssetName(recipe->grabbableResult) : nullptr;
  if (!resultName) {
    Engine::Debug::LogError(NoResult);
    throw std::runtime_error(NoResult);
  }
  Engine::Debug::Log("El resultado de craftear " + first + " y " + second + " es " + *resultName);

  if (!itemsController) throw std::logic_error("ItemsCrafter: no items service is bound");
  // Taken inactive and activated only once the craft can no longer fail.
  Engine::GameObject* copy = itemsController->GetGameplayItem(*resultName, false, false);
  // A copy without an IGrabbable part counts as no copy, because the caller could not grab it.
  Interaction::IGrabbable* result = copy ? copy->GetComponent<Interaction::IGrabbable>() : nullptr;
  if (!result) {
    const std::string message = "ItemsCrafter: the level has no free copy of '" + *resultName + "'";
    Engine::Debug::LogError(message);
    throw std::runtime_error(message);
  }

  // Both ingredients are checked before either is consumed, so a failure loses nothing.
  Interaction::IConsumable* consumeFirst = nullptr;
  Interaction::IConsumable* consumeSecond = nullptr;
  // When the result is the grabbed item itself, the lookup is skipped and the pointer stays null,
  // which later spares that item from Consume. The selected item is handled the same way.
  if (result != grabbed && !(consumeFirst = ConsumableOf(*grabbed)))
    throw std::runtime_error("ItemsCrafter: '" + first + "' has no consumable part");
  if (result != selected && !(consumeSecond = ConsumableOf(*selected)))
    throw std::runtime_error("ItemsCrafter: '" + second + "' has no consumable part");
  copy->SetActive(true);
  if (consumeFirst) consumeFirst->Consume(true);
  if (consumeSecond) consumeSecond->Consume(true);
  return result;
}

void ItemsCrafter::CraftResult::Reflect(Engine::TypeBuilder<CraftResult>& t) {
  t.Field("grabbable1", &CraftResult::grabbable1)
      .Field("grabbable2", &CraftResult::grabbable2)
      .Field("grabbableResult", &CraftResult::grabbableResult);
}

void ItemsCrafter::Reflect(Engine::TypeBuilder<ItemsCrafter>& t) { t.Field("craftings", &ItemsCrafter::craftings); }

BRASK_REGISTER_COMPONENT(ItemsCrafter);

}  // namespace Orvalis::Game::Player
