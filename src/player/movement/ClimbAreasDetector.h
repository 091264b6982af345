#pragma once
// Switches its player to climbing while its trigger is inside a collider tagged "Climb", and back
// to walking when it leaves; other tags are ignored, and with no climber among its parents so is
// everything.
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Player {

class IClimber;

class ClimbAreasDetector final : public Engine::Component {
 public:
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;
  static void Reflect(Engine::TypeBuilder<ClimbAreasDetector>& t);

 protected:
  void Start() override;

 private:
  IClimber* climber = nullptr;
};

}  // namespace Orvalis::Game::Player
