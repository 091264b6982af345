#include "app/demo/DemoComponents.h"

#include <fmt/format.h>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/reflection/TypeRegistry.h"

namespace brask::demo {
using Engine::Debug;
using Engine::Time;

void QuitAfter::Start() { deadline = Time::GameTime() + seconds; }

void QuitAfter::Update() {
  if (Time::GameTime() + 1e-6 < deadline) return;
  Debug::Log(fmt::format("{} quits the application after {} s", Name(), seconds));
  Engine::Application::Quit();
  SetEnabled(false);
}

void Reflect(Engine::TypeBuilder<QuitAfter>& t) { t.Field("seconds", &QuitAfter::seconds); }

BRASK_REGISTER_COMPONENT(QuitAfter);

}  // namespace brask::demo
