#pragma once
// The two axes of a stick, of the movement keys or of the mouse, as the input controls hand them
// to the player's movement and camera.
namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Utils {

struct BidimensionalInput {
  float Horizontal = 0.0f;
  float Vertical = 0.0f;

  friend constexpr bool operator==(const BidimensionalInput&, const BidimensionalInput&) = default;

  // Level data: {"Horizontal": h, "Vertical": v}.
  static void Reflect(Engine::TypeBuilder<BidimensionalInput>& t);
};

}  // namespace Orvalis::Utils
