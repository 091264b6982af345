#pragma once
// Opens its navigation link to areaValue; with desactivateIfActivated, a link already at areaValue
// goes to the not-walkable area 1 instead, so uses alternate.

#include <cstdint>

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class OffMeshLink;
}

namespace Orvalis::Game::Interaction {

class ActivateNavMeshLinkOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ActivateNavMeshLinkOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::OffMeshLink> navmeshLink;  // authored
  bool desactivateIfActivated = true;  // authored
  std::int32_t areaValue = 0;  // authored
};

}  // namespace Orvalis::Game::Interaction
