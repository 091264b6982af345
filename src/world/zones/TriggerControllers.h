#pragma once
// The controllers of a trigger zone and the bases of their consequences. A controller runs the
// consequences on its own object, in component order, whose conditions hold at the call.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/zones/ITriggerEnterConsecuence.h"
#include "world/zones/ITriggerEnterEvent.h"
#include "world/zones/ITriggerExitConsecuence.h"
#include "world/zones/ITriggerExitEvent.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Views {
class ShowViewCondition;
}

namespace Orvalis::Game::Environment {

class OnTriggerEnterController final : public Engine::Component, public ITriggerEnterEvent {
 public:
  static void Reflect(Engine::TypeBuilder<OnTriggerEnterController>& t);
  Engine::Task<> DoEnter(Engine::CancellationToken token) override;
  Engine::Task<> DoCancel(Engine::CancellationToken token) override;
  bool CanTriggerEnter() const override;

 private:
  std::vector<Engine::Ref<Views::ShowViewCondition>> conditions;  // authored
};

class OnTriggerExitController final : public Engine::Component, public ITriggerExitEvent {
 public:
  static void Reflect(Engine::TypeBuilder<OnTriggerExitController>& t);
  Engine::Task<> DoExit(Engine::CancellationToken token) override;
  // Cancels the exit consequences whose conditions hold; the zone never calls it.
  Engine::Task<> DoCancel(Engine::CancellationToken token);
  bool CanTriggerExit() const override;

 private:
  std::vector<Engine::Ref<Views::ShowViewCondition>> conditions;  // authored
};

class TriggerEnterConsecuence : public Engine::Component, public ITriggerEnterConsecuence {
 public:
  static void Reflect(Engine::TypeBuilder<TriggerEnterConsecuence>& t);
  bool CanDoConsecuence() const override;

 private:
  std::vector<Engine::Ref<Views::ShowViewCondition>> conditions;  // authored
};

class TriggerExitConsecuence : public Engine::Component, public ITriggerExitConsecuence {
 public:
  static void Reflect(Engine::TypeBuilder<TriggerExitConsecuence>& t);
  bool CanDoConsecuence() const override;

 private:
  std::vector<Engine::Ref<Views::ShowViewCondition>> conditions;  // authored
};

}  // namespace Orvalis::Game::Environment
