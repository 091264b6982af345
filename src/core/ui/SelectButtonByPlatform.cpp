/*
 * Start reads the platform once, sorts the two buttons into chosen and other, then hides the other
 * and shows the chosen one.
 */
#include "core/ui/SelectButtonByPlatform.h"

#include "platform/core/device/Application.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"

namespace Orvalis::UI {

void SelectButtonByPlatform::Start() {
  const bool apple = Engine::Application::Platform() == Engine::RuntimePlatform::IPhonePlayer;
  // On Android apple is false, so other is iphoneButton and chosen is androidButton.
  Engine::Button* other = apple ? androidButton.Get() : iphoneButton.Get();
  Engine::Button* chosen = apple ? iphoneButton.Get() : androidButton.Get();
  // The other is handled first, so if both fields name the same button it still ends up shown and
  // enabled.
  if (other) {
    other->SetEnabled(false);
    other->gameObject().SetActive(false);
  }
  if (chosen) {
    chosen->gameObject().SetActive(true);
    chosen->SetEnabled(true);
  }
}

void SelectButtonByPlatform::Reflect(Engine::TypeBuilder<SelectButtonByPlatform>& t) {
  t.Field("iphoneButton", &SelectButtonByPlatform::iphoneButton)
      .Field("androidButton", &SelectButtonByPlatform::androidButton);
}

BRASK_REGISTER_COMPONENT(SelectButtonByPlatform);

}  // namespace Orvalis::UI
