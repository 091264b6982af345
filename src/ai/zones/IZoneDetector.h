#pragma once
// The player's zone detector: tracks the zone the player is in and reports the audio zones it
// enters.
#include "platform/async/CancellationToken.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Audio {
class IAudioZone;
}

namespace Orvalis::Game::IA {

class IZoneDetector {
 public:
  virtual ~IZoneDetector() = default;
  // Raised when the detector's trigger enters one carrying an audio zone while its object is
  // tagged "Player"; the token is the application token.
  Engine::Event<Audio::IAudioZone*, Engine::CancellationToken> OnEnterAudioZone;
};

}  // namespace Orvalis::Game::IA
