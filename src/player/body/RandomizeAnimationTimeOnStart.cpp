/*
 * Asks the object's animator, on each enable, to crossfade into the authored state with a freshly
 * drawn random start offset.
 */
#include "player/body/RandomizeAnimationTimeOnStart.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Character {

void RandomizeAnimationTimeOnStart::OnEnable() {
  // An object without an animator is left as it is. The offset is drawn between 0.0 and 1.0 on
  // each enable.
  if (Engine::Animator* animator = GetComponent<Engine::Animator>())
    animator->CrossFade(animationName, 0.1f, 0, Engine::Random::Range(0.0f, 1.0f));
}

void RandomizeAnimationTimeOnStart::Reflect(Engine::TypeBuilder<RandomizeAnimationTimeOnStart>& t) {
  t.Field("animationName", &RandomizeAnimationTimeOnStart::animationName);
}

BRASK_REGISTER_COMPONENT(RandomizeAnimationTimeOnStart);

}  // namespace Orvalis::Game::Character
