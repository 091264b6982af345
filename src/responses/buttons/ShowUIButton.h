#pragma once
// The three bases of the contextual buttons, one per trigger: a selected object, a carried item,
// and the player's hands whatever they carry. Each drives one button view of the current control
// scheme: it shows or hides the view without waiting for the fade (the view's last show or hide
// wins) and connects its own ClickView to the view's presses, at most once at a time.
#include <functional>
#include <string>
#include <vector>

#include "core/views/ShowViewCondition.h"
#include "platform/async/CancellationToken.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/widgets/Sprite.h"
#include "responses/buttons/IShowUIButton.h"
#include "interaction/items/OnGrabDrop.h"
#include "responses/select/OnSelect.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}  // namespace Engine
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
class IGameInputView;
}  // namespace Orvalis::Game::Input
namespace Orvalis::Game::Player {
class IItemsGrabber;
}

namespace Orvalis::Game::Interaction {

class IGrabbable;

// The button view a component drives and its one connection to the view's presses.
class ButtonViewLink {
 public:
  void Connect(Input::IGameInputView* view, std::function<void()> click);
  void Disconnect() { connection.Reset(); }
  bool Connected() const { return connection.Active(); }

 private:
  Engine::Subscription connection;
};

class ShowUIButtonOnSelect : public OnSelect, public Views::IShowUIButton {
 public:
  static void Reflect(Engine::TypeBuilder<ShowUIButtonOnSelect>& t);
  void Inject(Engine::Resolver& r) override;

  void OnShowButton() override { OnShowView.Raise(); }
  void OnHideButton() override { OnHideView.Raise(); }
  bool MetAllConditions() const override { return Views::ShowViewCondition::AllConditionsMet(conditions); }
  const std::vector<Engine::Ref<Views::ShowViewCondition>>& Conditions() const override { return conditions; }
  // Raises OnClickView, then un-selects the object when `forceUnSelectAfterClickButton` is set.
  virtual void ClickView();

 protected:
  void Start() override { StartStep(); }
  virtual void StartStep() {}
  // The view of the current scheme this component drives (null when the scheme has none).
  virtual Input::IGameInputView* ButtonView() const = 0;
  void ShowButtonView(Engine::CancellationToken token) const;
  void HideButtonView(Engine::CancellationToken token) const;
  void Connect();
  void Disconnect() { link.Disconnect(); }

  Input::IGameInputControllerManager* gameInput = nullptr;  // injected
  ILocalizationService* localizationService = nullptr;      // injected
  std::vector<Engine::Ref<Views::ShowViewCondition>> conditions;  // authored
  std::string actionName;                                          // authored
  Engine::Sprite icon;                                             // authored
  bool forceUnSelectAfterClickButton = false;                      // authored

 private:
  ButtonViewLink link;
};

class ShowUIButtonOnGrabDrop : public OnGrabDrop, public Views::IShowUIButton {
 public:
  static void Reflect(Engine::TypeBuilder<ShowUIButtonOnGrabDrop>& t);
  void Inject(Engine::Resolver& r) override;

  void OnShowButton() override { OnShowView.Raise(); }
  void OnHideButton() override { OnHideView.Raise(); }
  bool MetAllConditions() const override { return Views::ShowViewCondition::AllConditionsMet(conditions); }
  const std::vector<Engine::Ref<Views::ShowViewCondition>>& Conditions() const override { return conditions; }
  virtual void ClickView() { OnClickView.Raise(); }

 protected:
  void Start() override { StartStep(); }
  virtual void StartStep() {}
  virtual Input::IGameInputView* ButtonView() const = 0;
  // Shows and hides run on the application token.
  void ShowButtonView() const;
  void HideButtonView() const;
  void Connect();
  void Disconnect() { link.Disconnect(); }
  bool Connected() const { return link.Connected(); }

  Input::IGameInputControllerManager* gameInput = nullptr;  // injected
  ILocalizationService* localizationService = nullptr;      // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  std::vector<Engine::Ref<Views::ShowViewCondition>> conditions;  // authored
  std::string actionName;                                          // authored
  Engine::Sprite icon;                                             // authored

 private:
  ButtonViewLink link;
};

// Watches the player's hands for any item grabbed or dropped.
class ShowUIButtonOnPlayerGrabDrop : public Engine::Component, public Views::IShowUIButton {
 public:
  static void Reflect(Engine::TypeBuilder<ShowUIButtonOnPlayerGrabDrop>& t);

  void OnShowButton() override { OnShowView.Raise(); }
  void OnHideButton() override { OnHideView.Raise(); }
  bool MetAllConditions() const override { return Views::ShowViewCondition::AllConditionsMet(conditions); }
  const std::vector<Engine::Ref<Views::ShowViewCondition>>& Conditions() const override { return conditions; }
  virtual void ClickView() { OnClickView.Raise(); }

 protected:
  void Start() override { StartStep(); }
  // Subscribes OnGrab and OnDrop to the hands for the component's whole life.
  virtual void StartStep();
  virtual void OnGrab(IGrabbable* item);
  virtual void OnDrop();

  std::vector<Engine::Ref<Views::ShowViewCondition>> conditions;  // authored
  Engine::Ref<Player::IItemsGrabber> grabber;                     // authored
  std::string actionName;                                          // authored
  Engine::Sprite icon;                                             // authored
  ButtonViewLink link;

 private:
  Engine::Subscriptions hands;
};

}  // namespace Orvalis::Game::Interaction
