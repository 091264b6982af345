#pragma once
// A named location of the level (a room, a corridor) where items are placed; the hints screen
// shows its icon in an element's locations section.
#include <string>

namespace Orvalis::Scriptables::Spawn {

class ISpawnLocationData {
 public:
  virtual ~ISpawnLocationData() = default;
  // The name of the location's sprite.
  virtual const std::string& Icon() const = 0;
  virtual const std::string& LocationName() const = 0;
};

}  // namespace Orvalis::Scriptables::Spawn
