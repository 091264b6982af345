// The chase-music marker is header-only (the chase detector reads it from a lower folder); its
// registration for level data lives here, in the enemies' library.
#include "ai/controller/PlayChaseMusicAbility.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

BRASK_REGISTER_COMPONENT(PlayChaseMusicAbility);

}  // namespace Orvalis::Game::IA
