#pragma once
// The player's record as a target of enemies; the player writes its visibility at every spawn.
#include "ai/ITarget.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class TargetBehaviour final : public Engine::Component, public ITarget {
 public:
  bool IsVisible() const override { return isVisible; }
  void SetIsVisible(bool value) override { isVisible = value; }
  Engine::Transform* Transform() const override;
  static void Reflect(Engine::TypeBuilder<TargetBehaviour>& t);

 private:
  bool isVisible = true;
};

}  // namespace Orvalis::Game::IA
