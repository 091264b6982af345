#pragma once
// While the first object is active and the second is not, a use switches the first off and the second
// on and plays soundOnInteract at its own position; later uses do nothing until Restore puts both
// back.

#include <string>

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"
#include "world/puzzles/IRestorer.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
class GameObject;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::Interaction {

class SwitchBetweenObjectsOnInteract final : public OnInteract, public Puzzles::IRestorer {
 public:
  static void Reflect(Engine::TypeBuilder<SwitchBetweenObjectsOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;
  void Restore() override;

 private:
  Engine::Ref<Engine::GameObject> objectActiveOnBegin;  // authored
  Engine::Ref<Engine::GameObject> objectUnactiveOnBegin;  // authored
  std::string soundOnInteract;  // authored
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
