/*
 * Asks the player's hands for the carried item on each call and looks its identifier up in the
 * authored list. Nothing is remembered between calls, so the answer follows the hands as they are
 * at that moment.
 */
#include "core/views/ShowViewGrabbedItemCondition.h"

#include <algorithm>

#include "interaction/items/IGrabbable.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"

namespace Orvalis::Views {

void ShowViewGrabbedItemCondition::Inject(Engine::Resolver& resolver) {
  player = &resolver.Resolve<Game::Player::IPlayer>();
}

bool ShowViewGrabbedItemCondition::ConditionIsMet() const {
  const Game::Player::IItemsGrabber* hands = player->ItemsGrabber();
  // A player without a grabber counts as carrying nothing.
  if (!hands || !hands->CarryingItem()) return false;
  const Game::Interaction::IGrabbable* item = hands->CurrentItem();
  // Tested apart from CarryingItem, so hands that report carrying but give no item are also not
  // met.
  if (!item) return false;
  // With an empty list the search finds nothing, so the condition is never met, unlike the
  // checkable-event conditions, where an empty list is met.
  return std::find(grabbables.begin(), grabbables.end(), item->ItemIdentifier()) != grabbables.end();
}

void ShowViewGrabbedItemCondition::Reflect(Engine::TypeBuilder<ShowViewGrabbedItemCondition>& t) {
  t.Field("grabbables", &ShowViewGrabbedItemCondition::grabbables);
}

BRASK_REGISTER_COMPONENT(ShowViewGrabbedItemCondition);

}  // namespace Orvalis::Views
