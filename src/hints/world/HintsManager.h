#pragma once
// The level's hints manager. Its lists exist from construction, so a hint recorded or registered
// before the first start of a game is kept. At every start of a game it empties what the game
// recorded (the diary's texts begin with the localized tip, when one is set, and the recipe is
// cleared) and listens again to every registered hint still alive; at every end of a game it stops
// listening to them and keeps the texts until the next start. Every recorded hint text and recipe
// is reported to analytics ("HintUnlocked", "RecipeHintUnlocked") and raises OnAddHint.
// It listens to the restarter from the moment its object wakes: the game flow starts a game as soon
// as the game scene has loaded, before that scene's components start.
#include <string>
#include <vector>

#include "hints/IHintsManager.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Analytics {
class IAnalyticsService;
}
namespace Orvalis::Game {
class IGameRestarter;
class ILocalizationService;
}  // namespace Orvalis::Game
namespace Orvalis::Views {
class ICanvasRoot;
}

namespace Orvalis::Game::Hints {

class HintsManager final : public Engine::Component, public IHintsManager {
 public:
  const std::vector<Engine::Ref<IInteractableHint>>& Hints() const override { return hints; }
  void SetHints(std::vector<Engine::Ref<IInteractableHint>> value);
  void AddInteractableHint(IInteractableHint* hint) override;
  void OnShowHint(const std::string& hintKey, const std::string& hintMessage) override;
  void OnShowRecipe(const std::string& recipeCodeId, const std::string& recipeTitleKey,
                    const std::vector<std::string>& recipeLines) override;
  void OpenHintsMenu(Engine::CancellationToken token) override;
  const Engine::Sprite& VideoIcon() const override { return videoIcon; }
  const Engine::Sprite& HintIcon() const override { return hintIcon; }
  Engine::Color HintMessageColor() const override { return hintMessageColor; }

  // What the current game recorded, for the diary.
  const std::vector<std::string>& CurrentHints() const { return currentHints; }
  const std::string& CurrentRecipe() const { return currentRecipe; }
  const std::vector<std::string>& CurrentRecipeData() const { return currentRecipeData; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<HintsManager>& t);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnStartGame();
  void OnEndGame();
  void Listen(IInteractableHint& hint);
  Engine::Task<> OpenDiary(Engine::CancellationToken token);

  // Authored fields.
  Engine::Color hintMessageColor{1.0f, 1.0f, 1.0f, 1.0f};
  Engine::Sprite videoIcon;
  Engine::Sprite hintIcon;
  std::string tips_info;

  std::vector<std::string> currentHints;
  std::vector<Engine::Ref<IInteractableHint>> hints;
  std::string currentRecipe;
  std::vector<std::string> currentRecipeData;

  Views::ICanvasRoot* canvasRoot = nullptr;                    // injected
  IGameRestarter* gameRestarter = nullptr;                     // injected when bound
  Analytics::IAnalyticsService* analyticsService = nullptr;    // injected when bound
  ILocalizationService* localizationService = nullptr;         // injected
  // One per listened hint, in the order of `hints`.
  std::vector<Engine::Subscription> hintSubscriptions;
  Engine::Subscriptions restarterSubscriptions;
};

}  // namespace Orvalis::Game::Hints
