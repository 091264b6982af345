#pragma once
// Turns the whole-number value of the widget on its own object into a named checkable event: on
// every OnUpdateValue, from the widget's first load on, the value 1 achieves the event and any
// other value fails it. It listens from the moment its object is created.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::UI::Widgets {

class IWidget;

class WidgetAchieveOrFailEvent final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<WidgetAchieveOrFailEvent>& t);

 protected:
  void Awake() override;
  void OnDestroy() override { updated.Reset(); }

 private:
  void OnUpdateValue();

  // Authored fields.
  std::string eventName;

  IWidget* widget = nullptr;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Subscription updated;
};

}  // namespace Orvalis::UI::Widgets
