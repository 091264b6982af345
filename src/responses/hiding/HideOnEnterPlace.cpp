/*
 * Moves a player into a hiding place and back out, driven by trigger callbacks and the door's
 * interact event. OnTriggerEnter records the player and target and starts HideSequence, a
 * coroutine that takes control away, awaits the walk, awaits the closing doors, then subscribes
 * OpenHidingPlace to the door. OpenHidingPlace undoes the hiding, and OnTriggerExit makes door and
 * place usable for the next round. `hidden`, `player` and `target` carry the state between these
 * calls, so they have to be set before the sequence starts or the door is used.
 */
#include "responses/hiding/HideOnEnterPlace.h"

#include "ai/senses/ITarget.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/data/ISettings.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/utils/extensions/DOTweenExtensions.h"
#include "core/services/IAudioProvider.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "input/IGameMovementInputView.h"
#include "interaction/IOpenClose.h"
#include "interaction/Interactable.h"
#include "interaction/items/IGrabbable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweener.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"
#include "player/camera/IPlayerCameraMovement.h"
#include "player/movement/IPlayerMovement.h"

namespace Orvalis::Game::Interaction {
namespace {
// Picks the button for the posture the player can change to: a standing player gets bend down, any
// other gets stand up.
Input::IGameInputView* PostureButton(Input::IGameInputController& scheme, Player::IPlayer& player) {
  return player.IsStanding() ? scheme.BendDownInputView() : scheme.StandUpInputView();
}
IGrabbable* Carried(Player::IPlayer& player) {
  Player::IItemsGrabber* hands = player.ItemsGrabber();
  return hands ? hands->CurrentItem() : nullptr;
}
}  // namespace

void HideOnEnterPlace::DoorAndHiddenTransform::Reflect(Engine::TypeBuilder<DoorAndHiddenTransform>& t) {
  t.Field("doorTransform", &DoorAndHiddenTransform::doorTransform)
      .Field("hiddenPosition", &DoorAndHiddenTransform::hiddenPosition)
      .Field("hiddenRotation", &DoorAndHiddenTransform::hiddenRotation);
}

void HideOnEnterPlace::Inject(Engine::Resolver& resolver) {
  gameInputControllerManager = &resolver.Resolve<Input::IGameInputControllerManager>();
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  settings = &resolver.Resolve<Data::ISettings>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

// The door is switched on at each enable, but the Active() test keeps a second enable from adding
// a second handler, as the subscription outlives a disable.
void HideOnEnterPlace::OnEnable() {
  Interactable* door = interactableDoor.Get();
  if (!door) return;
  door->SetEnabled(true);
  if (!doorEnablesPlace.Active()) doorEnablesPlace = door->OnInteract.Add([this] { SetInteractableEnabled(); });
}

// The handlers capture `this`, so they must be off the door's and the player's events before this
// component is gone.
void HideOnEnterPlace::OnDestroy() {
  doorEnablesPlace.Reset();
  doorOpensPlace.Reset();
  killedInside.Reset();
}

void HideOnEnterPlace::SetInteractableEnabled() { SetOwnInteractableEnabled(true); }

void HideOnEnterPlace::SetOwnInteractableEnabled(bool value) {
  if (auto* own = GetComponent<IInteractable>()) own->SetEnabled(value);
}

void HideOnEnterPlace::SetDoorEnabled(bool value) {
  if (Interactable* door = interactableDoor.Get()) door->SetEnabled(value);
}

// Only the character controller counts as the player's body; other colliders below the player give
// null and neither hide nor release anyone.
Player::IPlayer* HideOnEnterPlace::PlayerOf(Engine::Collider& collider) {
  if (!dynamic_cast<Engine::CharacterController*>(&collider)) return nullptr;
  return collider.gameObject().GetComponentInParent<Player::IPlayer>();
}

void HideOnEnterPlace::OnTriggerEnter(Engine::Collider& other) {
  // While someone is hidden, a further enter is ignored, so the walk cannot start a second
  // sequence. It also covers a player placed inside at the start, once SetHidden(true) has run.
  if (hidden) return;
  Player::IPlayer* entering = PlayerOf(other);
  if (!entering) return;
  player = entering;
  killedInside = entering->OnKilledByEnemy.Add([this] { SetDoorEnabled(true); });
  // Must come before HidePlayer: the sequence runs up to the walk inside that call and already
  // makes `target` invisible there.
  target = entering->TargetBehaviour();
  HidePlayer(*entering);
  // Raised after the sequence's first part, so for a living player listeners already find Hidden()
  // true and the door disabled.
  OnBeginHide.Raise();
  if (!eventToAchieveOnEnter.empty()) checkableEventsProvider->GetCheckableEvent(eventToAchieveOnEnter)->Achieve();
}

void HideOnEnterPlace::HidePlayer(Player::IPlayer& hiding) { HideSequence(&hiding).Forget(); }

// The posture button goes only if the player may not move while hidden; the drop button and the
// item go only if something is carried; the trap button goes in either case.
void HideOnEnterPlace::HideUIButtons(Player::IPlayer& hiding) {
  Input::IGameInputController* scheme = gameInputControllerManager->GameInputController();
  if (!scheme) return;
  if (!playerCanMoveHidden)
    if (Input::IGameInputView* posture = PostureButton(*scheme, hiding)) posture->Hide({}).Forget();
  if (IGrabbable* item = Carried(hiding)) {
    if (Input::IGameInputView* drop = scheme->DropItemInputView()) drop->Hide({}).Forget();
    item->Hide();
  }
  if (Input::IGameInputView* trap = scheme->TrapInputView()) trap->Hide({}).Forget();
}

void HideOnEnterPlace::ShowPostureAndTrapButtons(Player::IPlayer& shown) {
  Input::IGameInputController* scheme = gameInputControllerManager->GameInputController();
  if (!scheme) return;
  if (Input::IGameInputView* posture = PostureButton(*scheme, shown)) posture->Show({}).Forget();
  if (Input::IGameInputView* trap = scheme->TrapInputView()) trap->Show({}).Forget();
}

Engine::Task<> HideOnEnterPlace::HideSequence(Player::IPlayer* hiding) {
  // Tested before anything is changed, so a dead player leaves visibility, door and controls as
  // they were.
  if (!hiding->Alive()) co_return;
  SetOwnInteractableEnabled(false);
  hidden = true;
  if (target) target->SetIsVisible(false);
  SetDoorEnabled(false);
  Input::IGameInputController* scheme = gameInputControllerManager->GameInputController();
  // A standing player is made to bend through the button's own action, before HideUIButtons picks
  // a posture button to hide.
  if (!canEnterStandingUp && hiding->IsStanding() && scheme)
    if (Input::IGameInputView* bendDown = scheme->BendDownInputView()) bendDown->ForceAction();
  hiding->SetCanMove(false);
  // Levels the path to the body's height, so the walk neither climbs nor sinks: with the body at y
  // 1.2, steps at 0.5 and 0.9 both move to 1.2. The step transforms themselves are moved, and are
  // levelled anew at each hiding.
  if (automaticYPosition) {
    Player::IPlayerMovement* movement = hiding->PlayerMovement();
    if (Engine::CharacterController* body = movement ? movement->CharacterController() : nullptr) {
      const float height = body->transform().Position().y;
      for (auto& step : hiddenTransforms)
        if (step) {
          glm::vec3 p = step->Position();
          p.y = height;
          step->SetPosition(p);
        }
    }
  }
  HideUIButtons(*hiding);

  std::vector<Engine::Transform*> path;
  for (auto& step : hiddenTransforms)
    if (step) path.push_back(step.Get());
  Engine::Task<> walk = hiding->MoveTo(path, ctProvider->GetToken());
  co_await walk;
  // The component can be destroyed while the coroutine waits, so this is tested after each await
  // before a member is touched.
  if (IsDestroyed()) co_return;

  // Already complete, so a place without door parts passes the later await without a closing time.
  Engine::Task<> closing = Engine::Task<>::CompletedTask();
  if (!doors.empty()) {
    auto group = Engine::Sequence::Create();
    for (const DoorAndHiddenTransform& door : doors) {
      Engine::Transform* part = door.DoorTransform();
      if (!part) continue;
      // Joined tweens run side by side, so the parts together take DoorsTime however many there
      // are. Positions and rotations are local to each part's parent.
      group->Join(Engine::DOLocalMove(*part, door.hiddenPosition, DoorsTime)->Handle());
      group->Join(Engine::DOLocalRotate(*part, door.hiddenRotation, DoorsTime, Engine::RotateMode::Fast));
    }
    Engine::TweenHandle tween = group;
    closing = Utils::Extensions::DOTweenExtensions::DOAsync(tween);
    // The sound belongs to the door parts; with `doors` empty it is not played even if a name is
    // authored.
    if (!hideAudioName.empty()) audioProvider->Play3DSoundAtTransform(hideAudioName, &transform());
  }
  // Set before the await, so the sound effect begins while the doors are still closing.
  if (reverbEffect) audioProvider->SetHiddenPostEffects();
  co_await closing;
  if (IsDestroyed()) co_return;
  // Listeners run before looking is given back and before the door can open the place.
  OnEndHidding.Raise();

  if (Player::IPlayerCamera* camera = hiding->PlayerCamera()) {
    // Hands the camera's present angles to the look control, y first and then x: a rotation of
    // (10, 90, 0) becomes (90, 10).
    const glm::vec3 rotation = camera->GetCameraRotation();
    if (Player::IPlayerCameraMovement* look = camera->CameraMovement()) look->SetDesiredRotation({rotation.y, rotation.x});
  }
  if (!doors.empty()) {
    for (const DoorAndHiddenTransform& door : doors)
      if (Engine::Transform* part = door.DoorTransform())
        if (auto* openClose = part->gameObject().GetComponent<IOpenClose>()) openClose->SetClosed(false, false).Forget();
  } else if (Interactable* door = interactableDoor.Get()) {
    if (auto* openClose = door->GetComponent<IOpenClose>()) openClose->SetClosed(true, true).Forget();
  }
  hiding->SetCanLook(true);
  if (playerCanMoveHidden) {
    hiding->SetCanMove(true);
  } else if (scheme) {
    if (Input::IGameMovementInputView* stick = scheme->MovementInput()) stick->Hide({}).Forget();
  }
  // Subscribed and enabled last, so the door cannot open the place while the walk or the closing
  // still runs.
  if (Interactable* door = interactableDoor.Get()) {
    doorOpensPlace = door->OnInteract.Add([this] { OpenHidingPlace(); });
    door->SetEnabled(true);
  }
}

// In Ghost difficulty visibility is not given back, neither on opening nor on leaving; a null
// target is passed over.
void HideOnEnterPlace::Reveal(IA::ITarget* who) {
  if (who && settings->DifficultyMode() != Data::DifficultyMode::Ghost) who->SetIsVisible(true);
}

// The door is disabled here and stays so until OnTriggerExit, or a kill by an enemy, enables it
// again. Dropping the subscription keeps the next use of the door from opening a place nobody
// hides in.
void HideOnEnterPlace::OpenHidingPlace() {
  hidden = false;
  if (interactableDoor) {
    doorOpensPlace.Reset();
    interactableDoor->SetEnabled(false);
  }
  if (reverbEffect) audioProvider->SetNormalPostEffects();
  if (!player) return;
  Input::IGameInputController* scheme = gameInputControllerManager->GameInputController();
  // Mirrors the end of HideSequence: movement and stick are restored only where they were taken
  // away.
  if (!playerCanMoveHidden) {
    player->SetCanMove(true);
    if (scheme)
      if (Input::IGameMovementInputView* stick = scheme->MovementInput()) stick->Show({}).Forget();
  }
  if (IGrabbable* item = Carried(*player)) {
    if (scheme)
      if (Input::IGameInputView* drop = scheme->DropItemInputView()) drop->Show({}).Forget();
    item->Show();
  }
  Reveal(target);
  ShowPostureAndTrapButtons(*player);
}

void HideOnEnterPlace::OnTriggerExit(Engine::Collider& other) {
  Player::IPlayer* leaving = PlayerOf(other);
  if (!leaving) return;
  killedInside.Reset();
  SetDoorEnabled(true);
  SetOwnInteractableEnabled(true);
  OnExit.Raise();
  if (!eventToAchieveOnExit.empty()) checkableEventsProvider->GetCheckableEvent(eventToAchieveOnExit)->Achieve();
  // Looked up from the leaving collider, so it does not depend on an earlier enter having stored a
  // target.
  target = other.gameObject().GetComponentInParent<IA::ITarget>();
  Reveal(target);
  ShowPostureAndTrapButtons(*leaving);
}

// Prepares only what OpenHidingPlace needs later. It does not set `hidden`, walk the player or
// change visibility and controls; the caller sets the flag through SetHidden.
void HideOnEnterPlace::PlayerStartInside(Player::IPlayer& inside) {
  player = &inside;
  target = inside.TargetBehaviour();
  if (Interactable* door = interactableDoor.Get()) doorOpensPlace = door->OnInteract.Add([this] { OpenHidingPlace(); });
  SetOwnInteractableEnabled(false);
}

// Lists the authored fields only; injected pointers, subscriptions and the hiding state are made
// at run time.
void HideOnEnterPlace::Reflect(Engine::TypeBuilder<HideOnEnterPlace>& t) {
  t.Field("hiddenTransforms", &HideOnEnterPlace::hiddenTransforms)
      .Field("interactableDoor", &HideOnEnterPlace::interactableDoor)
      .Field("doors", &HideOnEnterPlace::doors)
      .Field("eventToAchieveOnEnter", &HideOnEnterPlace::eventToAchieveOnEnter)
      .Field("eventToAchieveOnExit", &HideOnEnterPlace::eventToAchieveOnExit)
      .Field("hideAudioName", &HideOnEnterPlace::hideAudioName).Names(Engine::NameKind::SoundGroup)
      .Field("canEnterStandingUp", &HideOnEnterPlace::canEnterStandingUp)
      .Field("playerCanMoveHidden", &HideOnEnterPlace::playerCanMoveHidden)
      .Field("automaticYPosition", &HideOnEnterPlace::automaticYPosition)
      .Field("reverbEffect", &HideOnEnterPlace::reverbEffect);
}

BRASK_REGISTER_COMPONENT(HideOnEnterPlace);

}  // namespace Orvalis::Game::Interaction
