/*
 * Plays a placeholder game: it loads the settings, waits and reports success. The loader and the
 * duration are reflected fields, so they can be set from outside the class.
 */
#include "app/demo/DemoGameSequence.h"

#include "core/game/data/PellionGameSettingsLoader.h"
#include "platform/async/FrameScheduler.h"
#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"

namespace brask::demo {

Engine::Task<bool> DemoGameSequence::PlayGameSequence(Engine::CancellationToken token) {
  Engine::Debug::Log("The game sequence starts");
  // An unset loader costs only a warning; the sequence still runs its full time.
  if (auto* loader = settingsLoader.Get()) {
    loader->LoadSettings();
    Engine::Debug::Log("Settings loaded");
  } else {
    Engine::Debug::LogWarning("DemoGameSequence: 'settingsLoader' is not set; the settings stay as they are");
  }
  co_await Engine::DelaySpan(seconds, token);
  Engine::Debug::Log("The game sequence ends");
  // True is the only result this sequence returns.
  co_return true;
}

void DemoGameSequence::Reflect(Engine::TypeBuilder<DemoGameSequence>& t) {
  t.Base<OrvalisGame>().Field("settingsLoader", &DemoGameSequence::settingsLoader).Field("seconds", &DemoGameSequence::seconds);
}

BRASK_REGISTER_COMPONENT(DemoGameSequence);

}  // namespace brask::demo
