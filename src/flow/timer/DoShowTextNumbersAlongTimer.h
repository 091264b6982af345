#pragma once
// Shows a run's remaining whole seconds (its length and the elapsed time each truncated before
// the subtraction), zero-padded, one character per label of `codeLabels`; a number wider than the
// labels shows its leading digits only. The labels are emptied when the run ends.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game {

class GameTimer;

class DoShowTextNumbersAlongTimer final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<DoShowTextNumbersAlongTimer>& t);

 protected:
  void Start() override;

 private:
  void ShowRemaining(float elapsed);

  Engine::Ref<GameTimer> gameTimer;              // authored
  std::vector<Engine::Ref<Engine::Text>> codeLabels;  // authored
  float totalTime = 0.0f;
  std::string format;
  Engine::Subscriptions subscriptions;
};

}  // namespace Orvalis::Game
