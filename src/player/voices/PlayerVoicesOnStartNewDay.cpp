/*
 * Plays from one authored set whenever the base's first-day rule lets a life through.
 */
#include "player/voices/PlayerVoicesOnStartNewDay.h"

#include "flow/audio/sounds/RandomizableSetOfSounds.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Player {

void PlayerVoicesOnStartNewDay::PlayVoiceOnStartNewDay() {
  if (auto* set = randomizableSetOfSounds.Get()) set->PlayRandomSound();
}

// playFirstDay lives in the base, whose own Reflect registers nothing, so it is listed here.
void PlayerVoicesOnStartNewDay::Reflect(Engine::TypeBuilder<PlayerVoicesOnStartNewDay>& t) {
  t.Field("randomizableSetOfSounds", &PlayerVoicesOnStartNewDay::randomizableSetOfSounds)
      .Field("playFirstDay", &PlayerVoicesOnStartNewDay::playFirstDay);
}

BRASK_REGISTER_COMPONENT(PlayerVoicesOnStartNewDay);

}  // namespace Orvalis::Game::Player
