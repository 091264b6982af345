#pragma once
// A bomb. Explode counts down `countDownToExplosion` seconds of game time, plus 1 after the end
// sound, with an alarm enemies hear made once at its start and an idle zone that holds enemies
// meanwhile; its interactable is off during the count. Then it fails `failEventsOnExplode`,
// shows its effect, kills the player closer than `explosionRange` (otherwise shakes the camera,
// strongly when the player can stand up) and hits every explosion-sensitive enemy part whose
// point 0.3 above its position is closer than `explosionRange`.
// GasBottle opens for 10 seconds of game time, whatever `countDownSeconds` says, then closes and
// fails `failEventsOnExplode`. Both can be set off again afterwards.
#include <string>
#include <vector>

#include "interaction/weapons/IExplodable.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
class INoiseManager;
}  // namespace Orvalis::Game::Audio
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Interaction {

class Explodable final : public Engine::Component, public IExplodable {
 public:
  static constexpr float EnemyPartRaise = 0.3f;
  static void Reflect(Engine::TypeBuilder<Explodable>& t);
  void Inject(Engine::Resolver& resolver) override;
  void Explode() override;
  void Recharge();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Engine::Task<> ExplodeSequence();
  void HideEffects();

  // Authored fields.
  Engine::Ref<Engine::GameObject> explosionEffect;
  std::string achieveEventOnRecharge;
  std::vector<std::string> failEventsOnExplode;
  float explosionRange = 1.7f;
  float countDownToExplosion = 10.0f;
  std::string enemiesTag;
  std::string explosionSoundName;
  std::string countDownSoundName;
  std::string countDownEndSoundName;
  Engine::Ref<Engine::Component> idleOnTriggerEnter;
  std::string triggerLayerName;

  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Audio::IAudioProvider* audioProvider = nullptr;                                // injected
  Audio::INoiseManager* noiseManager = nullptr;                                  // injected
  Player::IPlayer* player = nullptr;                                             // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;                                    // injected
};

class GasBottle final : public Engine::Component, public IExplodable {
 public:
  static constexpr int GasMilliseconds = 10000;
  static void Reflect(Engine::TypeBuilder<GasBottle>& t);
  void Inject(Engine::Resolver& resolver) override;
  void Explode() override;
  void Recharge();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Engine::Task<> ReleaseGas();

  // Authored fields.
  Engine::Ref<Engine::GameObject> gasEffect;
  Engine::Ref<Engine::GameObject> tapa;
  Engine::Ref<Engine::Component> cureEnemiesTrigger;
  float countDownSeconds = 15.0f;
  float beforeAndAfterSeconds = 3.0f;
  std::string triggerLayerName;
  std::vector<std::string> failEventsOnExplode;
  std::string gasSoundName;

  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Audio::IAudioProvider* audioProvider = nullptr;                                // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;                                    // injected
};

}  // namespace Orvalis::Game::Interaction
