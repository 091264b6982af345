/*
 * Plays a sound on a trigger contact, but only some of the time: the tag is checked first, then a
 * random draw decides, and last the place is chosen.
 */
#include "flow/audio/sounds/PlaySoundWithProbabilityOnTriggerEnter.h"

#include "core/services/IAudioProvider.h"
#include "platform/core/math/Random.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment::Sounds {

// With probability 0.25, a draw of 0.1 plays while 0.25 or 0.9 does not. With 0, even a draw of 0
// fails the strict comparison.
void PlaySoundWithProbabilityOnTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  // Checked before the draw, so colliders with another tag use up no random number.
  if (!other.CompareTag(otherTag)) return;
  // Value() may draw exactly 1, which a probability of 1 must still accept.
  if (!(Engine::Random::Value() < probability) && probability < 1.0f) return;
  Engine::Transform* at = optionalTransformToPlaySound.Get();
  audioProvider->Play3DSoundAtTransform(audioName, at ? at : &transform());
}

void PlaySoundWithProbabilityOnTriggerEnter::Reflect(Engine::TypeBuilder<PlaySoundWithProbabilityOnTriggerEnter>& t) {
  t.Field("otherTag", &PlaySoundWithProbabilityOnTriggerEnter::otherTag)
      .Field("audioName", &PlaySoundWithProbabilityOnTriggerEnter::audioName).Names(Engine::NameKind::SoundGroup)
      .Field("optionalTransformToPlaySound", &PlaySoundWithProbabilityOnTriggerEnter::optionalTransformToPlaySound)
      .Field("probability", &PlaySoundWithProbabilityOnTriggerEnter::probability);
}

BRASK_REGISTER_COMPONENT(PlaySoundWithProbabilityOnTriggerEnter);

}  // namespace Orvalis::Game::Environment::Sounds
