/*
 * Opens the diary through the hints manager when a button is clicked. Start finds the button and
 * subscribes OnClick, which picks the manager and hands it the token from the injected provider.
 */
#include "hints/screen/OpenDiaryButton.h"

#include "core/utils/ICancellationTokenProvider.h"
#include "hints/IHintsManager.h"
#include "hints/world/HintsManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"

namespace Orvalis::Views {

void OpenDiaryButton::Inject(Engine::Resolver& resolver) {
  // The manager is optional and may stay null here, whereas the token provider on the next line is
  // required.
  hintsManager = resolver.TryResolve<Game::Hints::IHintsManager>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void OpenDiaryButton::Start() {
  Engine::Button* target = button.Get();
  if (!target) target = GetComponent<Engine::Button>();
  if (!target) {
    Engine::Debug::LogWarning(Name() + ": no button to open the diary with");
    return;
  }
  listeners += target->onClick.AddListener([this] { OnClick(); }).ToSubscription();
}

void OpenDiaryButton::OnClick() {
  Game::Hints::IHintsManager* manager = hintsManager;
  // The manager found here is not stored, so each click without an injected one searches again and
  // never holds a pointer from a scene that has since been unloaded.
  if (!manager) manager = Engine::FindObjectOfType<Game::Hints::HintsManager>();
  if (!manager) {
    Engine::Debug::LogWarning(Name() + ": no hints manager in the scenes; the diary does not open");
    return;
  }
  manager->OpenHintsMenu(ctProvider->GetToken());
}

void OpenDiaryButton::OnDestroy() { listeners.Clear(); }

void OpenDiaryButton::Reflect(Engine::TypeBuilder<OpenDiaryButton>& t) { t.Field("button", &OpenDiaryButton::button); }

BRASK_REGISTER_COMPONENT(OpenDiaryButton);

}  // namespace Orvalis::Views
