#pragma once
// A recorded sound as the headless model sees it: a name and a length in seconds. Level data
// declares one as a data asset file {"type": "AudioClip", "length": 2.5}, or {"file": "x.wav"}
// naming a sound file of the level, whose own length then replaces the authored one (a file that
// cannot be read is reported and the authored length kept). Sounds last as long as their clip
// (divided by their pitch), so tests know what plays at any frame.
#include <memory>
#include <string>

#include "platform/level/assets/DataAsset.h"

namespace Engine {

template <class T>
class TypeBuilder;

class AudioClip final : public DataAsset {
 public:
  static std::shared_ptr<AudioClip> Create(std::string name, float length, std::string file = {});

  float Length() const { return length; }
  // The level-relative sound file that an audio output plays; "" for a silent clip.
  const std::string& File() const { return file; }

  static void Reflect(TypeBuilder<AudioClip>& t);
  // A negative length is reported and read as 0.
  void OnLoaded() override;
  void OnLoadedFrom(const LevelContext& level) override;

 private:
  float length = 0.0f;
  std::string file;
};

}  // namespace Engine
