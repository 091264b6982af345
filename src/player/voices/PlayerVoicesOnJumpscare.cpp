/*
 * Answers the base's jump-scare hook from one authored set, with no regard to which character is
 * played.
 */
#include "player/voices/PlayerVoicesOnJumpscare.h"

#include "flow/audio/sounds/RandomizableSetOfSounds.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Player {

void PlayerVoicesOnJumpscare::PlayVoice() {
  // An unset reference makes the scare silent.
  if (auto* set = randomizableSetOfSounds.Get()) set->PlayRandomSound();
}

void PlayerVoicesOnJumpscare::Reflect(Engine::TypeBuilder<PlayerVoicesOnJumpscare>& t) {
  t.Field("randomizableSetOfSounds", &PlayerVoicesOnJumpscare::randomizableSetOfSounds);
}

BRASK_REGISTER_COMPONENT(PlayerVoicesOnJumpscare);

}  // namespace Orvalis::Game::Player
