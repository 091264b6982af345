/*
 * Joins the base's first-day rule with a CharacterVoices that follows the swapper, so a life that
 * may speak uses the set current at that moment.
 */
#include "player/voices/PlayerSeveralCharactersVoicesOnStartNewDay.h"

#include "flow/audio/sounds/RandomizableSetOfSounds.h"
#include "platform/reflection/Reflection.h"
#include "world/IPlayerSwapper.h"

namespace Orvalis::Game::Player {

void PlayerSeveralCharactersVoicesOnStartNewDay::Start() {
  PlayerBasicVoiceOnStartNewDay::Start();
  // CharacterVoices keeps a reference to this list; voices is declared after it and so is
  // destroyed first.
  voices.Start(playerSwapper.Get(), playerCharactersVoices);
}

void PlayerSeveralCharactersVoicesOnStartNewDay::PlayVoiceOnStartNewDay() {
  // Stays silent while no set has been chosen.
  if (auto* set = voices.Current()) set->PlayRandomSound();
}

void PlayerSeveralCharactersVoicesOnStartNewDay::Reflect(Engine::TypeBuilder<PlayerSeveralCharactersVoicesOnStartNewDay>& t) {
  t.Field("playerSwapper", &PlayerSeveralCharactersVoicesOnStartNewDay::playerSwapper)
      .Field("playerCharactersVoices", &PlayerSeveralCharactersVoicesOnStartNewDay::playerCharactersVoices)
      .Field("playFirstDay", &PlayerSeveralCharactersVoicesOnStartNewDay::playFirstDay);
}

BRASK_REGISTER_COMPONENT(PlayerSeveralCharactersVoicesOnStartNewDay);

}  // namespace Orvalis::Game::Player
