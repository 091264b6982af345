// Registers the chase-music marker for level data.
#include "player/chase/PlayChaseMusicAbility.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

BRASK_REGISTER_COMPONENT(PlayChaseMusicAbility);

}  // namespace Orvalis::Game::IA
