#pragma once
// A volume where an entering enemy walks to a spot and plays clips there, announcing each
// animation done; the places that hold one (a hiding place's pull-out spot) switch its object on
// and off.
#include "platform/core/Event.h"

namespace Engine {
class Transform;
}

namespace Orvalis::Game::IA {

class IEnemyDoAnimationTrigger {
 public:
  virtual ~IEnemyDoAnimationTrigger() = default;
  Engine::Event<> OnAnimationDone;
  virtual Engine::Transform* TransformWhereDoAnimation() const = 0;
};

}  // namespace Orvalis::Game::IA
