/*
 * Start finds the toggle on the same object and listens to its value changes, passing only a
 * change to on to the audio provider.
 */
#include "core/ui/PlaySoundOnClickCheckbox.h"

#include <fmt/format.h>

#include "core/services/IAudioProvider.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Toggle.h"

namespace Orvalis::UI {

void PlaySoundOnClickCheckbox::Start() {
  // ListenToOwnButton looks only for a Button, so the toggle is found and its absence reported
  // here.
  Engine::Toggle* toggle = GetComponent<Engine::Toggle>();
  if (!toggle) {
    Engine::Debug::LogWarning(fmt::format("{}: PlaySoundOnClickCheckbox needs a Toggle on its object", Name()));
    return;
  }
  onValueChanged = toggle->onValueChanged
                       .AddListener([this](bool on) {
                         // From off, turning the toggle on, off and on again plays the sound
                         // twice.
                         if (on) audioProvider->PlaySound(audioName);
                       })
                       .ToSubscription();
}

void PlaySoundOnClickCheckbox::Reflect(Engine::TypeBuilder<PlaySoundOnClickCheckbox>& t) {
  t.Base<ClickSound>();
}

BRASK_REGISTER_COMPONENT(PlaySoundOnClickCheckbox);

}  // namespace Orvalis::UI
