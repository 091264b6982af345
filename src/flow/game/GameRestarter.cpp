/*
 * Registers the event-raising service object as a component, with no fields to author.
 */
#include "flow/game/GameRestarter.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void GameRestarter::Reflect(Engine::TypeBuilder<GameRestarter>&) {}

BRASK_REGISTER_COMPONENT(GameRestarter);

}  // namespace Orvalis::Game
