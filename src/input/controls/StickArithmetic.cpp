/*
 * Computes a stick's knob position and input from a pointer position. The offset is limited in
 * world units, the knob is moved, and the input is then read back from its local position, so the
 * knob must be placed first.
 */
#include "input/controls/StickArithmetic.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace Orvalis::Game::Input {

Utils::BidimensionalInput StickArithmetic::Place(glm::vec2 pointer, Engine::Transform& knob, Engine::Transform& base,
                                                 const Engine::Transform* canvasParent, float divisor) {
  const glm::vec3 basePosition = base.Position();
  // Truncation goes toward zero: 3.7 becomes 3 and -3.7 becomes -3.
  const float offsetX = std::trunc(pointer.x - basePosition.x);
  const float offsetY = std::trunc(pointer.y - basePosition.y);
  const float scale = canvasParent ? canvasParent->LocalScale().x : 1.0f;
  const float radius = scale * 100.0f;
  const float length = std::sqrt(offsetX * offsetX + offsetY * offsetY);
  glm::vec2 offset(offsetX, offsetY);
  // Both axes shrink by the same factor, which keeps the direction: at scale 2 the radius is 200,
  // and (300, 400) of length 500 becomes (120, 160).
  if (length > radius) offset = glm::vec2(offsetX * radius / length, offsetY * radius / length);
  knob.SetPosition(glm::vec3(basePosition.x + offset.x, basePosition.y + offset.y, basePosition.z));
  const glm::vec3 local = knob.LocalPosition();
  if (divisor == 0.0f) return {};
  return {local.x / divisor, local.y / divisor};
}

}  // namespace Orvalis::Game::Input
