#pragma once
// Keeps the selectable object under the crosshair selected, one ray per frame while it runs, and
// tells the input side when to show the item's name and the interact button.
#include "platform/core/Event.h"

namespace Engine {
struct RaycastHit;
}
namespace Orvalis::Game::Interaction {
class ISelectable;
}

namespace Orvalis::Game::Player {

class IItemsSelector {
 public:
  virtual ~IItemsSelector() = default;

  // Null while nothing is selected.
  virtual Orvalis::Game::Interaction::ISelectable* ItemSelected() const = 0;
  // The most recent ray, hit or miss (a miss has no collider).
  virtual const Engine::RaycastHit& LastHit() const = 0;
  // On every frame of a selection, not only when it changes: listeners must be cheap and idempotent.
  Engine::Event<> OnItemSelected;
  // Once each time a selected object stops being selected.
  Engine::Event<> OnItemUnselected;
  virtual void UnselectItem() = 0;
  virtual void Begin() = 0;
  // Stops the ray, then unselects.
  virtual void Stop() = 0;
  // The selection step for one object; a disabled interactable unselects instead.
  virtual void SelectItem(Orvalis::Game::Interaction::ISelectable* selectable) = 0;
};

}  // namespace Orvalis::Game::Player
