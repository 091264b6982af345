#pragma once
// Sets every object of `objects` active or inactive, as `setActive` says, in list order.
#include <vector>

#include "flow/timer/OnTimerBegins.h"
#include "platform/core/GameObject.h"

namespace Orvalis::Game {

class SetObjectsActiveOnTimerBegins final : public OnTimerBegins {
 public:
  static void Reflect(Engine::TypeBuilder<SetObjectsActiveOnTimerBegins>& t);

 protected:
  void DoOnTimerBegins(float seconds) override;

 private:
  std::vector<Engine::Ref<Engine::GameObject>> objects;  // authored
  bool setActive = true;                                 // authored
};

}  // namespace Orvalis::Game
