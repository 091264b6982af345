/*
 * Answers cutscene and hints requests with tasks that are already complete, so awaiting callers go
 * straight on.
 */
#include "app/demo/DemoGameServices.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace brask::demo {

Engine::Task<> DemoCutsceneManager::PlayCutscene(std::string name, float, bool, bool, Engine::CancellationToken) {
  Engine::Debug::Log(fmt::format("Cutscene '{}': the demo has none; it is over at once", name));
  // Moved only after the log line has used the name; LastCutscenePlayedName reports it from here
  // on.
  lastPlayed = std::move(name);
  return Engine::Task<>::CompletedTask();
}

Engine::Task<> DemoHintsService::OpenHintsView(Engine::CancellationToken) {
  Engine::Debug::Log("Hints: the demo has no hints screen");
  return Engine::Task<>::CompletedTask();
}

BRASK_REGISTER_COMPONENT(DemoCutsceneManager);
BRASK_REGISTER_COMPONENT(DemoHintsService);

}  // namespace brask::demo
