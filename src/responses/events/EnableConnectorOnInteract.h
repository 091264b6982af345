#pragma once
// Enables its zone connector when its object is used; an enabled connector stays enabled
// (disactiveIfActived is kept for level data and not read).

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::IA {
class IZoneConnector;
}

namespace Orvalis::Game::Interaction {

class EnableConnectorOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<EnableConnectorOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<IA::IZoneConnector> connector;  // authored
  bool disactiveIfActived = true;  // authored
};

}  // namespace Orvalis::Game::Interaction
