#pragma once
// The player's footsteps, crawl and climb steps, called by animation events of its clips: the
// sound follows the last floor tag of the floor detector, and a step or crawl step makes noise
// for enemies (the floor's intensity, Silence on carpet) when doNoiseOnStep is set, except in
// Ghost mode. A step before any floor is known plays nothing but follows the noise rule.
#include <string>

#include "core/services/NoiseIntensity.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class FloorDetector;

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
class INoiseManager;
}  // namespace Orvalis::Game::Audio

namespace Orvalis::Game::Player {

class PlayerSoundEvents final : public Engine::Component {
 public:
  void OnStep();
  void OnCrawlStep();
  void OnClimbStep();
  void PlaySound(const std::string& name);
  void UpdateFloorTag(const std::string& tag) { lastSurface = tag; }
  const std::string& LastSurface() const { return lastSurface; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlayerSoundEvents>& t);

 protected:
  void Start() override;

 private:
  void Noise(Audio::NoiseIntensity intensity);

  std::string lastSurface;
  Engine::Ref<FloorDetector> floorDetector;  // authored
  std::string climbStepName;                 // authored
  bool doNoiseOnStep = false;                // authored
  Audio::NoiseIntensity stepNoiseIntensity = Audio::NoiseIntensity::Weak;  // authored
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Audio::INoiseManager* noiseManager = nullptr;    // injected
  Data::ISettings* settings = nullptr;             // injected
  Engine::Subscription floorSubscription;
};

}  // namespace Orvalis::Game::Player
