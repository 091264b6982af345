/*
 * Registers a component whose authored `checkerID` is the number it signals with when checked.
 */
#include "world/environment/Checker.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

void Checker::Reflect(Engine::TypeBuilder<Checker>& t) { t.Field("checkerID", &Checker::checkerID); }
BRASK_REGISTER_COMPONENT(Checker);

}  // namespace Orvalis::Game::Environment
