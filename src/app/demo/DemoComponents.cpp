#include "app/demo/DemoComponents.h"

#include <fmt/format.h>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflection/TypeRegistry.h"

namespace brask::demo {
using Engine::Debug;
using Engine::Time;

void Announcer::Start() {
  nextTime = Time::GameTime();
  if (intervalSeconds <= 0.0f) {
    Debug::LogWarning(fmt::format("{}: 'intervalSeconds' must be positive; using 1", Name()));
    intervalSeconds = 1.0f;
  }
}

void Announcer::Update() {
  if (said >= repeat || Time::GameTime() + 1e-6 < nextTime) return;
  ++said;
  Debug::Log(fmt::format("{} says \"{}\" ({} of {})", transform().Path(), message, said, repeat));
  nextTime += intervalSeconds;
}

void Spinner::Update() {
  const float step = degreesPerSecond * Time::DeltaTime();
  transform().Rotate({0.0f, step, 0.0f});
  turned += step;
  if (turned >= 360.0f) {
    turned -= 360.0f;
    ++turns;
    Debug::Log(fmt::format("{} finished turn {}", transform().Path(), turns));
  }
}

void QuitAfter::Start() { deadline = Time::GameTime() + seconds; }

void QuitAfter::Update() {
  if (Time::GameTime() + 1e-6 < deadline) return;
  Debug::Log(fmt::format("{} quits the application after {} s", Name(), seconds));
  Engine::Application::Quit();
  SetEnabled(false);
}

void Reflect(Engine::TypeBuilder<Announcer>& t) {
  t.Field("message", &Announcer::message).Field("intervalSeconds", &Announcer::intervalSeconds).Field("repeat", &Announcer::repeat);
}
void Reflect(Engine::TypeBuilder<Spinner>& t) { t.Field("degreesPerSecond", &Spinner::degreesPerSecond); }
void Reflect(Engine::TypeBuilder<QuitAfter>& t) { t.Field("seconds", &QuitAfter::seconds); }

BRASK_REGISTER_COMPONENT(Announcer);
BRASK_REGISTER_COMPONENT(Spinner);
BRASK_REGISTER_COMPONENT(QuitAfter);

}  // namespace brask::demo
