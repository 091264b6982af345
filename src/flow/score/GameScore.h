#pragma once
// A puzzle's score, referenced directly by the components of its level. Amounts may be negative;
// every change, a reset to 0 included, raises OnUpdateScore with the new total. Nothing persists it.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game {

class GameScore final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<GameScore>& t);

  Engine::Event<std::int32_t> OnUpdateScore;

  std::int32_t Score() const { return score; }
  void AddScore(std::int32_t amount);
  void ResetScore();

 private:
  std::int32_t score = 0;
};

}  // namespace Orvalis::Game
