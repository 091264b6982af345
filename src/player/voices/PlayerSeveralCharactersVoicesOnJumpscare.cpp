/*
 * Answers the base's jump-scare hook from a CharacterVoices that follows the swapper, so the set
 * is the one current at the scare.
 */
#include "player/voices/PlayerSeveralCharactersVoicesOnJumpscare.h"

#include "flow/audio/sounds/RandomizableSetOfSounds.h"
#include "platform/reflection/Reflection.h"
#include "world/IPlayerSwapper.h"

namespace Orvalis::Game::Player {

void PlayerSeveralCharactersVoicesOnJumpscare::Start() {
  // The base's Start subscribes to the jump scare; without it PlayVoice would not run.
  PlayerBasicVoiceOnJumpscare::Start();
  voices.Start(playerSwapper.Get(), playerCharactersVoices);
}

void PlayerSeveralCharactersVoicesOnJumpscare::PlayVoice() {
  // Null when no set was ever chosen; the scare is then silent.
  if (auto* set = voices.Current()) set->PlayRandomSound();
}

void PlayerSeveralCharactersVoicesOnJumpscare::Reflect(Engine::TypeBuilder<PlayerSeveralCharactersVoicesOnJumpscare>& t) {
  t.Field("playerSwapper", &PlayerSeveralCharactersVoicesOnJumpscare::playerSwapper)
      .Field("playerCharactersVoices", &PlayerSeveralCharactersVoicesOnJumpscare::playerCharactersVoices);
}

BRASK_REGISTER_COMPONENT(PlayerSeveralCharactersVoicesOnJumpscare);

}  // namespace Orvalis::Game::Player
