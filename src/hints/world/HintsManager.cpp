/*
 * Collects the hint texts and the latest recipe of a game and passes them to the diary view when
 * the menu is opened. Texts arrive through the events of registered hints or by direct calls, and
 * both recording methods store first and then raise OnAddHint. The restarter's events decide when
 * the hint subscriptions are rebuilt or dropped.
 */
#include "hints/world/HintsManager.h"

#include <algorithm>

#include "core/services/IGameRestarter.h"
#include "core/services/ILocalizationService.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "flow/services/analytics/IAnalyticsService.h"
#include "hints/IDiaryUIView.h"
#include "hints/IInteractableHint.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Hints {

// The restarter and analytics may be missing, so both are tested before use. The other two
// services are required.
void HintsManager::Inject(Engine::Resolver& resolver) {
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  gameRestarter = resolver.TryResolve<IGameRestarter>();
  analyticsService = resolver.TryResolve<Analytics::IAnalyticsService>();
  localizationService = &resolver.Resolve<ILocalizationService>();
}

void HintsManager::Awake() {
  if (!gameRestarter) {
    Engine::Debug::LogWarning(Name() + ": no game restarter; the recorded hints are never reset");
    return;
  }
  restarterSubscriptions += gameRestarter->OnEndGame.Add([this] { OnEndGame(); });
  restarterSubscriptions += gameRestarter->OnStartGame.Add([this] { OnStartGame(); });
}

void HintsManager::OnStartGame() {
  // Registered hints are kept: the world hints register once, when their objects start, which may
  // come before the first start of a game.
  std::erase_if(hints, [](const Engine::Ref<IInteractableHint>& hint) { return !hint; });
  // Hints registered since the last start already have a subscription. Keeping it while listening
  // again would record each of their texts twice.
  hintSubscriptions.clear();
  for (const auto& hint : hints) Listen(*hint.Get());
  currentHints.clear();
  if (!tips_info.empty()) currentHints.push_back(localizationService->GetLocalizedText(tips_info));
  currentRecipe.clear();
  currentRecipeData.clear();
}

void HintsManager::OnEndGame() { hintSubscriptions.clear(); }

// Replaces the list and its subscriptions together. A dead reference stays in the list without a
// subscription until the next start of a game removes it.
void HintsManager::SetHints(std::vector<Engine::Ref<IInteractableHint>> value) {
  hints = std::move(value);
  hintSubscriptions.clear();
  for (const auto& hint : hints)
    if (IInteractableHint* live = hint.Get()) Listen(*live);
}

void HintsManager::AddInteractableHint(IInteractableHint* hint) {
  if (!hint) return;
  hints.emplace_back(hint);
  Listen(*hint);
}

void HintsManager::Listen(IInteractableHint& hint) {
  hintSubscriptions.push_back(
      hint.OnShowHint.Add([this](const std::string& key, const std::string& message) { OnShowHint(key, message); }));
}

// A hint with an empty key is neither reported nor stored. The text is added before the event so
// that listeners reading CurrentHints find it there.
void HintsManager::OnShowHint(const std::string& hintKey, const std::string& hintMessage) {
  if (hintKey.empty()) return;
  if (analyticsService) analyticsService->CustomEvent("HintUnlocked", {{"HintName", hintKey}});
  currentHints.push_back(hintMessage);
  OnAddHint.Raise();
}

// Only the latest recipe is kept. The title comes first, as the key it was given, so title T with
// lines a and b is stored as T, a, b.
void HintsManager::OnShowRecipe(const std::string& recipeCodeId, const std::string& recipeTitleKey,
                                const std::vector<std::string>& recipeLines) {
  if (analyticsService) analyticsService->CustomEvent("RecipeHintUnlocked", {{"Recipe", recipeCodeId}});
  currentRecipe = recipeCodeId;
  std::vector<std::string> data{recipeTitleKey};
  data.insert(data.end(), recipeLines.begin(), recipeLines.end());
  currentRecipeData = std::move(data);
  OnAddHint.Raise();
}

void HintsManager::OpenHintsMenu(Engine::CancellationToken token) { OpenDiary(token).Forget(); }

Engine::Task<> HintsManager::OpenDiary(Engine::CancellationToken token) {
  auto* diary = Views::ViewExtensions::GetFirstViewOfType<Views::IDiaryUIView>(canvasRoot->GameViews());
  if (!diary) co_return;
  // The cast gives null for a diary that is not a View. WasSet separates that case from a view
  // that existed and was destroyed.
  Engine::Ref<Views::View> view = dynamic_cast<Views::View*>(diary);
  Engine::Task<> showing = diary->Show(token);
  co_await showing;
  // Showing may take a while, and either this manager or the view can be gone by then, so both are
  // checked before their data is touched.
  if (IsDestroyed() || (view.WasSet() && !view)) co_return;
  diary->UpdateContent(currentHints, currentRecipeData);
}

// The handlers capture this, so they must be removed before the object goes away.
void HintsManager::OnDestroy() {
  hintSubscriptions.clear();
  restarterSubscriptions.Clear();
}

void HintsManager::Reflect(Engine::TypeBuilder<HintsManager>& t) {
  t.Field("hintMessageColor", &HintsManager::hintMessageColor)
      .Field("videoIcon", &HintsManager::videoIcon)
      .Field("hintIcon", &HintsManager::hintIcon)
      .Field("tips_info", &HintsManager::tips_info);
}

BRASK_REGISTER_COMPONENT(HintsManager);

}  // namespace Orvalis::Game::Hints
