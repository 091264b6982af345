/*
 * Ties the base class's music loop to the progress service: each new life starts it, through a
 * subscription held here beside the base's own.
 */
#include "flow/audio/AmbientMusicBehaviour.h"

#include "flow/progress/IGameProgressService.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Audio {

void AmbientMusicBehaviour::Inject(Engine::Resolver& resolver) {
  AmbientMusicBase::Inject(resolver);
  gameProgress = &resolver.Resolve<IGameProgressService>();
}

void AmbientMusicBehaviour::Awake() {
  AmbientMusicBase::Awake();
  if (gameProgress) onNewLifeStarts = gameProgress->OnNewLifeStarts.Add([this] { OnStartGame(); });
}

void AmbientMusicBehaviour::OnDestroy() {
  AmbientMusicBase::OnDestroy();
  onNewLifeStarts.Reset();
}

// The base calls this before it stops the loop, so no later life can start the music again.
void AmbientMusicBehaviour::OnEndGameEventReceived() { onNewLifeStarts.Reset(); }

void AmbientMusicBehaviour::Reflect(Engine::TypeBuilder<AmbientMusicBehaviour>& t) { t.Base<AmbientMusicBase>(); }

BRASK_REGISTER_COMPONENT(AmbientMusicBehaviour);

}  // namespace Orvalis::Game::Audio
