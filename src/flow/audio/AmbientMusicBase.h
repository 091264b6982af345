#pragma once
// The ambient music loop of a life: a silent wait of musicRateMin to musicRateMax − 1 seconds of
// game time, then a random piece of ambientMusicNames for minMusicDuration to maxMusicDuration − 1
// seconds, faded out over fadeTime; again and again. A chase switches to the chase music and
// ends the loop; its end fades the music out and, while a life is played, starts a new loop. The
// player's death and the end of the game stop the loop and leave the music as it is.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game {
class IEnemiesStarter;
class IGameRestarter;
}  // namespace Orvalis::Game
namespace Orvalis::Game::Player {
class IPlayerChaseDetector;
}

namespace Orvalis::Game::Audio {

class IMusicController;

class AmbientMusicBase : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<AmbientMusicBase>& t);
  void Inject(Engine::Resolver& resolver) override;

  bool Playing() const { return playing; }
  bool GameIsPlaying() const { return gameIsPlaying; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  virtual void OnEndGameEventReceived() = 0;
  virtual void OnDeadEventReceived() = 0;

  void OnStartGame();
  void OnStop();

 private:
  // A stop signal also cancels the waits it ends.
  struct StopSignal {
    Engine::TaskCompletionSource<bool> completion;
    Engine::CancellationTokenSource waits;
    bool Completed() const { return completion.Task().IsCompleted(); }
    void Complete() {
      if (completion.TrySetResult(false)) waits.Cancel();
    }
  };

  void StartLoop();
  Engine::Task<> AmbientLoop(unsigned generation);
  Engine::Task<> WaitOrStop(int seconds, std::shared_ptr<StopSignal> signal);
  void OnStartChase();
  void OnEndChase();
  void OnPlayerIsDead();
  void OnEndGame();

  // Authored fields, in seconds.
  std::int32_t musicRateMin = 40;
  std::int32_t minMusicDuration = 20;
  std::int32_t maxMusicDuration = 30;
  std::int32_t musicRateMax = 80;
  float fadeTime = 2.0f;

  // Injected.
  Utils::ITimeAdapter* timeAdapter = nullptr;
  IGameRestarter* gameRestarter = nullptr;
  Player::IPlayerChaseDetector* chaseAudioBehaviour = nullptr;
  IMusicController* musicController = nullptr;

  IEnemiesStarter* enemiesStarter = nullptr;  // found by type when created

  // Authored: each a playlist named after the song that identifies it.
  std::vector<std::string> ambientMusicNames;
  std::string chaseMusicName;

  bool playing = false;
  bool gameIsPlaying = false;
  std::shared_ptr<StopSignal> tcs;
  // A loop that a newer one has replaced ends at its next wake without touching the music.
  unsigned loopGeneration = 0;

  Engine::Subscription onEndGame, onStartChase, onEndChase, onPlayerIsDead;
};

}  // namespace Orvalis::Game::Audio
