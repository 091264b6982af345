#pragma once
// Makes an injected copy of `objectToCopy` through the factory. With a non-zero `addForce` the
// copy is placed where a live `objectToCopy` stands (a template file's copy already stands at the
// template's pose) and thrown: it gets a non-kinematic body with continuous dynamic collision
// detection, its collider enabled, the force applied and rotation frozen as `freezeRotation`
// says. With `destroyCopyOnSeconds` other than -1 the copy is destroyed after that many seconds
// of game time. Then OnCopied is raised.
#include <glm/glm.hpp>

#include "core/utils/ICopyMaker.h"
#include "core/utils/IOrvalisFactory.h"
#include "platform/core/Component.h"
#include "platform/level/templates/TemplateReference.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Utils {

class CopyMaker final : public Engine::Component, public ICopyMaker {
 public:
  // Without anything to copy the call is reported on the developer log and answers null.
  Engine::GameObject* MakeCopy() override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CopyMaker>& t);

 private:
  // Authored fields.
  Engine::TemplateReference objectToCopy;
  glm::vec3 addForce{0.0f};
  float destroyCopyOnSeconds = -1.0f;
  bool freezeRotation = false;

  IOrvalisFactory* orvalisFactory = nullptr;  // injected
};

}  // namespace Orvalis::Utils
