#pragma once
// The animator of minions, which raise the alarm when they see the player. Its sight reaction
// plays its reaction clips in order (a clip whose condition names an animator boolean plays only
// while that boolean is set; the conditions count only when there is one per clip), stops early
// when the player or the minion dies, makes an Alarm noise where the minion stands (never in
// Ghost), plays again the custom clip it interrupted and walks or runs on. A cancelled token only
// cuts the waits short: the alarm, the walk and the end event still follow. Walking starts only
// while the minion has a life that is alive and is not Disabled.
#include <string>
#include <vector>

#include "ai/animation/EnemyAnimatorAbility.h"

namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Game::Audio {
class INoiseManager;
}

namespace Orvalis::Game::IA {

class MinionsAnimatorAbility final : public EnemyAnimatorAbility {
 public:
  static void Reflect(Engine::TypeBuilder<MinionsAnimatorAbility>& t);

  void StartWalking(bool run) override;
  void StartWalking() override;
  Engine::Task<> SeePlayerReaction(Engine::CancellationToken token) override;

  // Called by the minion's animation events.
  void AnimationHitPlayerSound();
  void FallSound();

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Audio::INoiseManager* noise, Data::ISettings* gameSettings) {
    noiseManager = noise;
    settings = gameSettings;
  }
  void SetReaction(Clips clips, std::vector<std::string> conditions, bool run) {
    seePlayerReactionClips = std::move(clips);
    clipConditions = std::move(conditions);
    runWhenSeePlayer = run;
  }
  void SetHitPlayerSoundName(std::string name) { hitPlayerSoundName = std::move(name); }

 private:
  bool MinionAlive() const;
  bool ClipPlays(size_t index) const;
  Engine::Task<> PlayClip(const std::shared_ptr<Engine::AnimationClip>& clip, Engine::CancellationToken token);

  Clips seePlayerReactionClips;
  std::vector<std::string> clipConditions;
  bool runWhenSeePlayer = true;
  std::string hitPlayerSoundName;
  Audio::INoiseManager* noiseManager = nullptr;  // injected
  Data::ISettings* settings = nullptr;           // injected
};

}  // namespace Orvalis::Game::IA
