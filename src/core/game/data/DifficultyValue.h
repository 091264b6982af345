#pragma once
// One entry of a per-difficulty list: the value used while the game is played in that mode.
#include "core/data/DifficultyMode.h"
#include "platform/reflection/TypeBuilder.h"

namespace Orvalis::Game::Data {

template <class T>
struct DifficultyValue {
  ::Orvalis::Data::DifficultyMode DifficultyMode = ::Orvalis::Data::DifficultyMode::Ghost;
  T Value{};

  static void Reflect(Engine::TypeBuilder<DifficultyValue>& t) {
    t.Field("DifficultyMode", &DifficultyValue::DifficultyMode).Field("Value", &DifficultyValue::Value);
  }
};

}  // namespace Orvalis::Game::Data
