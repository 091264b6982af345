#pragma once
// Only marks its view as dimmed by Transparency: the view fades in to 1 - Transparency, and both
// fades stay gradual because this component never sets the opacity itself.
#include "core/views/ITransparentable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class CanvasGroup;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Data {
class ISettings;
}

namespace Orvalis::Views {

class CanvasGroupRecordTransparentable final : public Engine::Component, public ITransparentable {
 public:
  void UpdateTransparency() override {}

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CanvasGroupRecordTransparentable>& t) {}

 protected:
  void Awake() override;

 private:
  Data::ISettings* settings = nullptr;  // injected
  Engine::Ref<Engine::CanvasGroup> canvasGroup;
};

}  // namespace Orvalis::Views
