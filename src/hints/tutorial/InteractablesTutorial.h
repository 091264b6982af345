#pragma once
// The step that teaches interacting: it shows and labels the objects of selectableHuds, then
// offers the entries of interactablesTutorial one after another, each enabled with its tutorial
// name and floating label until the player uses it (a kill or QuitTutorial ends only the entry in
// progress); afterwards it puts the names back, clears the labels, hides the shown objects and
// answers the last wait (false with no entries). While it runs the interact button is highlighted
// every time it shows. A selectable without a floating-icon anchor simply gets no label.
#include <string>
#include <vector>

#include "hints/tutorial/ControlsTutorial.h"
#include "platform/core/Ref.h"

namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
class IGameInputView;
}  // namespace Orvalis::Game::Input
namespace Orvalis::Game::Interaction {
class Interactable;
class Selectable;
}  // namespace Orvalis::Game::Interaction
namespace Orvalis::Game::Player {
class IItemsInteractorPreview;
}

namespace Orvalis::Game::Tutorial {

// Level-data records; their keys are the names as authored.
struct InteractableTutorialMode {
  Engine::Ref<Interaction::Interactable> interactable;
  Engine::Ref<Interaction::Selectable> selectable;
  std::string tutorialItemName;  // a localization key
  std::string originalItemName;  // the selectable's name, kept by the step
  std::string tutorialHudText;   // a localization key
  static void Reflect(Engine::TypeBuilder<InteractableTutorialMode>& t);
};

struct SelectableHud {
  Engine::Ref<Interaction::Selectable> selectable;
  std::string tutorialHudText;  // a localization key
  static void Reflect(Engine::TypeBuilder<SelectableHud>& t);
};

class InteractablesTutorial final : public ControlsTutorial {
 public:
  Engine::Task<bool> PlayGameSequence(Engine::CancellationToken token) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<InteractablesTutorial>& t);

 protected:
  void OnDestroy() override;

 private:
  void SetLabel(Interaction::Selectable& selectable, const std::string& text);

  std::vector<InteractableTutorialMode> interactablesTutorial;  // authored
  std::vector<SelectableHud> selectableHuds;                    // authored
  Player::IItemsInteractorPreview* itemsInteractorPreview = nullptr;  // injected
  ILocalizationService* localizationService = nullptr;               // injected
  Input::IGameInputView* interactInputView = nullptr;                // taken at injection
  Engine::Subscription onInteractShown;
};

}  // namespace Orvalis::Game::Tutorial
