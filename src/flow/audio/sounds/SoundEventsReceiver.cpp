/*
 * Answers animation events with sounds. Event names are bound to the methods once, during static
 * initialisation; the bound methods that make sound then play through the injected provider.
 */
#include "flow/audio/sounds/SoundEventsReceiver.h"

#include "core/services/IAudioProvider.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Audio {

void SoundEventsReceiver::Inject(Engine::Resolver& resolver) { audioProvider = &resolver.Resolve<IAudioProvider>(); }

void SoundEventsReceiver::PlaySound(const std::string& name) {
  // playSound defaults to false, so a component is silent until the field is switched on.
  if (!playSound) return;
  if (playIn3D)
    audioProvider->Play3DSoundAtTransform(name, &transform());
  else
    audioProvider->PlaySound(name);
}

void SoundEventsReceiver::OnStep() {
  // Steps are 3D whatever playIn3D says; that field affects named sounds only.
  if (playSound) audioProvider->Play3DSoundAtTransform(stepSound, &transform());
}

// Crawling shares the step sound and its switch.
void SoundEventsReceiver::OnCrawlStep() { OnStep(); }

void SoundEventsReceiver::Reflect(Engine::TypeBuilder<SoundEventsReceiver>& t) {
  t.Field("playSound", &SoundEventsReceiver::playSound)
      .Field("stepSound", &SoundEventsReceiver::stepSound).Names(Engine::NameKind::SoundGroup)
      .Field("playIn3D", &SoundEventsReceiver::playIn3D);
}

BRASK_REGISTER_COMPONENT(SoundEventsReceiver);

namespace {
// Initialising this constant is what runs the registrations, with no call from elsewhere; its
// value carries no information.
const bool registered = [] {
  Engine::AnimationEvents::Register<SoundEventsReceiver>("PlaySound", &SoundEventsReceiver::PlaySound);
  Engine::AnimationEvents::Register<SoundEventsReceiver>("OnStep", &SoundEventsReceiver::OnStep);
  Engine::AnimationEvents::Register<SoundEventsReceiver>("OnCrawlStep", &SoundEventsReceiver::OnCrawlStep);
  // This handler and the next have empty bodies; registering them gives those events a receiver.
  Engine::AnimationEvents::Register<SoundEventsReceiver>("PrimaryRestState", &SoundEventsReceiver::PrimaryRestState);
  Engine::AnimationEvents::Register<SoundEventsReceiver>("SliderIn", &SoundEventsReceiver::SliderIn);
  return true;
}();
}  // namespace

}  // namespace Orvalis::Game::Audio
