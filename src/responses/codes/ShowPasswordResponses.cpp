/*
 * Shows a code to the player, either as it stands or spread over localized lines. Both responses
 * fetch the code at each interaction, look for the first fitting view among the canvas root's game
 * views and await its message, so the interaction lasts as long as the view's task. With no such
 * view they end at once. Inject must have filled in the services beforehand.
 */
#include "responses/codes/ShowPasswordResponses.h"

#include "core/services/IGameMessageView.h"
#include "core/services/ILocalizationService.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "interaction/codes/IPasswordsProvider.h"
#include "platform/core/math/Color.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "responses/text/TextHelpers.h"
#include "screens/hud/IMultipleLinesGameMessageView.h"

namespace Orvalis::Game::Interaction {

Engine::Task<> ShowPasswordOnInteract::DoOnInteract(Engine::CancellationToken token) {
  // A code that is missing becomes an empty string and is still sent to the view, as an empty
  // message.
  std::string code = passwordsProvider->GetPassword(passwordID).value_or("");
  auto* view = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot->GameViews());
  if (!view) co_return;
  Engine::Task<> shown = view->ShowMessage(std::move(code), token, Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
  co_await shown;
}

void ShowPasswordOnInteract::Inject(Engine::Resolver& r) {
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
  passwordsProvider = &r.Resolve<IPasswordsProvider>();
}

void ShowPasswordOnInteract::Reflect(Engine::TypeBuilder<ShowPasswordOnInteract>& t) {
  t.Field("passwordID", &ShowPasswordOnInteract::passwordID);
}

BRASK_REGISTER_COMPONENT(ShowPasswordOnInteract);

Engine::Task<> ShowTextPasswordOnInteract::DoOnInteract(Engine::CancellationToken token) {
  const std::string code = passwordsProvider->GetPassword(passwordID).value_or("");
  std::vector<std::string> lines;
  // The number of lines follows the texts, not the code. With three texts and the code "47", the
  // lines get "4", "7" and an empty string; with one text, the "7" is not shown.
  for (size_t i = 0; i < texts.size(); ++i) {
    // The bounds check comes before code[i], so a short or missing code leaves the remaining lines
    // without a digit.
    const std::string digit = i < code.size() ? std::string(1, code[i]) : std::string();
    lines.push_back(ReplaceAll(localizationService->GetLocalizedText(texts[i]), "{0}", digit));
  }
  auto* view = Views::ViewExtensions::GetFirstViewOfType<Views::IMultipleLinesGameMessageView>(canvasRoot->GameViews());
  if (!view) co_return;
  Engine::Task<> shown = view->ShowMessage(std::string(), std::move(lines), 10.0f, token);
  co_await shown;
}

void ShowTextPasswordOnInteract::Inject(Engine::Resolver& r) {
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
  localizationService = &r.Resolve<ILocalizationService>();
  passwordsProvider = &r.Resolve<IPasswordsProvider>();
}

void ShowTextPasswordOnInteract::Reflect(Engine::TypeBuilder<ShowTextPasswordOnInteract>& t) {
  t.Field("texts", &ShowTextPasswordOnInteract::texts).Field("passwordID", &ShowTextPasswordOnInteract::passwordID);
}

BRASK_REGISTER_COMPONENT(ShowTextPasswordOnInteract);

}  // namespace Orvalis::Game::Interaction
