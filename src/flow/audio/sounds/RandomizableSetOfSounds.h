#pragma once
// Picks a voice line for the voice components: with `probabilityToPlay` it plays, then a
// prevalent (50 %), medium (30 %) or rare (20 %) line, uniformly within its list, following a
// transform or in 2D. An empty chosen list plays nothing.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Audio {

class IAudioProvider;

class RandomizableSetOfSounds final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<RandomizableSetOfSounds>& t);

  void PlayRandomSound(Engine::Transform* transform);
  void PlayRandomSound();

 private:
  // The chosen line; null when none plays this time.
  const std::string* Choose() const;

  std::vector<std::string> soundsPrevalent;
  std::vector<std::string> soundsMedium;
  std::vector<std::string> soundsRare;
  float probabilityToPlay = 1.0f;
  IAudioProvider* audioProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Audio
