/*
 * The counted flag lets a listener add to hearing at most once, so repeated enables, or
 * destruction while enabled, leave the shared counts balanced.
 */
#include "platform/audio/AudioListener.h"

#include "platform/reflection/Reflection.h"

namespace Engine {

AudioListener::AudioListener() { ++listeners; }

AudioListener::~AudioListener() {
  --listeners;
  if (counted) --hearing;
}

void AudioListener::OnEnable() {
  if (counted) return;
  counted = true;
  ++hearing;
}

void AudioListener::OnDisable() {
  if (!counted) return;
  counted = false;
  --hearing;
}

BRASK_REGISTER_COMPONENT(AudioListener);

}  // namespace Engine
