/*
 * Turns the interactables listed around the player into a beep and a needle angle. The preview's
 * add and remove events keep `candidates` up to date whether or not the detector is held. Grabbing
 * the item starts the asynchronous loop in Use, which calls DetectStep after each delay, and
 * dropping it clears `canUse` to end that loop. `turnedOnDetecting` is shared by DetectStep and
 * StopUsing and records whether the sound has been started.
 */
#include "interaction/weapons/MetalDetector.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "core/utils/ITimeAdapter.h"
#include "core/services/IAudioProvider.h"
#include "interaction/IInteractable.h"
#include "interaction/ISelectable.h"
#include "interaction/items/IGrabbable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/hud/IInteractableHUD.h"
#include "player/hands/IItemsInteractorPreview.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"

namespace Orvalis::Game::Interaction {

// Until this has run, Transform() and selectable() give null, and DetectStep skips the object.
void MetalDetectable::Start() {
  position = &transform();
  ownSelectable = GetComponent<ISelectable>();
}

BRASK_REGISTER_COMPONENT(MetalDetectable);

void MetalDetector::Inject(Engine::Resolver& resolver) {
  interactorPreview = &resolver.Resolve<Player::IItemsInteractorPreview>();
  // The camera is fetched once and kept. If it is null, DetectStep works with a pitch of 0 and
  // measures nothing.
  playerCamera = resolver.Resolve<Player::IPlayer>().PlayerCamera();
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

void MetalDetector::Start() {
  candidates.clear();
  grabbable = GetComponent<IGrabbable>();
  if (grabbable) {
    subscriptions += grabbable->OnGrab.Add([this] { Use().Forget(); });
    subscriptions += grabbable->OnDrop.Add([this] { StopUsing(); });
  }
  subscriptions += interactorPreview->OnAddInteractable.Add([this](Player::IInteractableHUD* h) { OnAddInteractable(h); });
  subscriptions +=
      interactorPreview->OnRemoveInteractable.Add([this](Player::IInteractableHUD* h) { OnRemoveInteractable(h); });
}

namespace {
// Follows holder, selectable and transform to the object carrying the detectable. A null at any
// link, or an object without one, gives null, and both handlers then ignore the event.
IMetalDetectable* DetectableOf(Player::IInteractableHUD* holder) {
  ISelectable* selectable = holder ? holder->Selectable() : nullptr;
  Engine::Transform* at = selectable ? selectable->Transform() : nullptr;
  return at ? at->gameObject().GetComponent<IMetalDetectable>() : nullptr;
}
}  // namespace

void MetalDetector::OnAddInteractable(Player::IInteractableHUD* holder) {
  if (IMetalDetectable* detectable = DetectableOf(holder)) candidates.push_back(detectable);
}

// Takes out every occurrence, so one removal undoes repeated additions. The detectable is looked
// up through the holder again, which must therefore still have its selectable when the event is
// raised.
void MetalDetector::OnRemoveInteractable(Player::IInteractableHUD* holder) {
  if (IMetalDetectable* detectable = DetectableOf(holder))
    candidates.erase(std::remove(candidates.begin(), candidates.end(), detectable), candidates.end());
}

Engine::Task<> MetalDetector::Use() {
  canUse = true;
  while (canUse) {
    co_await timeAdapter->Delay(StepMilliseconds);
    // The detector may have been destroyed or dropped during the delay, so both are tested again
    // before any member is used for a step.
    if (IsDestroyed() || !canUse) co_return;
    DetectStep();
  }
}

void MetalDetector::DetectStep() {
  float nearest = detectMaxDistance;
  Engine::Transform* eye = playerCamera ? playerCamera->Transform() : nullptr;
  float pitch = eye ? std::fmod(eye->LocalEulerAngles().x, 360.0f) : 0.0f;
  if (pitch < 0.0f) pitch += 360.0f;
  if (pitch > LookingDownDegrees) {
    // Without an authored head position, distances are measured from the detector itself.
    const glm::vec3 head = detectMetalsPosition ? detectMetalsPosition->Position() : transform().Position();
    for (IMetalDetectable* candidate : candidates) {
      ISelectable* selectable = candidate->selectable();
      if (!selectable) continue;
      // A selectable that has no interactable still counts; one is passed over just when its
      // interactable exists and is disabled.
      if (IInteractable* interactable = selectable->Interactable(); interactable && !interactable->Enabled()) continue;
      Engine::Transform* at = candidate->Transform();
      if (!at) continue;
      const float distance = glm::distance(at->Position(), head);
      if (distance <= detectMaxDistance && distance < nearest) nearest = distance;
    }
    if (nearest < BeepDistance) {
      // Steps repeat every 100 ms, so without this flag the sound would be started again on each
      // of them.
      if (!turnedOnDetecting) {
        turnedOnDetecting = true;
        audioProvider->PlaySound(DetectingSound);
      }
    } else {
      turnedOnDetecting = false;
      audioProvider->StopSound(DetectingSound);
    }
  } else if (turnedOnDetecting) {
    turnedOnDetecting = false;
    audioProvider->StopSound(DetectingSound);
  }
  if (Engine::Transform* needle = detectorBar.Get()) {
    // With a maximum of 10 and the nearest metal at 2.5, t is 0.75 and the needle stands at -90 +
    // 135 = 45 degrees. If nothing was measured, `nearest` is still the maximum, so t is 0. The
    // test on the maximum avoids a division by zero.
    const float t = detectMaxDistance > 0.0f ? std::clamp(1.0f - nearest / detectMaxDistance, 0.0f, 1.0f) : 0.0f;
    glm::vec3 angles = needle->LocalEulerAngles();
    angles.y = -90.0f + 180.0f * t;
    needle->SetLocalEulerAngles(angles);
  }
}

// The loop notices `canUse` only after its pending delay, so the sound is stopped here. The needle
// keeps its last angle.
void MetalDetector::StopUsing() {
  canUse = false;
  turnedOnDetecting = false;
  audioProvider->StopSound(DetectingSound);
}

void MetalDetector::Reflect(Engine::TypeBuilder<MetalDetector>& t) {
  t.Field("detectMetalsPosition", &MetalDetector::detectMetalsPosition)
      .Field("detectMaxDistance", &MetalDetector::detectMaxDistance)
      .Field("detectorBar", &MetalDetector::detectorBar);
}

BRASK_REGISTER_COMPONENT(MetalDetector);

}  // namespace Orvalis::Game::Interaction
