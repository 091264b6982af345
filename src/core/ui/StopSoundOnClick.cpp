/*
 * Connects the own button's click to a fading stop. Name and provider are read at the click, so
 * injection must be done before the first one.
 */
#include "core/ui/StopSoundOnClick.h"

#include "core/services/IAudioProvider.h"
#include "core/ui/ClickListening.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::UI {

void StopSoundOnClick::Awake() {
  onClick = ListenToOwnButton(*this, "StopSoundOnClick", [this] { audioProvider->StopSoundWithFade(audioName, 1.0f); });
}

void StopSoundOnClick::Reflect(Engine::TypeBuilder<StopSoundOnClick>& t) {
  t.Base<ClickSound>();
}

BRASK_REGISTER_COMPONENT(StopSoundOnClick);

}  // namespace Orvalis::UI
