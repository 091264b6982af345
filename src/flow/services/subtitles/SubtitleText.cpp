/*
 * Maps the authored subtitleKey field and marks its value as a localization key for reflection.
 */
#include "flow/services/subtitles/SubtitleText.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void SubtitleText::Reflect(Engine::TypeBuilder<SubtitleText>& t) { t.Field("subtitleKey", &SubtitleText::subtitleKey).Names(Engine::NameKind::LocalizationKey); }

}  // namespace Orvalis::Game
