/*
 * Registers the int provider as a component; its behaviour is inline in the headers.
 */
#include "core/game/data/ByDifficultyIntProvider.h"

#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Game::Data {

BRASK_REGISTER_COMPONENT(ByDifficultyIntProvider);

}  // namespace Orvalis::Game::Data
