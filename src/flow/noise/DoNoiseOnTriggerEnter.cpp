/*
 * Turns any collider's entry into a noise through MakeNoiseAtObject, with a once-only flag that
 * can be authored, read and written from outside.
 */
#include "flow/noise/DoNoiseOnTriggerEnter.h"

#include "core/services/INoiseManager.h"
#include "flow/noise/NoiseAtObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Audio {

void DoNoiseOnTriggerEnter::Inject(Engine::Resolver& resolver) { noiseManager = &resolver.Resolve<INoiseManager>(); }

void DoNoiseOnTriggerEnter::OnTriggerEnter(Engine::Collider&) {
  // Tested without regard to doOnce: a flag authored or set to true blocks the noise even when
  // doOnce is false. SetDone(false) opens it again.
  if (done) return;
  if (doOnce) done = true;
  // An authored object that has been destroyed makes no noise; only an unset one falls back.
  MakeNoiseAtObject(*noiseManager, objectThatDoesNoise.WasSet() ? objectThatDoesNoise.Get() : &gameObject(),
                    noiseIntensity);
}

void DoNoiseOnTriggerEnter::Reflect(Engine::TypeBuilder<DoNoiseOnTriggerEnter>& t) {
  t.Field("noiseIntensity", &DoNoiseOnTriggerEnter::noiseIntensity)
      .Field("objectThatDoesNoise", &DoNoiseOnTriggerEnter::objectThatDoesNoise)
      .Field("doOnce", &DoNoiseOnTriggerEnter::doOnce)
      .Field("done", &DoNoiseOnTriggerEnter::done);
}

BRASK_REGISTER_COMPONENT(DoNoiseOnTriggerEnter);

}  // namespace Orvalis::Game::Audio
