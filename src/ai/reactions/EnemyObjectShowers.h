#pragma once
// An object an enemy carries or wears, in a basic and an evolved form. The provider knows the form
// to show (the basic one from start-up), the shower shows or hides it, the setter installs a new
// pair, which takes effect at the next reset or evolution. A chase start hides the form shown.
#include "ai/reactions/EnemyEventBases.h"
#include "ai/reactions/IEnemyObjectShowerSetter.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game::IA {

class EnemyObjectShowerProvider final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyObjectShowerProvider>& t);

  Engine::GameObject* CurrentObject() const { return currentObject.Get(); }
  void SetCurrentObject(Engine::GameObject* value) { currentObject = value; }
  void ResetObjectToShow() { currentObject = basicObject; }
  void EvolveObjectToShow() { currentObject = evolvedObject; }
  void ChangeSet(Engine::GameObject* newBasic, Engine::GameObject* newEvolved);

 protected:
  void Start() override { currentObject = basicObject; }

 private:
  Engine::Ref<Engine::GameObject> basicObject;
  Engine::Ref<Engine::GameObject> evolvedObject;
  Engine::Ref<Engine::GameObject> currentObject;
};

class EnemyObjectShower final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyObjectShower>& t);
  void SetProvider(EnemyObjectShowerProvider* value) { objectsProvider = value; }
  void ShowObject();
  void HideObject();

 private:
  Engine::Ref<EnemyObjectShowerProvider> objectsProvider;
};

class EnemyObjectShowerSetter final : public Engine::Component, public IEnemyObjectShowerSetter {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyObjectShowerSetter>& t);
  void SetObjectShower() override;

 private:
  Engine::Ref<EnemyObjectShowerProvider> enemyObjectShowerProvider;
  Engine::Ref<Engine::GameObject> newBasicObject;
  Engine::Ref<Engine::GameObject> newEvolvedObject;
};

class HideObjectOnFollowPlayer final : public OnFollowPlayer {
 public:
  static void Reflect(Engine::TypeBuilder<HideObjectOnFollowPlayer>& t);
  void SetShower(EnemyObjectShower* value) { enemyObjectShower = value; }
  void DoOnFollowPlayer() override;

 private:
  Engine::Ref<EnemyObjectShower> enemyObjectShower;
};

}  // namespace Orvalis::Game::IA
