/*
 * Registers the float provider as a component; its behaviour is inline in the headers.
 */
#include "core/game/data/ByDifficultyFloatProvider.h"

#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Game::Data {

BRASK_REGISTER_COMPONENT(ByDifficultyFloatProvider);

}  // namespace Orvalis::Game::Data
