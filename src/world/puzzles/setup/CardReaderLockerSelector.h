#pragma once
// Chooses, when it starts, the one locker of `lockersList` that the card reader opens: the
// locker gets its new conditions (the SetNewConditionsToInteractable on its object), becomes
// LockerSelected and, when its object carries an item mover, receives the item. An empty list
// chooses nothing; a locker without new conditions is a level-data error and is not chosen.
// As the solve-it aid's selector it answers the solve-it element on the chosen locker's object.
#include "hints/solve/ICheatElement.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Interaction {
class Interactable;
}
class GetRandomInteractableFromList;

namespace Orvalis::Game::Puzzles {

class CardReaderLockerSelector final : public Engine::Component,
                                       public Data::Progression::Cheat::ICheatElementSelector {
 public:
  static void Reflect(Engine::TypeBuilder<CardReaderLockerSelector>& t);

  void SelectLocker();
  Interaction::Interactable* LockerSelected() const { return lockerSelected.Get(); }
  void SetLockerSelected(Interaction::Interactable* value) { lockerSelected = value; }
  // Null while no locker is chosen or the chosen one carries no solve-it element.
  Data::Progression::Cheat::ICheatElement* CheatElementSelected() const override;

 protected:
  void Start() override { SelectLocker(); }

 private:
  Engine::Ref<GetRandomInteractableFromList> lockersList;  // authored
  Engine::Ref<Interaction::Interactable> lockerSelected;
};

}  // namespace Orvalis::Game::Puzzles
