#pragma once
// The contextual buttons: the action button of a selected object and of a carried item, the
// rewarded-video button of both, and the trap button shown by an interaction.
// A rewarded-video press listens to the advertising service's result only until that video's
// result comes, rewarded or not, and a second press replaces the first press's listener: a
// reward is granted only for a video started from this button, once.
#include <string>

#include "responses/IActionButtonOnGrabDrop.h"
#include "responses/IRewardedVideoButton.h"
#include "responses/OnInteract.h"
#include "responses/buttons/ShowUIButton.h"

namespace Orvalis::Monetization::Ads {
class IAdsService;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Interaction {

// Shows the action button with the object's label and icon while the object is selected; a press
// answers through the object's action-button responses, then hides the button.
class ShowActionButtonOnSelect final : public ShowUIButtonOnSelect {
 public:
  static void Reflect(Engine::TypeBuilder<ShowActionButtonOnSelect>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnSelect(Engine::CancellationToken token) override;
  Engine::Task<> DoOnUnselect(Engine::CancellationToken token) override;
  void ClickView() override;

 protected:
  Input::IGameInputView* ButtonView() const override;

 private:
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
};

// Shows the action button while the item is carried and shown; presses raise
// OnActionButtonClicked and leave the button up (a gun fires again on the next press).
class ShowActionButtonOnGrabDrop final : public ShowUIButtonOnGrabDrop, public IActionButtonOnGrabDrop {
 public:
  static void Reflect(Engine::TypeBuilder<ShowActionButtonOnGrabDrop>& t);
  void DoOnGrab() override { ShowIfMet(); }
  void DoOnShow() override { ShowIfMet(); }
  void DoOnDrop() override;
  void DoOnHide() override;
  void DoOnUpdate() override;
  void ClickView() override;
  void UpdateText(const std::string& text) override;
  void SetButtonIsInteractable(bool value);

 protected:
  Input::IGameInputView* ButtonView() const override;

 private:
  void ShowIfMet();
  void HideAndDisconnect();
};

class ShowRewardedVideoButtonOnSelect final : public ShowUIButtonOnSelect, public IRewardedVideoButton {
 public:
  static void Reflect(Engine::TypeBuilder<ShowRewardedVideoButtonOnSelect>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnSelect(Engine::CancellationToken token) override;
  Engine::Task<> DoOnUnselect(Engine::CancellationToken token) override;
  void ClickView() override;

 protected:
  Input::IGameInputView* ButtonView() const override;

 private:
  void OnRVFinished(bool completed);

  Monetization::Ads::IAdsService* adsService = nullptr;                   // injected
  Player::IPlayer* player = nullptr;                        // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Engine::Subscription videoResult;
};

class ShowRewardedVideoButtonOnGrabDrop final : public ShowUIButtonOnGrabDrop, public IRewardedVideoButton {
 public:
  static void Reflect(Engine::TypeBuilder<ShowRewardedVideoButtonOnGrabDrop>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnGrab() override { ShowIfMet(); }
  void DoOnShow() override { ShowIfMet(); }
  void DoOnDrop() override;
  void DoOnHide() override;
  void DoOnUpdate() override;
  void ClickView() override;

 protected:
  Input::IGameInputView* ButtonView() const override;

 private:
  void ShowIfMet();
  void HideAndDisconnect();
  void OnRVFinished(bool completed);

  std::string adPlacementName;             // authored
  Monetization::Ads::IAdsService* adsService = nullptr;  // injected
  Engine::Subscription videoResult;
};

// Shows the trap button; the interaction waits for its fade.
class ShowTrapInteractableButtonOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ShowTrapInteractableButtonOnInteract>&) {}
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
