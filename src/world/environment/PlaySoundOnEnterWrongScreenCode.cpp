/*
 * Answers a wrong entry on a code screen with a sound and a noise: Start subscribes to the screen,
 * and OnEnteredCode checks what was entered against the password provider.
 */
#include "world/environment/PlaySoundOnEnterWrongScreenCode.h"

#include "core/services/IAudioProvider.h"
#include "core/services/INoiseManager.h"
#include "interaction/codes/CodeScreen.h"
#include "interaction/codes/IPasswordsProvider.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

// The handler captures `this`, so the subscription is kept as a member and must not outlast the
// component. With no screen set, nothing is subscribed.
void PlaySoundOnEnterWrongScreenCode::Start() {
  if (Interaction::CodeScreen* screen = codeScreen.Get())
    onEnteredCode = screen->OnEnteredCode.Add([this](const std::string& code) { OnEnteredCode(code); });
}

void PlaySoundOnEnterWrongScreenCode::OnEnteredCode(const std::string& code) {
  // The empty test comes first, so an empty entry returns before the password is looked up.
  if (code.empty() || passwordsProvider->GetPassword(passwordID) == code) return;
  // Sound and noise both come from this object, not from the screen, so its placement decides
  // where they arise.
  audioProvider->Play3DSoundAtTransform(audioName, &transform());
  noiseManager->AddNoise(transform().Position(), noiseIntensity);
}

void PlaySoundOnEnterWrongScreenCode::Inject(Engine::Resolver& r) {
  audioProvider = &r.Resolve<Audio::IAudioProvider>();
  noiseManager = &r.Resolve<Audio::INoiseManager>();
  passwordsProvider = &r.Resolve<Interaction::IPasswordsProvider>();
}

void PlaySoundOnEnterWrongScreenCode::Reflect(Engine::TypeBuilder<PlaySoundOnEnterWrongScreenCode>& t) {
  t.Field("audioName", &PlaySoundOnEnterWrongScreenCode::audioName).Names(Engine::NameKind::SoundGroup)
      .Field("noiseIntensity", &PlaySoundOnEnterWrongScreenCode::noiseIntensity)
      .Field("codeScreen", &PlaySoundOnEnterWrongScreenCode::codeScreen)
      .Field("passwordID", &PlaySoundOnEnterWrongScreenCode::passwordID);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnEnterWrongScreenCode);

}  // namespace Orvalis::Game::Environment
