/*
 * Ties the resolved player's jump-scare event to PlayVoice; Inject has to run before Start, or no
 * subscription is made.
 */
#include "player/voices/PlayerBasicVoiceOnJumpscare.h"

#include "platform/di/Resolver.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::Player {

void PlayerBasicVoiceOnJumpscare::Inject(Engine::Resolver& resolver) { player = &resolver.Resolve<IPlayer>(); }

void PlayerBasicVoiceOnJumpscare::Start() {
  if (player) subscription = player->OnPlayerJumpscare.Add([this] { PlayVoice(); });
}

}  // namespace Orvalis::Game::Player
