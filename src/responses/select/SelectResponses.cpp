/*
 * Reactions to an object being selected or unselected: achieving a checkable event, showing a
 * localized line, showing a recipe and switching on an icon. DoOnSelect starts its work and
 * returns a completed task in all four, so a selection does not wait for what it shows. Only the
 * text response can hand back a task from its view when unselected. The event and text responses
 * need Inject to run first, as their service pointers are null until then.
 */
#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/views/ICanvasRoot.h"
#include "core/services/ILocalizationService.h"
#include "hints/world/IShowRecipeMessage.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/hud/IInteractableHUD.h"
#include "responses/select/AchieveCheckableEventOnSelect.h"
#include "responses/select/EnableHUDOnSelect.h"
#include "responses/select/ShowRecipeOnSelect.h"
#include "responses/select/ShowTextOnSelect.h"
#include "responses/text/TextHelpers.h"
#include "core/services/IGameMessageView.h"

namespace Orvalis::Game::Interaction {

Engine::Task<> AchieveCheckableEventOnSelect::DoOnSelect(Engine::CancellationToken token) {
  auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieveOnSelectName);
  // With achieveEventJustOnce off, three selections call Achieve three times; with it on, they
  // call it once as long as the event stays achieved, and not at all if something else achieved it
  // beforehand.
  if (!achieveEventJustOnce || !event->Achieved()) event->Achieve();
  return Engine::Task<>::CompletedTask();
}

Engine::Task<> AchieveCheckableEventOnSelect::DoOnUnselect(Engine::CancellationToken token) {
  return Engine::Task<>::CompletedTask();
}

void AchieveCheckableEventOnSelect::Inject(Engine::Resolver& r) {
  // Keeps only the address, so the resolved service has to outlive this component.
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void AchieveCheckableEventOnSelect::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnSelect>& t) {
  t.Field("eventToAchieveOnSelectName", &AchieveCheckableEventOnSelect::eventToAchieveOnSelectName)
      .Field("achieveEventJustOnce", &AchieveCheckableEventOnSelect::achieveEventJustOnce);
}

BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnSelect);

Engine::Task<> ShowTextOnSelect::DoOnSelect(Engine::CancellationToken token) {
  // message goes through the localization service at each selection, so it holds what the service
  // looks up, not the words shown.
  ShowOneLineMessage(*canvas, localizationService->GetLocalizedText(message), token);
  return Engine::Task<>::CompletedTask();
}

Engine::Task<> ShowTextOnSelect::DoOnUnselect(Engine::CancellationToken token) {
  if (!hideOnUnselect) return Engine::Task<>::CompletedTask();
  // DoOnSelect keeps no handle to the view, so it is fetched again here; a null view means there
  // is nothing to hide.
  Views::IGameMessageView* view = OneLineMessageView(*canvas);
  if (!view) return Engine::Task<>::CompletedTask();
  return view->Hide(0.0f, token);
}

void ShowTextOnSelect::Inject(Engine::Resolver& r) {
  canvas = &r.Resolve<Views::ICanvasRoot>();
  localizationService = &r.Resolve<Game::ILocalizationService>();
}

void ShowTextOnSelect::Reflect(Engine::TypeBuilder<ShowTextOnSelect>& t) {
  t.Field("message", &ShowTextOnSelect::message)
      .Field("hideOnUnselect", &ShowTextOnSelect::hideOnUnselect);
}

BRASK_REGISTER_COMPONENT(ShowTextOnSelect);

Engine::Task<> ShowRecipeOnSelect::DoOnSelect(Engine::CancellationToken token) {
  // The reference is resolved on each call, so an unset recipe makes the selection do nothing.
  // Forget lets go of the task that Show returns.
  if (Views::IShowRecipeMessage* recipe = recipeMessage.Get()) recipe->Show(token).Forget();
  return Engine::Task<>::CompletedTask();
}

Engine::Task<> ShowRecipeOnSelect::DoOnUnselect(Engine::CancellationToken token) {
  if (Views::IShowRecipeMessage* recipe = recipeMessage.Get()) recipe->Hide(token).Forget();
  return Engine::Task<>::CompletedTask();
}

void ShowRecipeOnSelect::Reflect(Engine::TypeBuilder<ShowRecipeOnSelect>& t) {
  t.Field("recipeMessage", &ShowRecipeOnSelect::recipeMessage);
}

BRASK_REGISTER_COMPONENT(ShowRecipeOnSelect);

Engine::Task<> EnableHUDOnSelect::DoOnSelect(Engine::CancellationToken token) {
  if (auto* hud = GetComponentInChildren<Player::IInteractableHUD>(true)) hud->SetEnabled(true);
  return Engine::Task<>::CompletedTask();
}

Engine::Task<> EnableHUDOnSelect::DoOnUnselect(Engine::CancellationToken token) {
  return Engine::Task<>::CompletedTask();
}

// Empty because this response has no authored fields: it finds the icon at the moment of
// selection.
void EnableHUDOnSelect::Reflect(Engine::TypeBuilder<EnableHUDOnSelect>&) {}

BRASK_REGISTER_COMPONENT(EnableHUDOnSelect);

}  // namespace Orvalis::Game::Interaction
