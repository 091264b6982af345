#pragma once
// One audio zone found at the start of a game, as the audio zones controller lists them.
namespace Orvalis::Game::Audio {

class IAudioZone;

struct AudioZoneStatus {
  IAudioZone* zone = nullptr;
  bool isActive = false;
};

}  // namespace Orvalis::Game::Audio
