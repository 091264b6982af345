#pragma once
// Base of the reactions to a new life (day): DoOnNewLifeStarts runs on every OnNewLifeStarts of the
// progress service from the reaction's start until it is destroyed. The several-missions form
// raises none, so with it these reactions never run.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game {

class IGameProgressService;

class OnNewLifeStarts : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<OnNewLifeStarts>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;
  virtual void DoOnNewLifeStarts() = 0;

 private:
  IGameProgressService* gameProgressService = nullptr;  // injected
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game
