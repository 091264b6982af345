#pragma once
// Plays a scripted player animation when its object is used. Meanwhile the listed colliders and
// the object's own interactable are off; afterwards both are switched on again, the interactable
// also when it was off before the use and also when the animation was cut short. Nothing without
// an animation.
#include <vector>

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Player {
class IPlayAnimation;
}

namespace Orvalis::Game::Interaction {

class AnimateCameraOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<AnimateCameraOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  void SwitchColliders(bool on);

  Engine::Ref<Player::IPlayAnimation> animationDummy;     // authored
  std::vector<Engine::Ref<Engine::Collider>> collidersToAvoid;  // authored
};

}  // namespace Orvalis::Game::Interaction
