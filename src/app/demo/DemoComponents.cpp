/*
 * Links the restarter's start-of-level event to the tutorial. Inject fetches the services, Start
 * subscribes, and each event may launch Play, a coroutine nobody waits for.
 */
#include "app/demo/DemoComponents.h"

#include "core/data/ISettings.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/services/IGameRestarter.h"
#include "hints/tutorial/Tutorial.h"
#include "platform/di/Resolver.h"
#include "platform/core/Debug.h"
#include "platform/reflection/TypeRegistry.h"

namespace brask::demo {
using Engine::Debug;

// Must run before Start, which uses these pointers without checking them.
void PlayTutorialOnStartLevel::Inject(Engine::Resolver& resolver) {
  settings = &resolver.Resolve<Orvalis::Data::ISettings>();
  gameRestarter = &resolver.Resolve<Orvalis::Game::IGameRestarter>();
  tokens = &resolver.Resolve<Orvalis::Utils::ICancellationTokenProvider>();
}

void PlayTutorialOnStartLevel::Start() {
  onStartLevel = gameRestarter->OnStartLevel.Add([this] {
    // The setting is read at each event, so a change counts from the next level start. Without a
    // tutorial assigned, nothing plays.
    if (settings->Tutorial() && tutorial) Play().Forget();
  });
}

Engine::Task<> PlayTutorialOnStartLevel::Play() {
  Debug::Log("Tutorial: begins");
  Engine::Task<bool> run = tutorial->PlayGameSequence(tokens->GetToken());
  const bool completed = co_await run;
  Debug::Log(completed ? "Tutorial: completed" : "Tutorial: cancelled");
}

void Reflect(Engine::TypeBuilder<PlayTutorialOnStartLevel>& t) { t.Field("tutorial", &PlayTutorialOnStartLevel::tutorial); }

BRASK_REGISTER_COMPONENT(PlayTutorialOnStartLevel);

}  // namespace brask::demo
