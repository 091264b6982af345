#pragma once
// After the delay, pushes `rb` by `force` (a force), first making a kinematic body dynamic so the
// force moves it. A body destroyed during the delay is left alone.
#include <glm/vec3.hpp>

#include "flow/score/OnWinCondition.h"
#include "platform/core/Ref.h"

namespace Engine {
class Rigidbody;
}

namespace Orvalis::Game {

class AddForceToRigibodyOnWinCondition final : public OnWinCondition {
 public:
  static void Reflect(Engine::TypeBuilder<AddForceToRigibodyOnWinCondition>& t);

 protected:
  void DoOnWinCondition() override;

 private:
  Engine::Task<> Push();

  Engine::Ref<Engine::Rigidbody> rb;  // authored
  glm::vec3 force{0.0f};              // authored
};

}  // namespace Orvalis::Game
