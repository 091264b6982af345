#include "core/ui/PlaySoundOnClick.h"

#include "core/services/IAudioProvider.h"
#include "core/ui/ClickListening.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::UI {

void PlaySoundOnClick::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Game::Audio::IAudioProvider>();
}

void PlaySoundOnClick::Awake() {
  onClick = ListenToOwnButton(*this, "PlaySoundOnClick", [this] { audioProvider->PlaySound(audioName); });
}

void PlaySoundOnClick::Reflect(Engine::TypeBuilder<PlaySoundOnClick>& t) {
  t.Field("audioName", &PlaySoundOnClick::audioName).Names(Engine::NameKind::SoundGroup);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnClick);

}  // namespace Orvalis::UI
