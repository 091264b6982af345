/*
 * Runs one use of a code lock as a coroutine that shows the entry screen, then waits until a
 * handler settles the answer. Three events feed it: a dialled code, a cancel and the player's
 * death by an enemy. Whichever handler settles the shared Entry first hides the screen, and the
 * later ones do nothing. A right code leads on to the base class's responses and, in the waiting
 * coroutine, to the disable options.
 */
#include "interaction/codes/InteractableEnterCode.h"

#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "input/IGameInputControllerManager.h"
#include "interaction/codes/IPasswordsProvider.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "world/puzzles/IEnterCodeView.h"

namespace Orvalis::Game::Interaction {

// One showing of the screen: its answer (true for the right code) and what it was shown with.
struct InteractableEnterCode::Entry {
  // Settled once at most; TrySetResult tells a handler whether it was the one to do so.
  Engine::TaskCompletionSource<bool> answer;
  // `view` and `screen` refer to the same object: `view` is tested for being alive before `screen`
  // is used after a wait.
  Engine::Ref<Views::View> view;
  Puzzles::IEnterCodeView* screen = nullptr;
  Engine::CancellationToken token;
};

Engine::Task<> InteractableEnterCode::ItemResponseToInteraction(Engine::CancellationToken token) {
  // Shared ownership, because the handlers' coroutines may still be hiding the screen after this
  // one has finished.
  auto entry = std::make_shared<Entry>();
  entry->token = token;
  for (Views::View* view : gameInputControllerManager->GameInputViews())
    if (auto* screen = dynamic_cast<Puzzles::IEnterCodeView*>(view)) {
      entry->view = view;
      entry->screen = screen;
      break;
    }
  if (!entry->screen) {
    Engine::Debug::LogWarning(Name() + ": the control scheme has no code-entry screen");
    co_return;
  }
  Engine::Task<> shown = entry->screen->Show(token);
  co_await shown;
  // The lock or the screen may have been destroyed while the screen was being shown.
  if (IsDestroyed() || !entry->view) co_return;

  Engine::Subscriptions handlers;
  handlers += entry->screen->CancelEnterCode.Add([this, entry] { OnCancel(entry).Forget(); });
  handlers += player->OnKilledByEnemy.Add([this, entry] { OnCancel(entry).Forget(); });
  handlers += entry->screen->CodeEntered.Add([this, entry](std::string code) { OnCodeEntered(entry, std::move(code)).Forget(); });
  Engine::Task<bool> answer = entry->answer.Task();
  const bool right = co_await answer;
  handlers.Clear();
  if (IsDestroyed()) co_return;
  if (right) ApplyDisableOptions();
}

Engine::Task<> InteractableEnterCode::OnCodeEntered(std::shared_ptr<Entry> entry, std::string code) {
  // A wrong code leaves the answer unsettled, so the wait goes on and another code can be tried.
  if (!passwordsProvider->CheckPassword(passwordID, code)) co_return;
  // Settling comes before hiding, so a cancel arriving while the screen hides cannot also take
  // effect.
  if (!entry->answer.TrySetResult(true)) co_return;
  if (entry->view) {
    Engine::Task<> hidden = entry->screen->Hide(entry->token);
    co_await hidden;
  }
  if (IsDestroyed()) co_return;
  // The override is bypassed on purpose: calling it unqualified would show the screen again
  // instead of running the responses.
  co_await Interactable::ItemResponseToInteraction(entry->token);
}

Engine::Task<> InteractableEnterCode::OnCancel(std::shared_ptr<Entry> entry) {
  if (!entry->answer.TrySetResult(false)) co_return;
  if (!entry->view) co_return;
  Engine::Task<> hidden = entry->screen->Hide(entry->token);
  co_await hidden;
}

void InteractableEnterCode::Inject(Engine::Resolver& r) {
  gameInputControllerManager = &r.Resolve<Input::IGameInputControllerManager>();
  player = &r.Resolve<Player::IPlayer>();
  passwordsProvider = &r.Resolve<IPasswordsProvider>();
}

void InteractableEnterCode::Reflect(Engine::TypeBuilder<InteractableEnterCode>& t) {
  t.Base<Interactable>().Field("passwordID", &InteractableEnterCode::passwordID);
}

BRASK_REGISTER_COMPONENT(InteractableEnterCode);

}  // namespace Orvalis::Game::Interaction
