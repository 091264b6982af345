#pragma once
// The reactions' draws. A pick is uniform over the list; an empty list is written to the
// developer log as a warning naming the object and the field, and picks nothing. A chance passes
// when a value from 0 to 1 is below it; 1 or more always passes, 0 or less never does.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/math/Random.h"

namespace Orvalis::Game::IA {

void WarnEmptyList(const Engine::Component& owner, std::string_view field);

template <class T>
const T* PickRandom(const Engine::Component& owner, const std::vector<T>& list, std::string_view field) {
  if (list.empty()) {
    WarnEmptyList(owner, field);
    return nullptr;
  }
  return &list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

inline bool PassesChance(float probability) {
  if (probability >= 1.0f) return true;
  return Engine::Random::Value() < probability;
}

}  // namespace Orvalis::Game::IA
