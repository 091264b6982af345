/*
 * Resolves the audio provider and registers the sound name in one place, for the derived click
 * components to build on.
 */
#include "core/ui/ClickSound.h"

#include "core/services/IAudioProvider.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::UI {

// The provider is held by plain pointer and not owned, so it must outlive its use here.
void ClickSound::Inject(Engine::Resolver& resolver) { audioProvider = &resolver.Resolve<Game::Audio::IAudioProvider>(); }

void ClickSound::Reflect(Engine::TypeBuilder<ClickSound>& t) {
  t.Field("audioName", &ClickSound::audioName).Names(Engine::NameKind::SoundGroup);
}

}  // namespace Orvalis::UI
