/*
 * Connects the own button's click to the audio provider. Name and provider are read at the click,
 * so injection must be done by then.
 */
#include "core/ui/PlaySoundOnClick.h"

#include "core/services/IAudioProvider.h"
#include "core/ui/ClickListening.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::UI {

void PlaySoundOnClick::Awake() {
  onClick = ListenToOwnButton(*this, "PlaySoundOnClick", [this] { audioProvider->PlaySound(audioName); });
}

void PlaySoundOnClick::Reflect(Engine::TypeBuilder<PlaySoundOnClick>& t) {
  t.Base<ClickSound>();
}

BRASK_REGISTER_COMPONENT(PlaySoundOnClick);

}  // namespace Orvalis::UI
