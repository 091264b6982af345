#pragma once
// Gives filter the mesh newMesh each time its event is achieved, when target and filter are set.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
class GameObject;
class Mesh;
class MeshFilter;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class ReplaceMeshInObjectOnAchieveCheckableEvent final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ReplaceMeshInObjectOnAchieveCheckableEvent>& t);
  void Inject(Engine::Resolver& r) override;

 protected:
  void Start() override;

 private:
  void React();
  std::string eventToCheckName;  // authored
  Engine::Ref<Engine::GameObject> target;  // authored
  Engine::Ref<Engine::MeshFilter> filter;  // authored
  std::shared_ptr<Engine::Mesh> newMesh;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game::Interaction
