/*
 * Registers the fake game and splash as components for level data.
 */
#include "game/GameDoubles.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Testing {

BRASK_REGISTER_COMPONENT(FakeGame);
BRASK_REGISTER_COMPONENT(FakeSplash);

}  // namespace Orvalis::Testing
