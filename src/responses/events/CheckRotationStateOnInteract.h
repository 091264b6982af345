#pragma once
// A part with four positions (0 right): it starts at 0, 1 or 2, and each use steps it on, achieving
// its event on reaching 0 and failing an achieved event on leaving it. It turns no object.

#include <cstdint>
#include <string>

#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class CheckRotationStateOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<CheckRotationStateOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 protected:
  void Start() override;

 private:
  std::string eventToAchieveOnCorrect;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  std::int32_t currentID = 1;  // own
  std::int32_t correctID = 0;  // own
};

}  // namespace Orvalis::Game::Interaction
