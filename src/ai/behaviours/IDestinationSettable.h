#pragma once
// A character that can be sent on to a place: it walks there whenever it next looks for a
// destination.
namespace Engine {
class Transform;
}

namespace Orvalis::Game::IA {

class IDestinationSettable {
 public:
  virtual ~IDestinationSettable() = default;
  virtual void SetNextDestination(Engine::Transform* destination) = 0;
};

}  // namespace Orvalis::Game::IA
