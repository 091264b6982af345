#pragma once
// Small components of the bundled demo level.
#include <string>

#include "platform/core/Component.h"

namespace brask::demo {

// Ends the run after `seconds` of game time.
class QuitAfter final : public Engine::Component {
 public:
  float seconds = 10.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  double deadline = 0.0;
};

}  // namespace brask::demo
