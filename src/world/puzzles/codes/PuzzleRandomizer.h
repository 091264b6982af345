#pragma once
// Draws the order of the terminal on its object once, when it is created (so once per game), and
// lays out the numbered markers so the player can read it: place i gets marker number order[i]
// (`keys` at order[i] - 1), re-parented there with zero local position and rotation. The order is
// 1..n shuffled, n being the number of `keys`; a terminal of another size ignores it, the markers
// are laid out all the same.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game::Puzzles {

class IPassword;

class PuzzleRandomizer final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PuzzleRandomizer>& t);

  void GeneratePassword();
  IPassword* PasswordTerminal() const { return passwordTerminal; }

 protected:
  void Awake() override;

 private:
  // Authored fields.
  std::vector<Engine::Ref<Engine::Transform>> keysTransforms;
  std::vector<Engine::Ref<Engine::Transform>> keys;

  IPassword* passwordTerminal = nullptr;
};

}  // namespace Orvalis::Game::Puzzles
