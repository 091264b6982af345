#pragma once
// One step the solve-it aid can perform for the player, named by the item or puzzle asset it
// solves. The radars follow the same elements through their position.
#include <string>

#include <glm/glm.hpp>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game::Interaction {
class IGrabbable;
}

namespace Orvalis::Data::Progression::Cheat {

class ICheatElement {
 public:
  virtual ~ICheatElement() = default;
  // The asset's name, compared exactly by the lookup.
  virtual std::string Name() const = 0;
  // A localization key.
  virtual const std::string& TextToDisplay() const = 0;
  // Read every frame by a running radar; may place an item (see the item kinds).
  virtual glm::vec3 ElementPosition() = 0;
  virtual Engine::Task<> DoCheat(Engine::CancellationToken token) = 0;
};

class ICheatItem : public virtual ICheatElement {
 public:
  // The item to hand over, or null.
  virtual Game::Interaction::IGrabbable* GrabbableItem() = 0;
};

// Chooses which of several elements stands for one name (one locker among several, say).
class ICheatElementSelector {
 public:
  virtual ~ICheatElementSelector() = default;
  virtual ICheatElement* CheatElementSelected() const = 0;
};

class ICheatItemPositionProvider {
 public:
  virtual ~ICheatItemPositionProvider() = default;
  virtual glm::vec3 GetItemPosition(Game::Interaction::IGrabbable* item) = 0;
};

// A consequence of a solve-it step, on the element's own object; run before the element's work.
class IOnCheat {
 public:
  virtual ~IOnCheat() = default;
  virtual Engine::Task<> DoOnCheat(Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Data::Progression::Cheat
