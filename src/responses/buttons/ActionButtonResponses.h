#pragma once
// The answers to a selected object's button: each listens to its button's presses from the
// button's show to its hide, so a press runs it inside the button's ClickView, before the button
// hides.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "responses/buttons/IActionButtonResponse.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Scriptables::Items {
class ItemDataAsset;
}
namespace Orvalis::Game::Scene::Spawn {
class IItemsFacade;
}
namespace Orvalis::Game::Player {
class IItemsCrafter;
class IItemsGrabber;
class IItemsSelector;
}  // namespace Orvalis::Game::Player

namespace Orvalis::Game::Interaction {

class IFillable;
class IGrabbable;
class Interactable;
class ShowUIButtonOnSelect;
class ShowRewardedVideoButtonOnSelect;

class ActionButtonResponse : public Engine::Component, public Views::IActionButtonResponse {
 public:
  static void Reflect(Engine::TypeBuilder<ActionButtonResponse>& t);
  void OnClickButton() override {}

 protected:
  void Awake() override;

  Engine::Ref<ShowUIButtonOnSelect> button;  // authored

 private:
  Engine::Subscription onShow, onHide, onClick;
};

// Combines the carried item with the selected one; a result other than this object is put where
// the selected item was, switched on and taken in hand.
class ActionButtonCraftResponse final : public ActionButtonResponse {
 public:
  static void Reflect(Engine::TypeBuilder<ActionButtonCraftResponse>& t);
  void Inject(Engine::Resolver& r) override;
  void OnClickButton() override;

 protected:
  void Awake() override;

 private:
  IGrabbable* grabbable = nullptr;
  Player::IItemsCrafter* itemsCrafter = nullptr;            // injected (the player's)
  Player::IItemsSelector* itemsSelector = nullptr;          // injected (the player's)
  Player::IItemsGrabber* itemsGrabber = nullptr;            // injected (the player's)
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
};

// Explodes its own item.
class ActionButtonExplodeResponse final : public ActionButtonResponse {
 public:
  static void Reflect(Engine::TypeBuilder<ActionButtonExplodeResponse>& t);
  void OnClickButton() override;

 protected:
  void Awake() override;

 private:
  IGrabbable* grabbable = nullptr;
};

// Uses an interactable, under its conditions.
class ActionButtonInteractResponse final : public ActionButtonResponse {
 public:
  static void Reflect(Engine::TypeBuilder<ActionButtonInteractResponse>& t);
  void Inject(Engine::Resolver& r) override;
  void OnClickButton() override;

 private:
  Engine::Ref<Interactable> interactable;                   // authored
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
};

// Empties the scene copy of a fillable item, found when it starts.
class ActionButtonUnFillResponse final : public ActionButtonResponse {
 public:
  static void Reflect(Engine::TypeBuilder<ActionButtonUnFillResponse>& t);
  void Inject(Engine::Resolver& r) override;
  void OnClickButton() override;

 protected:
  void Start() override;

 private:
  std::shared_ptr<Scriptables::Items::ItemDataAsset> fillableAsset;  // authored
  Scene::Spawn::IItemsFacade* itemsFacade = nullptr;                 // injected, when bound
  IFillable* fillable = nullptr;
};

// Achieves its event when the video started by this press earns its reward. One press listens at
// a time: a press whose video earns nothing achieves nothing later.
class ActionButtonRewardedVideoResponse final : public ActionButtonResponse {
 public:
  static void Reflect(Engine::TypeBuilder<ActionButtonRewardedVideoResponse>& t);
  void Inject(Engine::Resolver& r) override;
  void OnClickButton() override;

 private:
  std::string achieveEventOnRewardedVideoShown;                                // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Subscription onVideoShown;
};

}  // namespace Orvalis::Game::Interaction
