#include "game/OrvalisGame.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void OrvalisGame::Reflect(Engine::TypeBuilder<OrvalisGame>&) {}

BRASK_REGISTER_COMPONENT(OrvalisGame);

}  // namespace Orvalis::Game
