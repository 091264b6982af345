#pragma once
// Where an item revealed in the world comes from: a gameplay copy of a catalogued item from the
// items service, or a fixed scene object. The world's spawners ask the source on their own object.
#include "platform/async/CancellationToken.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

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

// The sources as components, for fields that name one. OnSpawnItem announces an item handed out,
// with the application token; a fixed scene source never raises it.
class AppearItemSource : public Engine::Component, public IAppearItemSource {
 public:
  Engine::Event<Engine::GameObject*, Engine::CancellationToken> OnSpawnItem;
};

}  // namespace Orvalis::Game::Interaction
