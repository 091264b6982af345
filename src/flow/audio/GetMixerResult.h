#pragma once
// One of the audio provider's mixers, handed to callers that set its exposed parameters.
#include "core/services/IGetMixer.h"

namespace Orvalis::Game::Audio {

class GetMixerResult final : public IGetMixer {
 public:
  explicit GetMixerResult(Engine::AudioMixer* mixResult) : mixResult(mixResult) {}
  Engine::AudioMixer* mixerResult() const override { return mixResult; }

 private:
  Engine::AudioMixer* mixResult;
};

}  // namespace Orvalis::Game::Audio
