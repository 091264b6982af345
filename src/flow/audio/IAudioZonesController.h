#pragma once
// Crossfades the ambient sound and switches reverb as the player moves between audio zones,
// from the start of a game (or level) to its end.
#include "platform/async/CancellationToken.h"

namespace Orvalis::Game::IA {
class IZoneDetector;
}

namespace Orvalis::Game::Audio {

class IAudioZone;

class IAudioZonesController {
 public:
  virtual ~IAudioZonesController() = default;
  virtual void OnStartGame(IA::IZoneDetector* detector) = 0;
  virtual void OnStartLevel(IA::IZoneDetector* detector) = 0;
  // As if the player had entered the zone; the token is not used.
  virtual void ForceEnterZone(IAudioZone* zone, Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Game::Audio
