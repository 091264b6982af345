#pragma once
// Electricity on an enemy: a deadly hit for the shock's time, and back. Electrocutable lays the
// enemy down as a ragdoll through an animator parameter and stops its catcher;
// ElectrocutableDisableTemp plays a dead and a recovery clip drawn at random (the recovery index
// goes to the float parameter randomVar). A second shock while one runs does nothing. Neither
// raises OnElectrocuted.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/IElectrocutable.h"

namespace Engine {
class AnimationClip;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game::IA {

class EnemyHitter;

class Electrocutable final : public Engine::Component, public Environment::IElectrocutable {
 public:
  static void Reflect(Engine::TypeBuilder<Electrocutable>& t);
  bool Electrocuted() const override { return electrocuted; }
  Engine::Task<> Electrocute() override { return Electrocute(diedTime); }
  Engine::Task<> Electrocute(float time) override;
  void Set(EnemyHitter* hitter, std::string parameter, float died) {
    enemyHitter = hitter;
    animatorParameterToActive = std::move(parameter);
    diedTime = died;
  }

 private:
  std::string animatorParameterToActive;
  float diedTime = 0.0f;
  Engine::Ref<EnemyHitter> enemyHitter;
  bool electrocuted = false;
};

class ElectrocutableDisableTemp final : public Engine::Component, public Environment::IElectrocutable {
 public:
  static void Reflect(Engine::TypeBuilder<ElectrocutableDisableTemp>& t);
  bool Electrocuted() const override { return electrocuted; }
  Engine::Task<> Electrocute() override { return Electrocute(disableTime); }
  Engine::Task<> Electrocute(float time) override;
  void Set(EnemyHitter* hitter, std::vector<std::shared_ptr<Engine::AnimationClip>> dead,
           std::vector<std::shared_ptr<Engine::AnimationClip>> recover, std::string random) {
    enemyHitter = hitter;
    clipsDead = std::move(dead);
    clipsRecover = std::move(recover);
    randomVar = std::move(random);
  }

 private:
  std::vector<std::shared_ptr<Engine::AnimationClip>> clipsDead;
  std::vector<std::shared_ptr<Engine::AnimationClip>> clipsRecover;
  float disableTime = 60.0f;
  std::string randomVar;
  Engine::Ref<EnemyHitter> enemyHitter;
  bool electrocuted = false;
};

}  // namespace Orvalis::Game::IA
