/*
 * Feeds one shuffled list to both the terminal and the markers, so what the player reads and what
 * the terminal is given come from the same draw. Awake looks the terminal up first because
 * GeneratePassword reads that pointer.
 */
#include "world/puzzles/codes/PuzzleRandomizer.h"

#include <cstdint>

#include <fmt/format.h>

#include "core/utils/extensions/ListExtensions.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"
#include "world/puzzles/IPassword.h"

namespace Orvalis::Game::Puzzles {

void PuzzleRandomizer::Awake() {
  passwordTerminal = gameObject().GetComponent<IPassword>();
  GeneratePassword();
}

void PuzzleRandomizer::GeneratePassword() {
  std::vector<std::int32_t> order;
  for (std::size_t k = 1; k <= keys.size(); ++k) order.push_back(static_cast<std::int32_t>(k));
  Utils::Extensions::ListExtensions::Shuffle(order);
  if (passwordTerminal)
    passwordTerminal->SetPassword(order);
  else
    Engine::Debug::LogWarning(fmt::format("{}: no order-code terminal on the object; the order only lays out the markers",
                                          Name()));
  if (keysTransforms.size() < order.size())
    Engine::Debug::LogWarning(fmt::format("{}: {} markers for {} places; the markers left over stay where they are", Name(),
                                          keys.size(), keysTransforms.size()));
  // Bounded by both lists, so surplus places stay empty and surplus markers are not touched.
  for (std::size_t i = 0; i < order.size() && i < keysTransforms.size(); ++i) {
    Engine::Transform* place = keysTransforms[i].Get();
    // The order counts from 1 and `keys` from 0: with order {3, 1, 2}, place 0 gets keys[2], place
    // 1 keys[0] and place 2 keys[1].
    Engine::Transform* marker = keys[static_cast<std::size_t>(order[i] - 1)].Get();
    // An unset reference skips this pair only.
    if (!place || !marker) continue;
    marker->SetParent(place, true);
    marker->SetLocalPosition(glm::vec3(0.0f));
    // The identity rotation, w first, so the marker takes the orientation of its place.
    marker->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

void PuzzleRandomizer::Reflect(Engine::TypeBuilder<PuzzleRandomizer>& t) {
  t.Field("keysTransforms", &PuzzleRandomizer::keysTransforms).Field("keys", &PuzzleRandomizer::keys);
}

BRASK_REGISTER_COMPONENT(PuzzleRandomizer);

}  // namespace Orvalis::Game::Puzzles
