/*
 * Builds a recipe's lines from localized texts and a drawn code, and passes them to the multi-line
 * view. Show also records the recipe when asked to. Show and Hide await nothing: they start the
 * view's task, let it go and return.
 */
#include "hints/world/ShowRecipeMessage.h"

#include "core/services/ILocalizationService.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "hints/IHintsManager.h"
#include "hints/world/HintsManager.h"
#include "hints/world/TextPlaceholder.h"
#include "interaction/codes/IPasswordsProvider.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "screens/hud/IMultipleLinesGameMessageView.h"

namespace Orvalis::Views {

void ShowRecipeMessage::Inject(Engine::Resolver& resolver) {
  canvasRoot = &resolver.Resolve<ICanvasRoot>();
  localizationService = &resolver.Resolve<Game::ILocalizationService>();
  hintsManager = resolver.TryResolve<Game::Hints::IHintsManager>();
  passwordsProvider = &resolver.Resolve<Game::Interaction::IPasswordsProvider>();
}

// With code 4071 and three texts, the lines receive 4, 0 and 7, or 4071 each when isPassword is
// set.
std::vector<std::string> ShowRecipeMessage::GetFinalTexts() {
  const std::string code = passwordsProvider->GetPassword(passwordID).value_or("");
  std::vector<std::string> lines;
  lines.reserve(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    // The index is tested first because substr throws when the start lies beyond the end of the
    // string.
    std::string value = isPassword ? code : (i < code.size() ? code.substr(i, 1) : std::string());
    lines.push_back(Game::Hints::FillPlaceholder(localizationService->GetLocalizedText(texts[i]), value));
  }
  return lines;
}

Engine::Task<> ShowRecipeMessage::Show(Engine::CancellationToken token) {
  if (auto* view = ViewExtensions::GetFirstViewOfType<IMultipleLinesGameMessageView>(canvasRoot->GameViews()))
    view->ShowMessage(localizationService->GetLocalizedText(title), GetFinalTexts(), -1.0f, token).Forget();
  if (appearInRecipeHint && !recipeSaved) {
    // Looked up only when a recipe has to be recorded. If no manager is found, recipeSaved stays
    // false and the next Show tries again.
    if (!hintsManager) hintsManager = Engine::FindObjectOfType<Game::Hints::HintsManager>();
    if (hintsManager) {
      // Set before the call, so that a Show triggered by the manager's listeners does not record
      // the recipe a second time.
      recipeSaved = true;
      hintsManager->OnShowRecipe(passwordID, title, GetFinalTexts());
    } else {
      Engine::Debug::LogWarning(Name() + ": no hints manager in the scene; the recipe is not recorded");
    }
  }
  co_return;
}

Engine::Task<> ShowRecipeMessage::Hide(Engine::CancellationToken token) {
  if (auto* view = ViewExtensions::GetFirstViewOfType<IMultipleLinesGameMessageView>(canvasRoot->GameViews()))
    view->Hide(token).Forget();
  co_return;
}

// The recipeSaved flag is left out, as it is state of the running scene and not authored data.
void ShowRecipeMessage::Reflect(Engine::TypeBuilder<ShowRecipeMessage>& t) {
  t.Field("texts", &ShowRecipeMessage::texts)
      .Field("title", &ShowRecipeMessage::title)
      .Field("passwordID", &ShowRecipeMessage::passwordID)
      .Field("isPassword", &ShowRecipeMessage::isPassword)
      .Field("appearInRecipeHint", &ShowRecipeMessage::appearInRecipeHint);
}

BRASK_REGISTER_COMPONENT(ShowRecipeMessage);

}  // namespace Orvalis::Views
