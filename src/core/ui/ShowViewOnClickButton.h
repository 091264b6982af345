#pragma once
// Starts showing `viewToShow` with the application token on every click of `button`, from its start
// until it is destroyed, without awaiting the show. Pressed while the view is visible it changes
// nothing. A missing button or view is reported and skipped.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Views {
class View;
}

namespace Orvalis::UI {

class ShowViewOnClickButton final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ShowViewOnClickButton>& t);

 protected:
  void Start() override;

 private:
  void OnClick();

  // Authored fields.
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Views::View> viewToShow;

  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Engine::Subscription onClick;
};

}  // namespace Orvalis::UI
