#pragma once
// Behaviours of non-hostile characters. The walker goes from destination to destination (each
// arrival announces the next destination it was given, which is kept); the resting one stands in
// its rest pose. The sight of the player frightens both: the walker closes its eyes and plays its
// sight reaction, the resting one closes its eyes, plays its scare clips and raises an alarm
// noise at its own position, which brings the enemies. Eyes open again at the next begin (or, for
// the walker, at the next destination announced).
#include <memory>
#include <vector>

#include "ai/behaviours/EnemyBehaviour.h"
#include "ai/behaviours/IDestinationSettable.h"
#include "ai/behaviours/IEnemyStateBehaviours.h"
#include "ai/behaviours/IScary.h"
#include "platform/core/Ref.h"

namespace Engine {
class AnimationClip;
}
namespace Orvalis::Game::Audio {
class INoiseManager;
}

namespace Orvalis::Game::IA {

class NPCGoToCheckLocationBehaviour final : public EnemyBehaviour,
                                            public IEnemyGoToCheckLocationBehaviour,
                                            public IDestinationSettable,
                                            public IScary {
 public:
  static void Reflect(Engine::TypeBuilder<NPCGoToCheckLocationBehaviour>&) {}
  NPCGoToCheckLocationBehaviour() { myState = State::GoToCheckLocation; }

  Engine::Task<> BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) override;
  Engine::Task<State> DoOnTargetReached(Engine::CancellationToken token) override;
  Engine::Task<State> DoOnSeePlayer(Engine::CancellationToken token) override;
  void SetNextDestination(Engine::Transform* destination) override { nextDestination = destination; }
  Engine::Task<> GetScared(Engine::CancellationToken token) override;
  bool GettingScared() const { return gettingScared; }

 private:
  Engine::Ref<Engine::Transform> nextDestination;
  bool gettingScared = false;
};

class NPCRestBehaviour final : public EnemyBehaviour, public IEnemyRestBehaviour {
 public:
  static void Reflect(Engine::TypeBuilder<NPCRestBehaviour>& t);
  NPCRestBehaviour() { myState = State::Rest; }

  Engine::Task<> BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) override;
  Engine::Task<State> DoOnSeePlayer(Engine::CancellationToken token) override;

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Audio::INoiseManager* noise) { noiseManager = noise; }
  void SetScareRestingClips(std::vector<std::shared_ptr<Engine::AnimationClip>> clips) {
    scareRestingClips = std::move(clips);
  }

 private:
  std::vector<std::shared_ptr<Engine::AnimationClip>> scareRestingClips;
  Audio::INoiseManager* noiseManager = nullptr;  // injected
};

}  // namespace Orvalis::Game::IA
