#pragma once
// A named sound group: recorded takes (variations) of one sound, one of which plays per request,
// chosen at random by weight with the engine's seeded Random. The group has a volume (its master
// volume, which fades) and is routed to a bus by name ("" for none). A looping group's sounds
// play until stopped: ambient loops. Its 3D sounds play at full volume within `rolloffDistance`
// of the listener and halve in amplitude with every doubling of the distance beyond it.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/VolumeRamp.h"

namespace Engine {

template <class T>
class TypeBuilder;

// One take as level data authors it.
struct SoundVariationSettings {
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  float delay = 0.0f;  // seconds before it sounds
  float weight = 1.0f;

  static void Reflect(TypeBuilder<SoundVariationSettings>& t);
};

struct SoundGroupSettings {
  std::string name;
  std::string bus;
  float volume = 1.0f;
  bool loop = false;
  std::vector<SoundVariationSettings> variations;
  float rolloffDistance = 1.0f;  // metres

  static void Reflect(TypeBuilder<SoundGroupSettings>& t);
};

class SoundGroup {
 public:
  // Unusable values (negative volume or weight, non-positive pitch, a take without clip) are
  // reported naming `label` and replaced by defaults; takes without clip are dropped.
  SoundGroup(SoundGroupSettings settings, std::string_view label);

  const std::string& Name() const { return settings.name; }
  const std::string& BusName() const { return settings.bus; }
  bool Loop() const { return settings.loop; }
  float RolloffDistance() const { return settings.rolloffDistance; }
  const std::vector<SoundVariationSettings>& Variations() const { return settings.variations; }
  // The configured master volume and the current one (fades move the current one).
  float ConfiguredVolume() const { return settings.volume; }
  float Volume() const { return ramp.Volume(); }
  void SetVolume(float value);
  void FadeToVolume(float target, float seconds);

  // Index of a take by weight; -1 when the group has none.
  int PickVariation() const;

  // Game-time step of the group fade.
  void Advance(float delta);

 private:
  SoundGroupSettings settings;
  float totalWeight = 0.0f;
  VolumeRamp ramp;
};

}  // namespace Engine
