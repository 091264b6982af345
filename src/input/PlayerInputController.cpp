/*
 * Connects the input actions to the player for the length of a life and runs the slower reactions
 * as coroutines. InitPlayerInput stores the life's token in ct, so it has to come before
 * SpawnPlayer, whose posture steps read it. Movement and look input goes straight to the player's
 * parts, while interact, posture, pause and stun reactions wait for views or services and are
 * started with Forget. The interact, posture and stun coroutines copy ct first, because a later
 * InitPlayerInput replaces it. StopPlayerInput drops the subscriptions and marks the life as over.
 */
#include "input/PlayerInputController.h"

#include <chrono>

#include "core/services/IHintsService.h"
#include "core/services/IPauseController.h"
#include "core/utils/ITimeAdapter.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "input/ICatchedInputView.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "input/IGameLookInputView.h"
#include "input/PlayerInteractionInputController.h"
#include "input/actions/InputAction.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/camera/ICamera.h"
#include "player/hands/IItemsInteractor.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"
#include "player/movement/IPlayerMovement.h"

namespace Orvalis::Game::Input {

// The other methods use these pointers without a null check, so injection has to come before
// InitPlayerInput.
void PlayerInputController::Inject(Engine::Resolver& resolver) {
  gameInputControllerManager = &resolver.Resolve<IGameInputControllerManager>();
  pauseController = &resolver.Resolve<IPauseController>();
  player = &resolver.Resolve<Player::IPlayer>();
  hintsService = &resolver.Resolve<Hints::IHintsService>();
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

// Subscribes the actions before it shows the canvas, so a control pressed as soon as it appears
// already has its handler.
Engine::Task<> PlayerInputController::InitPlayerInput(Engine::CancellationToken token) {
  ct = token;
  // A new number for each call: a stun handler that stored 1 fails its comparison once life is 2,
  // even though inLife is true again by then.
  ++life;
  inLife = true;
  if (PlayerInteractionInputController* interaction = interactionInputController.Get())
    interaction->Init(player, token);

  const std::vector<InputAction*>& actions = gameInputControllerManager->InputActions();
  // Without this, a second InitPlayerInput with no stop in between would subscribe the actions
  // twice and one press would act twice.
  actionHandlers.Clear();
  // An action kind missing from the list simply gets no handler; the same holds for each kind
  // below.
  if (auto* movement = InputActionExtensions::GetFirstInputOfType<IMovementInputAction>(actions)) {
    // The movement part is fetched at each event and not kept, so the handler does nothing while
    // the player has none.
    actionHandlers += movement->IBidimensionalInputAction::OnActionBegin.Add([this](Utils::BidimensionalInput input) {
      if (Player::IPlayerMovement* m = player->PlayerMovement()) m->Move(input);
    });
    actionHandlers += movement->OnActionEnd.Add([this] {
      if (Player::IPlayerMovement* m = player->PlayerMovement()) m->StopMovement();
    });
  }
  if (auto* look = InputActionExtensions::GetFirstInputOfType<ILookInputAction>(actions)) {
    actionHandlers += look->IBidimensionalInputAction::OnActionBegin.Add([this](Utils::BidimensionalInput input) {
      if (Player::IPlayerCamera* camera = player->PlayerCamera()) camera->MoveCamera(input);
    });
  }
  if (IGameInputController* scheme = gameInputControllerManager->GameInputController())
    if (IGameLookInputView* lookInput = scheme->LookInput()) lookInput->SetAvailable(true);

  if (auto* interact = InputActionExtensions::GetFirstInputOfType<IInteractInputAction>(actions))
    actionHandlers += interact->OnActionBegin.Add([this] { InteractInputOnActionBegin().Forget(); });
  // Here and in the hints handler ct is read when the action fires, not when the handler is added,
  // so the operation runs under the token held at that moment.
  if (auto* drop = InputActionExtensions::GetFirstInputOfType<IDropItemInputAction>(actions))
    actionHandlers += drop->OnActionBegin.Add([this] {
      if (Player::IItemsInteractor* interactor = player->ItemsInteractor()) interactor->DoDropItem(ct).Forget();
    });
  if (auto* standUp = InputActionExtensions::GetFirstInputOfType<IStandUpInputAction>(actions))
    actionHandlers += standUp->OnActionBegin.Add([this] { StandUpActionBegin().Forget(); });
  if (auto* crouch = InputActionExtensions::GetFirstInputOfType<ICrouchInputAction>(actions))
    actionHandlers += crouch->OnActionBegin.Add([this] { CrouchActionBegin().Forget(); });
  if (auto* pause = InputActionExtensions::GetFirstInputOfType<IPauseInputAction>(actions))
    actionHandlers += pause->OnActionBegin.Add([this] { PauseActionBegin().Forget(); });
  if (auto* hints = InputActionExtensions::GetFirstInputOfType<IOpenHintsInputAction>(actions))
    actionHandlers += hints->OnActionBegin.Add([this] { hintsService->OpenHintsView(ct).Forget(); });

  // The component can be destroyed during either wait, so IsDestroyed is checked before a member
  // is used again.
  co_await gameInputControllerManager->Show(token);
  if (IsDestroyed()) co_return;
  co_await gameInputControllerManager->ShowControlsView(player->IsStanding(), token);
  if (IsDestroyed()) co_return;
  if (IGameInputController* scheme = gameInputControllerManager->GameInputController())
    if (IGameInputView* pauseView = scheme->PauseGameInputView()) pauseView->Show(token).Forget();
  // Subscribed only once the controls are shown, so that StunPlayer does not start hiding them
  // while they are still coming in.
  stunHandler = player->OnPlayerStun.Add([this] { StunPlayer().Forget(); });
}

// Sets the posture buttons even when the player already has the posture asked for; the player
// itself changes only when IsStanding differs. With standUp true and a crouched player, the
// stand-up button hides, the bend-down button shows, StandUp runs and then Spawn. With a standing
// player the StandUp step is left out.
Engine::Task<> PlayerInputController::SpawnPlayer(Engine::Transform* transform, bool standUp, bool playerVisible,
                                                  Engine::CancellationToken token) {
  IGameInputController* scheme = gameInputControllerManager->GameInputController();
  IGameInputView* standUpView = scheme ? scheme->StandUpInputView() : nullptr;
  IGameInputView* bendDownView = scheme ? scheme->BendDownInputView() : nullptr;
  // Copied before the first wait, so all posture steps run under one life's token even if ct is
  // replaced meanwhile.
  const Engine::CancellationToken lifeToken = ct;
  if (standUp) {
    if (standUpView) co_await standUpView->Hide(lifeToken);
    if (bendDownView) co_await bendDownView->Show(lifeToken);
    if (!player->IsStanding()) co_await player->StandUp(lifeToken);
  } else {
    if (bendDownView) co_await bendDownView->Hide(lifeToken);
    if (standUpView) co_await standUpView->Show(lifeToken);
    if (player->IsStanding()) co_await player->BendDown(lifeToken);
  }
  co_await player->Spawn(transform, playerVisible, token);
}

// The controls view and the pause button start to hide together and are not waited for; only the
// hiding of the canvas holds the caller back.
Engine::Task<> PlayerInputController::StopPlayerInput(Engine::CancellationToken token) {
  gameInputControllerManager->HideControlsView(token).Forget();
  if (IGameInputController* scheme = gameInputControllerManager->GameInputController())
    if (IGameInputView* pauseView = scheme->PauseGameInputView()) pauseView->Hide(token).Forget();
  co_await gameInputControllerManager->Hide(token);
  if (IsDestroyed()) co_return;
  actionHandlers.Clear();
  stunHandler.Reset();
  // Makes a StunPlayer that is still waiting give up at its next check, since the life number
  // alone changes only with the next InitPlayerInput.
  inLife = false;
}

// A press during a grab is ignored. Otherwise the interaction controls are hidden first, and the
// interaction starts when that has finished.
Engine::Task<> PlayerInputController::InteractInputOnActionBegin() {
  Player::IItemsInteractor* interactor = player->ItemsInteractor();
  if (interactor && interactor->Grabbing()) co_return;
  const Engine::CancellationToken token = ct;
  if (PlayerInteractionInputController* interaction = interactionInputController.Get())
    co_await interaction->HideItemInfoView(token);
  if (IsDestroyed()) co_return;
  // Fetched again because the interactor read before the wait may have been replaced or removed
  // since.
  if (Player::IItemsInteractor* current = player->ItemsInteractor()) current->DoInteract(token).Forget();
}

Engine::Task<> PlayerInputController::CrouchActionBegin() { return ChangePosture(true); }

Engine::Task<> PlayerInputController::StandUpActionBegin() { return ChangePosture(false); }

// For a crouch, the bend-down button hides, the stand-up button shows and then BendDown runs;
// standing up mirrors this. The buttons therefore change before the body does.
Engine::Task<> PlayerInputController::ChangePosture(bool crouch) {
  // A refused request leaves before the flag is set, so it cannot clear the flag of the change
  // that is still running.
  if (standingOrBending || (!crouch && !player->CanStandup())) co_return;
  standingOrBending = true;
  // The destructor lowers the flag on every way out of the coroutine, an exception from a wait
  // included. Were it left up, all later posture changes would be ignored.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{standingOrBending};
  const Engine::CancellationToken token = ct;
  IGameInputController* scheme = gameInputControllerManager->GameInputController();
  IGameInputView* bendDown = scheme ? scheme->BendDownInputView() : nullptr;
  IGameInputView* standUp = scheme ? scheme->StandUpInputView() : nullptr;
  // The button of the posture taken goes, the one that leads back comes.
  if (IGameInputView* leaving = crouch ? bendDown : standUp) co_await leaving->Hide(token);
  if (IGameInputView* back = crouch ? standUp : bendDown) co_await back->Show(token);
  if (crouch)
    co_await player->BendDown(token);
  else
    co_await player->StandUp(token);
}

// Waits for the outcome of the pause: true means play goes on and nothing is raised, false raises
// OnBackToMainMenu.
Engine::Task<> PlayerInputController::PauseActionBegin() {
  const bool continued = co_await pauseController->PauseGame(true, ct);
  if (IsDestroyed()) co_return;
  if (!continued && OnBackToMainMenu.HasListeners()) OnBackToMainMenu.Raise();
}

// Goes through the stun in order: controls hidden, overlay shown and hidden, fall restored, one
// second of delay, player freed, controls shown. The life number and token are taken at the start,
// so each later step is judged against the life in which the stun happened.
Engine::Task<> PlayerInputController::StunPlayer() {
  const std::uint64_t stunLife = life;
  const Engine::CancellationToken token = ct;
  // Whether the life that was stunned still runs: a stopped life frees no one.
  auto stillThisLife = [this, stunLife] { return !IsDestroyed() && inLife && life == stunLife; };
  gameInputControllerManager->HideControlsView(token).Forget();
  auto* overlay =
      Views::ViewExtensions::GetFirstViewOfType<ICatchedInputView>(gameInputControllerManager->GameInputViews());
  if (overlay) {
    // A Ref, because the overlay can be destroyed while Show is awaited; the test before Hide then
    // finds it null, which the raw pointer could not tell.
    Engine::Ref<ICatchedInputView> caught = overlay;
    co_await overlay->Show(token);
    if (caught) co_await caught->Hide(token);
  } else {
    Engine::Debug::LogError("PlayerInputController: the input overlays hold no caught overlay; the stun ends at once");
  }
  // A player who died under the overlay, or whose life ended, gets neither the restored fall nor
  // the controls.
  if (!stillThisLife() || !player->Alive()) co_return;
  player->RestoreFall();
  co_await timeAdapter->Delay(Utils::TimeSpan(1.0), token);
  // Asked a second time because the delay leaves room for a death or a stop. If life 3 was stunned
  // and life 4 has begun, 4 does not equal 3 and the new life's player is left alone.
  if (!stillThisLife() || !player->Alive()) co_return;
  player->Free();
  // The posture is read now and not at the start of the stun, so the controls match how the player
  // stands after being freed.
  gameInputControllerManager->ShowControlsView(player->IsStanding(), token).Forget();
}

// Only this reference is exposed to reflection; the services come through Inject. While it is
// empty, InitPlayerInput skips the interaction controls and an interact press goes straight to the
// interactor.
void PlayerInputController::Reflect(Engine::TypeBuilder<PlayerInputController>& t) {
  t.Field("interactionInputController", &PlayerInputController::interactionInputController);
}

BRASK_REGISTER_COMPONENT(PlayerInputController);

}  // namespace Orvalis::Game::Input
