/*
 * Holds the template bodies of the shared animator-flag bases outside their header and
 * instantiates them for the response families that use them. A new combination of base and trigger
 * needs its own line at the end, or it compiles against the header and then fails to link.
 */
#include "responses/objects/AnimatorResponse.h"

#include "interaction/items/OnGrabDrop.h"
#include "platform/animation/Animator.h"
#include "platform/reflection/Reflection.h"
#include "responses/OnInteract.h"
#include "responses/carried/OnDrop.h"

namespace Orvalis::Game::Interaction {

template <class Trigger>
void AnimatorResponse<Trigger>::Reflect(Engine::TypeBuilder<AnimatorResponse>& t) {
  t.Field("animator", &AnimatorResponse::animator);
}

template <class Trigger>
void AnimatorResponse<Trigger>::SetBool(const std::string& name, bool value) {
  if (Engine::Animator* target = animator.Get()) target->SetBool(name, value);
}

template <class Trigger>
void AnimatorFlagResponse<Trigger>::Reflect(Engine::TypeBuilder<AnimatorFlagResponse>& t) {
  // The template keyword is required because t's type depends on Trigger; without it the angle
  // bracket would parse as less-than.
  t.template Base<AnimatorResponse<Trigger>>()
      .Field("parameterName", &AnimatorFlagResponse::parameterName)
      .Field("parameterValue", &AnimatorFlagResponse::parameterValue);
}

// The families whose responses write animator flags.
template class AnimatorResponse<OnInteract>;
template class AnimatorResponse<OnDrop>;
// OnGrabDrop gets the animator base but not the single-flag one.
template class AnimatorResponse<OnGrabDrop>;
template class AnimatorFlagResponse<OnInteract>;
template class AnimatorFlagResponse<OnDrop>;

}  // namespace Orvalis::Game::Interaction
