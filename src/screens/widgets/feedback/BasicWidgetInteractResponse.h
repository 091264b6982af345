#pragma once
// The base of the feedback responses: Select and Deselect do nothing here. From its start until
// it is destroyed, raising OnSelect runs Select and raising OnDeselect runs Deselect; options
// call Select and Deselect directly.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "screens/widgets/feedback/IWidgetInteractResponse.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::UI::Widgets {

class BasicWidgetInteractResponse : public Engine::Component, public IWidgetInteractResponse {
 public:
  void Select() override {}
  void Deselect() override {}

  static void Reflect(Engine::TypeBuilder<BasicWidgetInteractResponse>& t);

 protected:
  void Start() override;
  void OnDestroy() override { own.Clear(); }

 private:
  Engine::Subscriptions own;
};

}  // namespace Orvalis::UI::Widgets
