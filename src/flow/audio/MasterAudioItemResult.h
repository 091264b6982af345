#pragma once
// The answer of a play of the audio package: the playing instance (which the caller may fade or
// stop) and the name of its sound group. The instance stays readable after it has ended.
#include <memory>
#include <string>

#include "core/services/IAudioResult.h"

namespace Orvalis::Game::Audio {

class MasterAudioItemResult final : public IAudioResult {
 public:
  explicit MasterAudioItemResult(std::shared_ptr<Engine::SoundVariation> playSoundResult);

  bool IsPlayed() const override { return true; }
  bool IsScheduled() const override { return true; }
  bool IsPlaying() const override;
  Engine::AudioSource* Source() const override;
  Engine::SoundVariation* actingVariation() const override { return playSoundResult.get(); }
  const std::string& SoundName() const;

 private:
  std::shared_ptr<Engine::SoundVariation> playSoundResult;
};

}  // namespace Orvalis::Game::Audio
