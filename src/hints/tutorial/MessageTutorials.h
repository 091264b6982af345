#pragma once
// Steps that show a one-line message and answer true as soon as it is up, so the next step
// begins while the text is still on screen. HintsButtonTutorial also lights the open-hints
// button until the message view hides or the next message appears; it plays once in its life,
// and not at all once the player has pressed the button before it plays. Without a one-line
// message view a step shows nothing and answers true.
#include <string>

#include "hints/tutorial/ControlsTutorial.h"

namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
class IGameInputView;
}  // namespace Orvalis::Game::Input
namespace Orvalis::Views {
class ICanvasRoot;
class IGameMessageView;
}  // namespace Orvalis::Views

namespace Orvalis::Game::Tutorial {

class HintsButtonTutorial final : public ControlsTutorial {
 public:
  Engine::Task<bool> PlayGameSequence(Engine::CancellationToken token) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<HintsButtonTutorial>& t);

 protected:
  // Listens to the open-hints button instead of to kills.
  void Start() override;
  void OnDestroy() override;

 private:
  void CancelTutorial();
  void StopHighlight();

  // Authored fields.
  std::string text;  // a localization key
  float duration = 4.0f;

  Views::ICanvasRoot* canvasRoot = nullptr;                                  // injected
  ILocalizationService* localizationService = nullptr;                      // injected
  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
  Views::IGameMessageView* gameMessageView = nullptr;                        // found when the step plays
  Input::IGameInputView* openHintsButton = nullptr;
  bool tutorialCanceled = false;
  Engine::Subscription onCancel, onHide, onShowMessage;
};

class ShowTextTutorial final : public ControlsTutorial {
 public:
  Engine::Task<bool> PlayGameSequence(Engine::CancellationToken token) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ShowTextTutorial>& t);

 private:
  std::string text;  // authored: a localization key
  float duration = 2.0f;  // authored

  Views::ICanvasRoot* canvasRoot = nullptr;              // injected
  ILocalizationService* localizationService = nullptr;  // injected
};

}  // namespace Orvalis::Game::Tutorial
