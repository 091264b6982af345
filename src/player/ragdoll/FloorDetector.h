#pragma once
// Tells which floor its capsule controller stands on: every contact of the controller's move
// (floor, wall or anything else) whose tag differs from the last one raises OnFloorTagChanged.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

class FloorDetector final : public Engine::Component {
 public:
  Engine::Event<const std::string&> OnFloorTagChanged;
  const std::string& LastTag() const { return lastTag; }

  void OnControllerColliderHit(const Engine::ControllerColliderHit& hit) override;
  static void Reflect(Engine::TypeBuilder<FloorDetector>& t);

 private:
  std::string lastTag;
};
