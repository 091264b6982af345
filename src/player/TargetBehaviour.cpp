#include "player/TargetBehaviour.h"

#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

Engine::Transform* TargetBehaviour::Transform() const { return &transform(); }

void TargetBehaviour::Reflect(Engine::TypeBuilder<TargetBehaviour>&) {}

BRASK_REGISTER_COMPONENT(TargetBehaviour);

}  // namespace Orvalis::Game::IA
