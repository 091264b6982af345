/*
 * Exposes the text reference to level data as "localize"; Localize() then hands it out as a plain
 * pointer.
 */
#include "flow/services/localization/LocalizeObject.h"

#include "platform/localization/LocalizedText.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void LocalizeObject::Reflect(Engine::TypeBuilder<LocalizeObject>& t) { t.Field("localize", &LocalizeObject::localize); }

BRASK_REGISTER_COMPONENT(LocalizeObject);

}  // namespace Orvalis::Game
