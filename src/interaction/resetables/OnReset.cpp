/*
 * A reset is one pass: the parts below an object are gathered and run one after another, each
 * putting back a single aspect. Position, rotation and material are captured in Awake and written
 * back by DOReset, so Awake has to run before the first reset. The other parts write a fixed or
 * authored value, or pass the call on to another component of their object. A part whose target is
 * missing does nothing.
 */
#include "interaction/resetables/OnReset.h"

#include "flow/noise/IDoneSettable.h"
#include "interaction/IInteractWithTime.h"
#include "interaction/IInteractable.h"
#include "interaction/kinds/ProgressOnHoldTimeInteraction.h"
#include "interaction/resetables/Resetable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/tween/Tween.h"

namespace Orvalis::Game::Interaction::Resetables {

void Resetable::Reset() {
  // The true argument reaches parts on switched-off objects, so an object turned off during play
  // can still be restored.
  for (IOnReset* part : gameObject().GetComponentsInChildren<IOnReset>(true)) part->DOReset();
}

void SetPositionAndRotationOnReset::Awake() {
  // The fallback is stored in the field, so DOReset later moves the same object that was recorded
  // here.
  if (!objectToResetTransform) objectToResetTransform = &gameObject();
  Engine::Transform& t = objectToResetTransform->transform();
  // Recording and writing back must use the same space. Take a child at local x 1 under an
  // unrotated, unscaled parent at x 10: if the parent moves to 20, a local reset puts the child at
  // 21, a world reset at 11.
  initialPosition = localTransform ? t.LocalPosition() : t.Position();
  initialRotation = localTransform ? t.LocalEulerAngles() : t.EulerAngles();
}

void SetPositionAndRotationOnReset::DOReset() {
  Engine::GameObject* target = objectToResetTransform.Get();
  if (!target) return;
  Engine::Transform& t = target->transform();
  // Tweens end first; one still running would overwrite the restored values.
  Engine::KillTweensOf(t);
  if (localTransform) {
    t.SetLocalPosition(initialPosition);
    t.SetLocalEulerAngles(initialRotation);
  } else {
    t.SetPosition(initialPosition);
    t.SetEulerAngles(initialRotation);
  }
}

void SetDefaultMaterialOnReset::Awake() {
  if (!meshRenderer) meshRenderer = GetComponent<Engine::MeshRenderer>();
  if (Engine::MeshRenderer* renderer = meshRenderer.Get()) defaultMaterial = renderer->SharedMaterial();
}

void SetDefaultMaterialOnReset::DOReset() {
  Engine::MeshRenderer* renderer = meshRenderer.Get();
  // Without a recorded material the renderer keeps its current one instead of being cleared.
  if (renderer && defaultMaterial) renderer->SetSharedMaterial(defaultMaterial);
}

void EnableInteractableOnReset::DOReset() {
  if (auto* interactable = GetComponent<IInteractable>()) interactable->SetEnabled(enabledInteractableOnReset);
}

void EnableColliderOnReset::DOReset() {
  if (auto* collider = GetComponent<Engine::Collider>()) collider->SetEnabled(true);
}

void EnableOrDisableObjectOnReset::DOReset() {
  // An unset target does not fall back to the component's own object here.
  if (Engine::GameObject* target = objectToEnableOrDisable.Get()) target->SetActive(enableObject);
}

void DoneSettableOnReset::DOReset() {
  for (auto* settable : gameObject().GetComponents<Audio::IDoneSettable>()) settable->SetDone(false);
}

void ProgressOnHoldTimeInteractionOnReset::DOReset() {
  if (auto* progress = GetComponent<Interactables::ProgressOnHoldTimeInteraction>()) progress->OnReset();
}

void InteractWithTimeOnReset::DOReset() {
  if (auto* timed = GetComponent<IInteractWithTime>()) timed->OnReset();
}

void SetPositionAndRotationOnReset::Reflect(Engine::TypeBuilder<SetPositionAndRotationOnReset>& t) {
  // Only authored fields are listed; Awake fills the recorded ones.
  t.Field("objectToResetTransform", &SetPositionAndRotationOnReset::objectToResetTransform)
      .Field("localTransform", &SetPositionAndRotationOnReset::localTransform);
}
void SetDefaultMaterialOnReset::Reflect(Engine::TypeBuilder<SetDefaultMaterialOnReset>& t) {
  t.Field("meshRenderer", &SetDefaultMaterialOnReset::meshRenderer);
}
void EnableInteractableOnReset::Reflect(Engine::TypeBuilder<EnableInteractableOnReset>& t) {
  t.Field("enabledInteractableOnReset", &EnableInteractableOnReset::enabledInteractableOnReset);
}
void EnableOrDisableObjectOnReset::Reflect(Engine::TypeBuilder<EnableOrDisableObjectOnReset>& t) {
  t.Field("objectToEnableOrDisable", &EnableOrDisableObjectOnReset::objectToEnableOrDisable)
      .Field("enableObject", &EnableOrDisableObjectOnReset::enableObject);
}

BRASK_REGISTER_COMPONENT(Resetable);
BRASK_REGISTER_COMPONENT(SetPositionAndRotationOnReset);
BRASK_REGISTER_COMPONENT(SetDefaultMaterialOnReset);
BRASK_REGISTER_COMPONENT(EnableInteractableOnReset);
BRASK_REGISTER_COMPONENT(EnableColliderOnReset);
BRASK_REGISTER_COMPONENT(EnableOrDisableObjectOnReset);
BRASK_REGISTER_COMPONENT(DoneSettableOnReset);
BRASK_REGISTER_COMPONENT(ProgressOnHoldTimeInteractionOnReset);
BRASK_REGISTER_COMPONENT(InteractWithTimeOnReset);

}  // namespace Orvalis::Game::Interaction::Resetables
