#pragma once
// The level's list of enemy objects, as its enemies starter holds it: the level reactions that
// watch every enemy read it once at their start-up. Entries whose object is gone read as null.
#include <vector>

namespace Engine {
class GameObject;
}

namespace Orvalis::Game {

class IEnemiesList {
 public:
  virtual ~IEnemiesList() = default;
  virtual std::vector<Engine::GameObject*> Enemies() const = 0;
};

}  // namespace Orvalis::Game
