/*
 * Exposes the list of transforms to reflection as "path" and registers the component; there is no
 * runtime logic here.
 */
#include "ai/behaviours/CheckPointsPath.h"

#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void CheckPointsPath::Reflect(Engine::TypeBuilder<CheckPointsPath>& t) { t.Field("path", &CheckPointsPath::path); }

BRASK_REGISTER_COMPONENT(CheckPointsPath);

}  // namespace Orvalis::Game::IA
