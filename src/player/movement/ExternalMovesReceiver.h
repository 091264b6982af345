#pragma once
// Throws the player back against a direction (a knock-back): movement and look are taken away,
// the player glides to its controller's position minus direction x distance, and both are given
// back, unless meanwhile it was caught, stunned or killed, which keep them taken.
#include <glm/glm.hpp>

#include "platform/async/Task.h"
#include "platform/core/math/AnimationCurve.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Game::Player {

class IPlayer;

class ExternalMovesReceiver final : public Engine::Component {
 public:
  Engine::Task<> ApplyMoveByDirection(float distance, float duration, glm::vec3 direction,
                                      Engine::AnimationCurve curve);

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ExternalMovesReceiver>& t);

 protected:
  void Start() override;

 private:
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  IPlayer* player = nullptr;                                // found among the parents
};

}  // namespace Orvalis::Game::Player
