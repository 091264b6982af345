#pragma once
// The level's registry of world hints and record of what they showed in the current game: the
// hint texts and the last recipe, which the diary lists. A scene component, injected where bound
// and found by type elsewhere.
#include <string>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/core/math/Color.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/widgets/Sprite.h"

namespace Orvalis::Game::Hints {

class IInteractableHint;

class IHintsManager {
 public:
  virtual ~IHintsManager() = default;
  // In registration order; a hint registered twice is listed twice.
  virtual const std::vector<Engine::Ref<IInteractableHint>>& Hints() const = 0;
  virtual void AddInteractableHint(IInteractableHint* hint) = 0;
  // Raised after every recorded hint text or recipe.
  Engine::Event<> OnAddHint;
  // Records a hint text (an empty key records nothing) and reports it to analytics.
  virtual void OnShowHint(const std::string& hintKey, const std::string& hintMessage) = 0;
  // Records the game's recipe, replacing the previous one, and reports it to analytics.
  virtual void OnShowRecipe(const std::string& recipeCodeId, const std::string& recipeTitleKey,
                            const std::vector<std::string>& recipeLines) = 0;
  // Starts the diary with what this game recorded; returns at once.
  virtual void OpenHintsMenu(Engine::CancellationToken token) = 0;
  virtual const Engine::Sprite& VideoIcon() const = 0;
  virtual const Engine::Sprite& HintIcon() const = 0;
  virtual Engine::Color HintMessageColor() const = 0;
};

}  // namespace Orvalis::Game::Hints
