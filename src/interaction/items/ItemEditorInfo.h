#pragma once
// Marks of the items' authoring tool. A preview copy it placed (ItemEditorInfo) destroys its own
// object as soon as it is created in play, so no preview survives into a game; a holder mark
// (ItemSpawnHolderInfo) does nothing in play.
#include <string>

#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Items::Spawn {

class ItemEditorInfo final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ItemEditorInfo>& t);

 protected:
  void Awake() override;

 private:
  std::string locationName;
  std::string itemName;
  bool parentToNearHolder = false;
  bool restoreParent = false;
};

class ItemSpawnHolderInfo final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ItemSpawnHolderInfo>&) {}
};

}  // namespace Orvalis::Game::Items::Spawn
