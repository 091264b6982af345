/*
 * Turns a text key into a message on the canvas, or plays a recipe message in its place. ShowText
 * of the base class passes the key through the virtual GetFinalText, so ShowTextCodeSource changes
 * only that step and inherits the display, while ShowRecipeTextSource replaces ShowText itself.
 * Inject must run before either call, because the resolved pointers are used without a check.
 */
#include "hints/world/ShowTextSource.h"

#include "core/services/IGameMessageView.h"
#include "core/services/ILocalizationService.h"
#include "core/utils/ITimeAdapter.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "hints/world/ShowRecipeMessage.h"
#include "hints/world/TextPlaceholder.h"
#include "interaction/codes/IPasswordsProvider.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Hints {

void ShowTextSource::Inject(Engine::Resolver& resolver) {
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  localizationService = &resolver.Resolve<ILocalizationService>();
}

std::string ShowTextSource::GetFinalText(const std::string& text) { return localizationService->GetLocalizedText(text); }

void ShowTextSource::ShowText(const std::string& text, Engine::CancellationToken token, Engine::Color color) {
  auto* view = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot->GameViews());
  if (!view) return;
  view->ShowMessage(GetFinalText(text), token, color).Forget();
}

// The base Inject comes along because GetFinalText below also needs localizationService, which
// only the base resolves.
void ShowTextCodeSource::Inject(Engine::Resolver& resolver) {
  ShowTextSource::Inject(resolver);
  passwordsProvider = &resolver.Resolve<Interaction::IPasswordsProvider>();
}

std::string ShowTextCodeSource::GetFinalText(const std::string& text) {
  std::optional<std::string> code = passwordsProvider->GetPassword(password);
  // Localizes first, since the placeholder is looked for in the translated text, not in the key. A
  // translation "Code: {0}" with the code "42" gives "Code: 42"; without a code it gives "Code: ".
  return FillPlaceholder(localizationService->GetLocalizedText(text), code.value_or(""));
}

void ShowTextCodeSource::Reflect(Engine::TypeBuilder<ShowTextCodeSource>& t) {
  t.Base<ShowTextSource>().Field("password", &ShowTextCodeSource::password);
}

void ShowRecipeTextSource::Inject(Engine::Resolver& resolver) {
  ShowTextSource::Inject(resolver);
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

void ShowRecipeTextSource::ShowText(const std::string&, Engine::CancellationToken token, Engine::Color) {
  if (!recipeMessage) {
    Engine::Debug::LogError(Name() + ": 'recipeMessage' is missing; the recipe is not shown");
    return;
  }
  // Returns to the caller at once; the show, wait and hide run on in the forgotten task.
  ShowRecipe(token).Forget();
}

Engine::Task<> ShowRecipeTextSource::ShowRecipe(Engine::CancellationToken token) {
  Engine::Task<> showing = recipeMessage->Show(token);
  co_await showing;
  // A cancelled token ends the wait early; the hide follows either way.
  Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(8.0), token);
  co_await wait;
  // The component or its message may have gone during the waits, so both are tested again before
  // the message is used.
  if (IsDestroyed() || !recipeMessage) co_return;
  Engine::Task<> hiding = recipeMessage->Hide(token);
  co_await hiding;
}

void ShowRecipeTextSource::Reflect(Engine::TypeBuilder<ShowRecipeTextSource>& t) {
  t.Base<ShowTextSource>().Field("recipeMessage", &ShowRecipeTextSource::recipeMessage);
}

BRASK_REGISTER_COMPONENT(ShowTextSource);
BRASK_REGISTER_COMPONENT(ShowTextCodeSource);
BRASK_REGISTER_COMPONENT(ShowRecipeTextSource);

}  // namespace Orvalis::Game::Hints
