/*
 * Moves a door part between two authored poses; isOpen flips when a motion is started, not when it
 * ends. An interaction picks the opening or closing motion from isOpen, awaits it together with
 * the base response step, then restores the obstacle and raises the end events. SetOpen and
 * SetClosed use the same motions or place the part at once, and neither reads nor sets the moving
 * flag. Inject must come before any motion, because sound, noise and the outside calls' token come
 * from injected services.
 */
#include "interaction/InteractableOpenClose.h"

#include <exception>

#include "core/services/IAudioProvider.h"
#include "core/services/INoiseManager.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/utils/extensions/DOTweenExtensions.h"
#include "platform/async/WhenAll.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweener.h"

namespace Orvalis::Game::Interaction {
namespace {
// Linear, so that the sequence's easing is the whole motion's.
Engine::TweenHandle Rotation(Engine::Transform& door, glm::vec3 angles, float seconds) {
  Engine::TweenHandle turn = Engine::DOLocalRotate(door, angles, seconds);
  turn->SetEase(Engine::Ease::Linear);
  return turn;
}
}  // namespace

void InteractableOpenClose::Inject(Engine::Resolver& r) {
  Interactable::Inject(r);
  audioProvider = &r.Resolve<Audio::IAudioProvider>();
  noiseManager = &r.Resolve<Audio::INoiseManager>();
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

void InteractableOpenClose::Awake() {
  Interactable::Awake();
  navMeshObstacle = GetComponent<Engine::NavMeshObstacle>();
  // With no authored part the object itself moves. The obstacle is looked up on this object,
  // whichever part moves.
  if (!doorTransform) doorTransform = &transform();
}

void InteractableOpenClose::SwitchObstacle(bool on, bool carving) {
  Engine::NavMeshObstacle* obstacle = navMeshObstacle.Get();
  if (!obstacle) return;
  // Carving is set first, so that an obstacle being switched on starts with the new mode.
  obstacle->SetCarving(carving);
  obstacle->SetEnabled(on);
}

Engine::Task<> InteractableOpenClose::Motion(glm::vec3 position, glm::vec3 rotation, float seconds, Engine::Ease ease,
                                             Engine::CancellationToken token) {
  auto sequence = Engine::Sequence::Create();
  // Kept for KillRunningMotion; the member refers to the latest sequence, as each motion replaces
  // it.
  seq = sequence;
  Engine::Transform* door = doorTransform.Get();
  if (door && applyPositionMotion) {
    // The move is appended and the turn joined to it, so both run at the same time: with 0.5
    // seconds each the sequence lasts 0.5, not 1. Without a position motion the turn is appended
    // alone, and with neither the sequence stays empty.
    sequence->Append(Engine::DOLocalMove(*door, position, seconds)->SetEase(Engine::Ease::Linear).Handle());
    if (applyRotationMotion) sequence->Join(Rotation(*door, rotation, seconds));
    sequence->SetEase(ease);
  } else if (door && applyRotationMotion) {
    sequence->Append(Rotation(*door, rotation, seconds));
    sequence->SetEase(ease);
  }
  return Utils::Extensions::DOTweenExtensions::DOAsync(sequence, token);
}

Engine::Task<> InteractableOpenClose::OpeningMotion(Engine::CancellationToken token) {
  // Set before the tween starts, so IsOpen() already answers true during the opening, and the end
  // of the interaction reads the new state.
  isOpen = true;
  auto motion = Motion(positionOpen, RotationOpen(), openingTime, openDefaultCurve, token);
  audioProvider->Play3DSoundAtTransform(openAudioName, &transform());
  if (DoNoise) noiseManager->AddNoise(transform().Position(), openNoiseIntensity);
  return motion;
}

Engine::Task<> InteractableOpenClose::ClosingMotion(Engine::CancellationToken token) {
  isOpen = false;
  auto motion = Motion(positionClosed, rotationClosed, closingTime, closeDefaultCurve, token);
  audioProvider->Play3DSoundAtTransform(closeAudioName, &transform());
  if (DoNoise) noiseManager->AddNoise(transform().Position(), closeNoiseIntensity);
  return motion;
}

Engine::Task<> InteractableOpenClose::ItemResponseToInteraction(Engine::CancellationToken token) {
  // Comes before every side effect: a dropped interaction leaves the obstacle alone and raises no
  // event. The flag covers the responses too, so a 0.5 second motion with a 2 second response
  // blocks further interactions for 2 seconds.
  if (moving) co_return;
  SwitchObstacle(false, false);
  moving = true;
  OnStartInteraction.Raise();
  std::exception_ptr failure;
  try {
    Engine::Task<> motion;
    if (isOpen)
      motion = ClosingMotion(token);
    else
      motion = OpeningMotion(token);
    Engine::Task<> responses = Interactable::ItemResponseToInteraction(token);
    Engine::Task<> both = Engine::WhenAll(motion, responses);
    co_await both;
  } catch (...) {
    // Held so that a failing motion or response still gets the obstacle back, the moving flag
    // cleared and the end events raised before the failure reaches the caller.
    failure = std::current_exception();
  }
  // isOpen was flipped by the motion chosen above: for a door that began closed it is now true, so
  // the obstacle carves and OnOpen follows.
  SwitchObstacle(true, isOpen);
  moving = false;
  OnEndInteraction.Raise();
  if (isOpen)
    OnOpen.Raise();
  else
    OnClose.Raise();
  if (failure) std::rethrow_exception(failure);
}

void InteractableOpenClose::KillRunningMotion() {
  // The handle is null until the first motion, and a sequence that has already finished is left
  // alone.
  if (seq && seq->IsActive()) seq->Kill();
}

// With updateMotion false, just the obstacle and the flag change: the pose stays and no event is
// raised. Carving stops here before any motion, while SetOpen starts it after the motion has been
// awaited.
Engine::Task<> InteractableOpenClose::SetClosed(bool updateMotion, bool animate) {
  SwitchObstacle(true, false);
  if (updateMotion && animate) {
    KillRunningMotion();
    co_await ClosingMotion(ctProvider->GetToken());
  } else if (updateMotion) {
    if (Engine::Transform* door = doorTransform.Get()) {
      if (applyRotationMotion) door->SetLocalEulerAngles(rotationClosed);
      if (applyPositionMotion) door->SetLocalPosition(positionClosed);
    }
    OnClose.Raise();
  }
  // The animated branch has already set this in ClosingMotion; the other two rely on this line.
  isOpen = false;
}

Engine::Task<> InteractableOpenClose::SetOpen(bool updateMotion, bool animate) {
  if (updateMotion && animate) {
    KillRunningMotion();
    co_await OpeningMotion(ctProvider->GetToken());
  } else if (updateMotion) {
    if (Engine::Transform* door = doorTransform.Get()) {
      if (applyRotationMotion) door->SetLocalEulerAngles(rotationOpen);
      if (applyPositionMotion) door->SetLocalPosition(positionOpen);
    }
    OnOpen.Raise();
  }
  isOpen = true;
  SwitchObstacle(true, true);
}

void InteractableOpenClose::Reflect(Engine::TypeBuilder<InteractableOpenClose>& t) {
  t.Base<Interactable>()
      .Field("isOpen", &InteractableOpenClose::isOpen)
      .Field("doorTransform", &InteractableOpenClose::doorTransform)
      .Field("rotationOpen", &InteractableOpenClose::rotationOpen)
      .Field("rotationClosed", &InteractableOpenClose::rotationClosed)
      .Field("positionOpen", &InteractableOpenClose::positionOpen)
      .Field("positionClosed", &InteractableOpenClose::positionClosed)
      .Field("openingTime", &InteractableOpenClose::openingTime)
      .Field("closingTime", &InteractableOpenClose::closingTime)
      .Field("openDefaultCurve", &InteractableOpenClose::openDefaultCurve)
      .Field("closeDefaultCurve", &InteractableOpenClose::closeDefaultCurve)
      .Field("openAudioName", &InteractableOpenClose::openAudioName).Names(Engine::NameKind::SoundGroup)
      .Field("closeAudioName", &InteractableOpenClose::closeAudioName).Names(Engine::NameKind::SoundGroup)
      .Field("openNoiseIntensity", &InteractableOpenClose::openNoiseIntensity)
      .Field("closeNoiseIntensity", &InteractableOpenClose::closeNoiseIntensity)
      .Field("DoNoise", &InteractableOpenClose::DoNoise)
      .Field("applyPositionMotion", &InteractableOpenClose::applyPositionMotion)
      .Field("applyRotationMotion", &InteractableOpenClose::applyRotationMotion);
}

BRASK_REGISTER_COMPONENT(InteractableOpenClose);

}  // namespace Orvalis::Game::Interaction
