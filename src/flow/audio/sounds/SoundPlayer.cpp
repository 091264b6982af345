/*
 * Plays a named 3D sound at its object on request from an animation event or a sequence's signal
 * reaction, both bound to the same method.
 */
#include "flow/audio/sounds/SoundPlayer.h"

#include "core/services/IAudioProvider.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/sequencer/SignalReactions.h"

namespace Orvalis::Game::Audio {

void SoundPlayer::Inject(Engine::Resolver& resolver) { audioProvider = &resolver.Resolve<IAudioProvider>(); }

void SoundPlayer::PlaySound(const std::string& audioName) {
  // No name or switch is stored here: whatever name the caller passes goes to the provider on each
  // call.
  audioProvider->Play3DSoundAtTransform(audioName, &transform());
}

BRASK_REGISTER_COMPONENT(SoundPlayer);

namespace {
const bool registered = [] {
  Engine::AnimationEvents::Register<SoundPlayer>("PlaySound", &SoundPlayer::PlaySound);
  // Level callbacks reach it through a sequence's signal reactions.
  Engine::SignalReactions::Register<SoundPlayer>("PlaySound", &SoundPlayer::PlaySound);
  return true;
}();
}  // namespace

}  // namespace Orvalis::Game::Audio
