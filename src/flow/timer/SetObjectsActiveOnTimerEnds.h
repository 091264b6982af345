#pragma once
// Sets every object of `objects` active or inactive, as `setActive` says, in list order.
#include <vector>

#include "flow/timer/OnTimerEnds.h"
#include "platform/core/GameObject.h"

namespace Orvalis::Game {

class SetObjectsActiveOnTimerEnds final : public OnTimerEnds {
 public:
  static void Reflect(Engine::TypeBuilder<SetObjectsActiveOnTimerEnds>& t);

 protected:
  void DoOnTimerEnds() override;

 private:
  std::vector<Engine::Ref<Engine::GameObject>> objects;  // authored
  bool setActive = true;                                 // authored
};

}  // namespace Orvalis::Game
