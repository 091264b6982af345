#pragma once
// The two commands of the hands. DoInteract captures the current grabbable, awaits the current
// interactable's Interact and, on true, grabs what it captured; DoDropItem drops with the arm
// animation. Each busy flag ignores a second command of its kind while one runs and is cleared on
// every way out, failures and cancellations included.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/hands/IItemsInteractor.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Player {

class IItemsGrabber;

class ItemsInteractor final : public Engine::Component, public IItemsInteractor {
 public:
  Interaction::IInteractable* CurrentInteractable() const override { return interactable.Get(); }
  void SetCurrentInteractable(Interaction::IInteractable* value) override { interactable = value; }
  Interaction::IGrabbable* CurrentGrabbable() const override { return grabbable.Get(); }
  void SetCurrentGrabbable(Interaction::IGrabbable* value) override { grabbable = value; }
  bool Grabbing() const override { return grabbing; }
  void SetGrabbing(bool value) override { grabbing = value; }
  bool Dropping() const override { return dropping; }
  void SetDropping(bool value) override { dropping = value; }
  Engine::Task<> DoInteract(Engine::CancellationToken token) override;
  Engine::Task<> DoDropItem(Engine::CancellationToken token) override;

  static void Reflect(Engine::TypeBuilder<ItemsInteractor>& t);

 protected:
  void Start() override;

 private:
  Engine::Ref<IItemsGrabber> itemsGrabber;  // found on the same object
  Engine::Ref<Interaction::IInteractable> interactable;
  Engine::Ref<Interaction::IGrabbable> grabbable;
  bool grabbing = false;
  bool dropping = false;
};

}  // namespace Orvalis::Game::Player
