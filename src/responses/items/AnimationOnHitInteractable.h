#pragma once
// At each hit short of the count, plays its animation's default clip and holds the next consequence
// for the clip's length in game time; a cancelled interaction ends the wait at the next frame, the
// animation plays on.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "responses/IHitInteractableConsequence.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
class Animation;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Interaction {

class AnimationOnHitInteractable final : public Engine::Component, public IHitInteractableConsequence {
 public:
  static void Reflect(Engine::TypeBuilder<AnimationOnHitInteractable>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> OnHitInteractable(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::Animation> animation;  // authored
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
