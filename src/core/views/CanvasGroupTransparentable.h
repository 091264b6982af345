#pragma once
// Keeps its object's canvas group at 1 - Transparency, whatever the groups above it say: on
// creation, every time the object is enabled and every time ISettings::UpdateTransparency is
// called. Stops listening when destroyed. Nothing happens without a canvas group on the object.
#include "core/views/ITransparentable.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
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

class CanvasGroupTransparentable final : public Engine::Component, public ITransparentable {
 public:
  void UpdateTransparency() override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CanvasGroupTransparentable>& t) {}

 protected:
  void Awake() override;
  void OnEnable() override;
  // A destroyed object may outlive its destruction a while (a coroutine of a neighbour holds it).
  void OnDestroy() override { onUpdateTransparency.Reset(); }

 private:
  Data::ISettings* settings = nullptr;  // injected
  Engine::Ref<Engine::CanvasGroup> canvasGroup;
  Engine::Subscription onUpdateTransparency;
};

}  // namespace Orvalis::Views
