#pragma once
// A world object's ordered hints, offered by the hint button while the object is selected: the
// first hint that may still be shown and whose checkable-event conditions hold is the one offered.
// The records are level data.
#include <string>
#include <vector>

#include "hints/IShowTextSource.h"
#include "platform/async/CancellationToken.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/reflection/TypeBuilder.h"

namespace Orvalis::Game::Hints {

// Holds when the named checkable event's Achieved equals isMandatory.
struct HintCondition {
  std::string conditionName;
  bool isMandatory = false;

  static void Reflect(Engine::TypeBuilder<HintCondition>& t) {
    t.Field("conditionName", &HintCondition::conditionName).Field("isMandatory", &HintCondition::isMandatory);
  }
};

struct HintInfo {
  // Localization key of the text, and the name reported to analytics.
  std::string hint;
  Engine::Ref<IShowTextSource> textSource;
  // All must hold; an empty list holds.
  std::vector<HintCondition> conditions;
  bool canBeRepeated = false;
  // Set at the first showing and never cleared while the scene lives.
  bool hasBeenShown = false;

  static void Reflect(Engine::TypeBuilder<HintInfo>& t) {
    t.Field("hint", &HintInfo::hint)
        .Field("textSource", &HintInfo::textSource)
        .Field("conditions", &HintInfo::conditions)
        .Field("canBeRepeated", &HintInfo::canBeRepeated)
        .Field("hasBeenShown", &HintInfo::hasBeenShown);
  }
};

class IInteractableHint {
 public:
  virtual ~IInteractableHint() = default;
  // The last choice of UpdateHint.
  virtual bool HintAvailable() const = 0;
  virtual const std::vector<HintInfo>& Hints() const = 0;
  // Null when nothing is chosen.
  virtual const HintInfo* LastHint() const = 0;
  // Shows the chosen hint; the first showing is recorded and the next hint chosen.
  virtual void ShowHint(Engine::CancellationToken token) = 0;
  // With the hint key and the final text shown, at the first showing of a hint that is not a recipe.
  Engine::Event<const std::string&, const std::string&> OnShowHint;
  // Chooses again and answers HintAvailable.
  virtual bool UpdateHint() = 0;
};

}  // namespace Orvalis::Game::Hints
