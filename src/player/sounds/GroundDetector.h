#pragma once
// Footsteps and crawl steps of a non-player character, called by animation events: a ray straight
// down at each step (and every contact of its controller) gives the floor tag, and the floor's
// sound plays as a 3D sound at the character. No floor tag, or an unknown one, plays no step
// (a crawl step plays its normal sound). The character makes no noise.
#include <string>

#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::Player {

class GroundDetector final : public Engine::Component {
 public:
  void OnStep();
  void OnCrawlStep();
  void OnControllerColliderHit(const Engine::ControllerColliderHit& hit) override;
  const std::string& LastSurface() const { return lastSurface; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<GroundDetector>& t);

 private:
  void ReadFloor();

  std::string lastColliderName;
  std::string lastSurface;
  std::string carpetStep = "GrumCarpetStep";
  std::string cementStep = "GrumCementStep";
  std::string tileStep = "GrumTileStep";
  std::string metalStep = "GrumMetalStep";
  std::string trashStep = "TrashStep";
  std::string crouchMetalStep = "GrumMetalCrawl";
  std::string crouchNormalStep = "GrumNormalCrawl";
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Player
