#pragma once
// Reports each show and hide of the view on its object as the simple events "ShowView_" and
// "HideView_" followed by viewName. Without a view on the object, or with isEnabled cleared when
// the object is created, it sends nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Views {
class View;
}

namespace Orvalis::Analytics {

class IAnalyticsService;

class SendAnalyticsEvents_View final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<SendAnalyticsEvents_View>& t);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Views::View> view;  // taken when the object is created
  // Authored fields.
  std::string viewName;
  bool isEnabled = true;

  IAnalyticsService* analytics = nullptr;  // injected

  Engine::Subscription onShow;
  Engine::Subscription onHide;
};

}  // namespace Orvalis::Analytics
