/*
 * Carries an interaction's early signals, a condition found met or an interaction begun, to a line
 * of text on the screen. The bases subscribe in Start and call the virtual handler; the derived
 * classes fill it by localizing their text and passing it to the game message with a token from
 * the provider. The services from Inject are used unchecked in the handlers, so injection must
 * come before the first event.
 */
#include "core/services/IGameMessageView.h"
#include "core/services/ILocalizationService.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "interaction/IConditionToInteract.h"
#include "interaction/IInteractable.h"
#include "interaction/conditions/ConditionToInteract.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "responses/begin/OnConditionMet.h"
#include "responses/begin/OnInteractionBegin.h"
#include "responses/begin/ShowMessageOnConditionMet.h"
#include "responses/begin/ShowTextOnInteractionBegin.h"

namespace Orvalis::Game::Interaction {

void OnConditionMet::Start() {
  conditionToInteract = GetComponent<IConditionToInteract>();
  // The lambda captures this, so the subscription is kept in a member that lives as long as the
  // component. The handler is virtual, which lets the derived class supply the effect without
  // touching the subscription.
  if (conditionToInteract) onConditionMet = conditionToInteract->OnConditionMet.Add([this] { DoOnConditionMet(); });
}

void OnInteractionBegin::Start() {
  interactable = GetComponent<IInteractable>();
  // Without an interactable on the object the subscription stays empty and the handler is never
  // called from here.
  if (interactable) onInteractionBegin = interactable->OnInteractionBegin.Add([this] { DoOnInteractionBegin(); });
}

void ShowMessageOnConditionMet::Inject(Engine::Resolver& r) {
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
  localizationService = &r.Resolve<ILocalizationService>();
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

void ShowMessageOnConditionMet::DoOnConditionMet() {
  // Event handlers return nothing, so the task is let go with Forget; a second event can start
  // another message before the first has ended.
  ShowGameMessage(*canvasRoot, localizationService->GetLocalizedText(message), ctProvider->GetToken()).Forget();
}

void ShowMessageOnConditionMet::Reflect(Engine::TypeBuilder<ShowMessageOnConditionMet>& t) {
  t.Field("message", &ShowMessageOnConditionMet::message);
}

BRASK_REGISTER_COMPONENT(ShowMessageOnConditionMet);

void ShowTextOnInteractionBegin::Inject(Engine::Resolver& r) {
  localizationService = &r.Resolve<ILocalizationService>();
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
}

void ShowTextOnInteractionBegin::DoOnInteractionBegin() {
  auto* view = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot->GameViews());
  // Checked before the text is localized, so without a message view no other work is done.
  if (!view) return;
  const Engine::Color defaultColour{0.0f, 0.0f, 0.0f, 0.0f};
  view->ShowMessage(localizationService->GetLocalizedText(text), duration, ctProvider->GetToken(), defaultColour)
      .Forget();
}

void ShowTextOnInteractionBegin::Reflect(Engine::TypeBuilder<ShowTextOnInteractionBegin>& t) {
  // The Names tag marks text as a localization key, matching its use in GetLocalizedText: the
  // field holds a key, not the words shown.
  t.Field("text", &ShowTextOnInteractionBegin::text).Names(Engine::NameKind::LocalizationKey).Field("duration", &ShowTextOnInteractionBegin::duration);
}

BRASK_REGISTER_COMPONENT(ShowTextOnInteractionBegin);

}  // namespace Orvalis::Game::Interaction
