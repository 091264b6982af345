#pragma once
// A trigger volume that names the ambient sound heard inside it and may switch on a reverb zone.
#include <string>

#include "ai/zones/IZoneTrigger.h"

namespace Engine {
class AudioReverbZone;
}

namespace Orvalis::Game::Audio {

class IAudioZone : public IA::IZoneTrigger {
 public:
  virtual const std::string& AmbientSound() const = 0;
  virtual bool ReverbActivated() const = 0;
  // Null when the zone has none.
  virtual Engine::AudioReverbZone* ReverbZone() const = 0;
  // An empty name changes nothing.
  virtual void SetAmbientSound(const std::string& name) = 0;
};

}  // namespace Orvalis::Game::Audio
