#pragma once
// The InDrugs state: the enemy stands still and blind playing its drugged clips (each held for
// secondsInDrugs) and its voice, for secondsInDrugs of game time, then raises OnEndBehaviour. The
// end of the game, the player being caught or dying by accident end it at once without
// OnEndBehaviour, as finishing the behaviour does; the voice stops however it ends. The eyes stay
// closed: the next behaviour's begin decides.
#include <memory>
#include <string>
#include <vector>

#include "ai/behaviours/EnemyBehaviour.h"
#include "ai/behaviours/IEnemyStateBehaviours.h"
#include "platform/async/TaskCompletionSource.h"

namespace Engine {
class AnimationClip;
}
namespace Orvalis::Game {
class IGameRestarter;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::IA {

class EnemyInDrugsBehaviour final : public EnemyBehaviour, public IEnemyInDrugsBehaviour {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyInDrugsBehaviour>& t);
  EnemyInDrugsBehaviour() { myState = State::InDrugs; }

  // Completes when the drugged state ends.
  Engine::Task<> BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) override;
  void SetBehaviourFinished() override;
  bool InDrugs() const { return inDrugs; }

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Player::IPlayer* p, Utils::ITimeAdapter* time, IGameRestarter* restarter, Audio::IAudioProvider* audio);
  void Set(float seconds, std::string voice, std::vector<std::shared_ptr<Engine::AnimationClip>> clips) {
    secondsInDrugs = seconds;
    inDrugsVoice = std::move(voice);
    inDrugsClips = std::move(clips);
  }

 private:
  Engine::Task<> CountDown(Engine::TaskCompletionSource<bool> source, Engine::CancellationToken token);
  void Interrupt();

  float secondsInDrugs = 6.0f;
  std::string inDrugsVoice;
  std::vector<std::shared_ptr<Engine::AnimationClip>> inDrugsClips;
  Engine::TaskCompletionSource<bool> tcs;
  bool inDrugs = false;

  Player::IPlayer* player = nullptr;                // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;       // injected
  IGameRestarter* gameRestarter = nullptr;          // injected
  Audio::IAudioProvider* audioService = nullptr;    // injected
};

}  // namespace Orvalis::Game::IA
