#pragma once
// A reverb zone: inside `minDistance` its preset applies fully, fading out to `maxDistance`.
// Switched on and off through the component's enabled state. A minimum above the maximum is
// reported and both are set to the defaults.
#include "platform/core/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class AudioReverbPreset {
  Off, Generic, PaddedCell, Room, Bathroom, Livingroom, Stoneroom, Auditorium, Concerthall, Cave, Arena, Hangar,
  CarpetedHallway, Hallway, StoneCorridor, Alley, Forest, City, Mountains, Quarry, Plain, ParkingLot, SewerPipe,
  Underwater, Drugged, Dizzy, Psychotic, User
};

class AudioReverbZone final : public Component {
 public:
  float MinDistance() const { return minDistance; }
  float MaxDistance() const { return maxDistance; }
  AudioReverbPreset ReverbPreset() const { return reverbPreset; }
  void SetReverbPreset(AudioReverbPreset preset) { reverbPreset = preset; }

  static void Reflect(TypeBuilder<AudioReverbZone>& t);

 protected:
  void Awake() override;

 private:
  float minDistance = 10.0f;
  float maxDistance = 15.0f;
  AudioReverbPreset reverbPreset = AudioReverbPreset::Generic;
};

}  // namespace Engine
