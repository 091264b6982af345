#pragma once
// The answer of a play that happened: the playing instance, which the caller may fade, stop or ask
// whether it still plays. A play that did not happen answers no result at all.
namespace Engine {
class AudioSource;
class SoundVariation;
}  // namespace Engine

namespace Orvalis::Game::Audio {

class IAudioResult {
 public:
  virtual ~IAudioResult() = default;
  // Both are true on every result that exists.
  virtual bool IsPlayed() const = 0;
  virtual bool IsScheduled() const = 0;
  // Whether the instance still sounds (or waits out its delay); false once it ended or was stopped.
  virtual bool IsPlaying() const = 0;
  virtual Engine::AudioSource* Source() const = 0;
  // The sound group's variation that plays. Implementations without variations throw
  // std::logic_error.
  virtual Engine::SoundVariation* actingVariation() const = 0;
};

}  // namespace Orvalis::Game::Audio
