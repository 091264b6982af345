#include "core/ui/StopSoundOnClick.h"

#include "core/services/IAudioProvider.h"
#include "core/ui/ClickListening.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::UI {

void StopSoundOnClick::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Game::Audio::IAudioProvider>();
}

void StopSoundOnClick::Awake() {
  onClick = ListenToOwnButton(*this, "StopSoundOnClick", [this] { audioProvider->StopSoundWithFade(audioName, 1.0f); });
}

void StopSoundOnClick::Reflect(Engine::TypeBuilder<StopSoundOnClick>& t) {
  t.Field("audioName", &StopSoundOnClick::audioName).Names(Engine::NameKind::SoundGroup);
}

BRASK_REGISTER_COMPONENT(StopSoundOnClick);

}  // namespace Orvalis::UI
