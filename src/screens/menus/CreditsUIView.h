#pragma once
// The credits: a full-screen view over the settings screen, closed by its back button. Back hides
// it with the token of its last show; before any show there is nothing to hide.
#include "core/views/View.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
}

namespace Orvalis::Views {

class CreditsUIView final : public View {
 public:
  using View::Show;
  Engine::Task<> Show(Engine::CancellationToken token) override;

  static void Reflect(Engine::TypeBuilder<CreditsUIView>& t);

 protected:
  void Start() override;

 private:
  void Back();

  // Authored fields.
  Engine::Ref<Engine::Button> backButton;

  Engine::CancellationToken ct;
  Engine::Subscription backClicked;
};

}  // namespace Orvalis::Views
