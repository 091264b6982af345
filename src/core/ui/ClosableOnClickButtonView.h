#pragma once
// A view that hides itself when its close button is pressed. Each show listens to the button once
// more; the first press drops every listener this view added and starts one hide with the token of
// the last show. Other components' listeners on the button are left alone.
#include "core/views/View.h"
#include "platform/async/CancellationToken.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
}

namespace Orvalis::UI {

class ClosableOnClickButtonView final : public Views::View {
 public:
  using View::Show;
  Engine::Task<> Show(Engine::CancellationToken token) override;

  static void Reflect(Engine::TypeBuilder<ClosableOnClickButtonView>& t);

 private:
  void Close();

  Engine::Ref<Engine::Button> closeButton;  // authored
  Engine::CancellationToken ct;
  Engine::Subscriptions closeListeners;
};

}  // namespace Orvalis::UI
