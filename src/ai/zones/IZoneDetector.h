#pragma once
// Tells which zones of the zone graph its owner stands in: the current one (drawn at random among
// overlapping zones at every read, the last one left when it stands in none), the previous one,
// and, for the player, the hint zone it is in and the audio zones it enters.
#include "platform/async/CancellationToken.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Audio {
class IAudioZone;
}

namespace Orvalis::Game::IA {

class IAIZoneLimits;
class IHintTrigger;
class ILocationTrigger;

class IZoneDetector {
 public:
  virtual ~IZoneDetector() = default;
  virtual ILocationTrigger* PreviousZone() const = 0;
  virtual ILocationTrigger* CurrentZone() const = 0;
  virtual IHintTrigger* CurrentHintTrigger() const = 0;
  // Every zone entered, also one it already stands in; the token is the application token.
  Engine::Event<ILocationTrigger*, Engine::CancellationToken> OnEnterZone;
  // Raised when the detector's trigger enters one carrying an audio zone while its object is
  // tagged "Player"; the token is the application token.
  Engine::Event<Audio::IAudioZone*, Engine::CancellationToken> OnEnterAudioZone;
  // Makes `zone` (the default zone when null) the only current zone and the previous one.
  virtual void ForceZone(ILocationTrigger* zone) = 0;
  // Null when the owner may walk everywhere.
  virtual IAIZoneLimits* ZoneLimits() const = 0;
};

// An enemy's detector.
class IEnemyZoneDetector : public virtual IZoneDetector {};

}  // namespace Orvalis::Game::IA
