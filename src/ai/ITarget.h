#pragma once
// The player as a target of enemies: while it is not visible, no enemy's sight finds it.
#include "platform/core/Event.h"

namespace Engine {
class Transform;
}

namespace Orvalis::Game::IA {

class ITarget {
 public:
  virtual ~ITarget() = default;
  virtual bool IsVisible() const = 0;
  virtual void SetIsVisible(bool value) = 0;
  virtual Engine::Transform* Transform() const = 0;
};

}  // namespace Orvalis::Game::IA
