#pragma once
// Where an item revealed in the world comes from: a gameplay copy of a catalogued item from the
// items service, or a fixed scene object. The world's spawners ask the source on their own object.
#include "platform/core/Component.h"

namespace Engine {
class GameObject;
}

namespace Orvalis::Game::Interaction {

class IAppearItemSource {
 public:
  virtual ~IAppearItemSource() = default;
  // The scene object of the item to reveal; null when the source has none.
  virtual Engine::GameObject* GetItem() = 0;
};

// The sources as components, for fields that name one.
class AppearItemSource : public Engine::Component, public IAppearItemSource {};

}  // namespace Orvalis::Game::Interaction
