#pragma once
// The hint button. On a selected object with hints it shows whenever a hint is available now (its
// conditions are not consulted) and a press shows the current hint; its icon says whether that
// hint was shown before. For the carried item it shows while the item has a description and the
// conditions hold, following the hands and the conditions; a press unlocks the description in the
// hint record and shows it for 12 s.
#include <string>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/scriptables/IAssetData.h"
#include "platform/core/math/Color.h"
#include "responses/buttons/ShowUIButton.h"

namespace Orvalis::Data {
class IHintsMediator;
}
namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Game::Hints {
class IHintsManager;
class IInteractableHint;
}  // namespace Orvalis::Game::Hints

namespace Orvalis::Game::Interaction {

class ShowHintButtonOnSelect final : public ShowUIButtonOnSelect {
 public:
  static void Reflect(Engine::TypeBuilder<ShowHintButtonOnSelect>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnSelect(Engine::CancellationToken token) override;
  Engine::Task<> DoOnUnselect(Engine::CancellationToken token) override;
  void ClickView() override;

 protected:
  void StartStep() override;
  Input::IGameInputView* ButtonView() const override;

 private:
  void UpdateIcon();

  Hints::IInteractableHint* hint = nullptr;
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Hints::IHintsManager* hintsManager = nullptr;
};

class ShowHintButtonOnPlayerGrabDrop final : public ShowUIButtonOnPlayerGrabDrop {
 public:
  using AssetEventsProvider = CheckableEvents::ICheckableTypedEventsProvider<Scriptables::IAssetData*>;
  static void Reflect(Engine::TypeBuilder<ShowHintButtonOnPlayerGrabDrop>& t);
  void Inject(Engine::Resolver& r) override;
  void ClickView() override;

 protected:
  void StartStep() override;
  void OnGrab(IGrabbable* item) override;
  void OnDrop() override;

 private:
  Input::IGameInputView* ButtonView() const;
  void OnConditionsDirty();
  void ShowButton(IGrabbable* item);
  void HideButton();
  void UnlockHint();
  IGrabbable* CarriedItem() const;
  bool DescriptionUnlocked(IGrabbable& item) const;

  Engine::Sprite videoIcon;                    // authored
  std::string hintItemButtonActiveEventName;  // authored
  Engine::Color hintTextColor;                 // authored
  Data::IHintsMediator* hintsMediator = nullptr;                 // injected
  ILocalizationService* localizationService = nullptr;           // injected
  Views::ICanvasRoot* canvasRoot = nullptr;                      // injected
  Input::IGameInputControllerManager* gameInput = nullptr;       // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;       // injected
  AssetEventsProvider* checkableAssetEventsProvider = nullptr;   // injected
  Engine::Subscriptions conditionWatch;
};

}  // namespace Orvalis::Game::Interaction
