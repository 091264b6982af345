#pragma once
// Curing: a curable enemy is taken out of the game and replaced, after a short squash of its
// scale, by a character made from an object template; only its first cure acts. A curing trigger
// cures every curable enemy that enters it.
#include <memory>
#include <string>

#include "ai/damage/IEnemyCurable.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"

namespace Engine {
class Collider;
class ObjectTemplate;
class Resolver;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Audio {
class IAudioProvider;
}
namespace Orvalis::Utils {
class IOrvalisFactory;
}

namespace Orvalis::Game::IA {

class EnemyCurableReplace final : public Engine::Component, public IEnemyCurable {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyCurableReplace>& t);
  // Starts the cure; the caller goes on at once.
  void Cure() override;
  bool CanCure() const { return canCure; }
  void Inject(Engine::Resolver& resolver) override;
  void Inject(Utils::IOrvalisFactory* factory, Audio::IAudioProvider* audio);
  void SetPrefabToReplace(std::shared_ptr<Engine::ObjectTemplate> prefab) { prefabToReplace = std::move(prefab); }

 private:
  Engine::Task<> DoCure();

  std::shared_ptr<Engine::ObjectTemplate> prefabToReplace;
  Utils::IOrvalisFactory* factory = nullptr;       // injected
  bool canCure = true;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  std::string cureAudioName;
};

class CureEnemyOnTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<CureEnemyOnTriggerEnter>&) {}

 protected:
  void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Orvalis::Game::IA
