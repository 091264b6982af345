#pragma once
// What the audio provider answers for one of its two mixers, so callers can set the mixer's
// exposed parameters (the introduction holds the effects reverb down, for instance).
namespace Engine {
class AudioMixer;
}

namespace Orvalis::Game::Audio {

class IGetMixer {
 public:
  virtual ~IGetMixer() = default;
  virtual Engine::AudioMixer* mixerResult() const = 0;
};

}  // namespace Orvalis::Game::Audio
