/*
 * Turns a name sent by the hints screen into a run of the matching element's step. The level start
 * event leads to InitCheater, which subscribes to the view; the view's event then goes through
 * CheatRequested to Cheat, which looks up the element and awaits its step. The two subscriptions
 * hold callbacks that capture this, so OnDestroy empties both.
 */
#include "hints/solve/CheaterManager.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "core/utils/ICancellationTokenProvider.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "core/services/IGameRestarter.h"
#include "hints/IHintsUIView.h"
#include "hints/solve/ICheatElement.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Data::Progression::Cheat {

void CheaterManager::Inject(Engine::Resolver& resolver) {
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  gameInputControllerManager = &resolver.Resolve<Game::Input::IGameInputControllerManager>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
  gameRestarter = &resolver.Resolve<Game::IGameRestarter>();
}

void CheaterManager::Start() { onStartLevel = gameRestarter->OnStartLevel.Add([this] { InitCheater(); }); }

void CheaterManager::OnDestroy() {
  onStartLevel = {};
  onCheat = {};
}

void CheaterManager::InitCheater() {
  hintsView = Views::ViewExtensions::GetFirstViewOfType<Views::IHintsUIView>(canvasRoot->GameViews());
  // The previous subscription is dropped before the view is tested, so a repeated level start
  // neither handles a request twice nor keeps listening to an earlier view when none is found now.
  onCheat = {};
  if (hintsView) onCheat = hintsView->OnCheat.Add([this](const std::string& name) { CheatRequested(name); });
}

ICheatElement& CheaterManager::GetCheatElement(const std::string& name) const {
  std::vector<ICheatElement*> matches;
  // The search goes through all elements instead of stopping at the first match, so that
  // duplicates are noticed. It asks every active element for its name, so one that throws from
  // Name, such as a CheatPuzzle without its asset, ends the lookup whatever name was wanted.
  for (ICheatElement* element : gameObject().GetComponentsInChildren<ICheatElement>(false))
    if (element->Name() == name) matches.push_back(element);
  if (matches.size() != 1)
    throw std::runtime_error(gameObject().Name() + ": " + std::to_string(matches.size()) +
                             " solve-it elements are named \"" + name + "\"; exactly one must be");
  return *matches.front();
}

void CheaterManager::CheatRequested(const std::string& name) { Cheat(name, ctProvider->GetToken()).Forget(); }

// The name is taken by value because the coroutine can outlive the string passed by the event.
Engine::Task<> CheaterManager::Cheat(std::string name, Engine::CancellationToken token) {
  // The lookup comes before the button is hidden, so a failed lookup has nothing to restore.
  ICheatElement& element = GetCheatElement(name);
  Game::Input::IGameInputView* pauseButton = gameInputControllerManager->GameInputController()->PauseGameInputView();
  if (pauseButton) pauseButton->Hide(token).Forget();
  // The exception is kept here, so that the code after the step runs on success and failure alike
  // before it is thrown on.
  std::exception_ptr failure;
  try {
    Engine::Task<> step = element.DoCheat(token);
    co_await step;
  } catch (...) {
    failure = std::current_exception();
  }
  // Also after a failed or cancelled step: the pause button must not stay hidden for the game.
  pauseButton = gameInputControllerManager->GameInputController()->PauseGameInputView();
  // The button was asked for again because the input controller may have changed while the step
  // ran.
  if (pauseButton) pauseButton->Show(token).Forget();
  if (failure) std::rethrow_exception(failure);
}

// Nothing is authored on this component; its collaborators all come from Inject.
void CheaterManager::Reflect(Engine::TypeBuilder<CheaterManager>&) {}

BRASK_REGISTER_COMPONENT(CheaterManager);

}  // namespace Orvalis::Data::Progression::Cheat
