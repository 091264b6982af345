/*
 * Turns a press into a timed fill and starts the responses when the fill completes. The tween
 * handle doubles as the guard: once set, it blocks new presses, even after the fill has finished,
 * until StopInteraction clears it. The fill value lives in the canvas image or, without one, in
 * the component, and the other methods reach it through Fill and SetFill.
 */
#include "interaction/kinds/InteractableHoldTime.h"

#include "core/services/IAudioProvider.h"
#include "core/utils/extensions/DOTweenExtensions.h"
#include "core/views/ICanvasRoot.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/widgets/Image.h"

namespace Orvalis::Game::Interaction {

void InteractableHoldTime::Inject(Engine::Resolver& resolver) {
  Interactable::Inject(resolver);
  holdingImage = resolver.Resolve<Views::ICanvasRoot>().HoldingInteractionImage();
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

void InteractableHoldTime::Start() {
  if (!holdingImage)
    Engine::Debug::LogWarning(gameObject().Name() + ": the canvas has no hold image; the hold is not shown");
  SetFill(0.0f);
}

float InteractableHoldTime::Fill() const { return holdingImage ? holdingImage->FillAmount() : ownFill; }

void InteractableHoldTime::SetFill(float value) {
  if (holdingImage)
    holdingImage->SetFillAmount(value);
  else
    ownFill = value;
}

Engine::Task<> InteractableHoldTime::ItemResponseToInteraction(Engine::CancellationToken token) {
  // Example: a second press halfway through a 5 s hold returns here at once and the running fill
  // goes on undisturbed.
  if (doTweenDoFill) return Engine::Task<>::CompletedTask();
  Engine::Object& target = holdingImage ? static_cast<Engine::Object&>(*holdingImage) : *this;
  auto fill = Engine::Tween::To<float>(
      target, [this] { return Fill(); }, [this](float v) { SetFill(v); }, 1.0f, holdingTime);
  doTweenDoFill = fill->Handle();
  // Runs before the awaiting step resumes, so Interact answers once the image is full.
  fillCompleted = fill->OnComplete.Add([this, token] { InteractionCompleted(token).Forget(); });
  if (!audioName.empty()) audioProvider->Play3DSoundAtTransform(audioName, &transform());
  // The returned task follows the fill, not the responses, which run in the detached task started
  // by the completion callback.
  return Utils::Extensions::DOTweenExtensions::DOAsync(doTweenDoFill, token);
}

Engine::Task<> InteractableHoldTime::InteractionCompleted(Engine::CancellationToken token) {
  // Emptied before the await, so the image does not stay full while long responses play. The
  // disable options wait for the responses and are skipped if those throw.
  SetFill(0.0f);
  co_await Interactable::ItemResponseToInteraction(token);
  ApplyDisableOptions();
}

Engine::Task<bool> InteractableHoldTime::InteractWithoutCondition(Engine::CancellationToken token) {
  // Does not touch the tween handle, so this neither needs nor clears a hold.
  co_await InteractionCompleted(token);
  co_return true;
}

void InteractableHoldTime::StopInteraction() {
  // Unsubscribing comes before the kill so that ending the tween here cannot start the responses.
  // Responses already started by a completed hold are not stopped.
  fillCompleted.Reset();
  if (doTweenDoFill) doTweenDoFill->Kill(false);
  doTweenDoFill.reset();
  SetFill(0.0f);
  if (!audioName.empty()) audioProvider->Stop3DSoundOfTransform(audioName, &transform());
}

void InteractableHoldTime::Reflect(Engine::TypeBuilder<InteractableHoldTime>& t) {
  t.Base<Interactable>()
      .Field("holdingTime", &InteractableHoldTime::holdingTime)
      .Field("audioName", &InteractableHoldTime::audioName).Names(Engine::NameKind::SoundGroup);
}

BRASK_REGISTER_COMPONENT(InteractableHoldTime);

}  // namespace Orvalis::Game::Interaction
