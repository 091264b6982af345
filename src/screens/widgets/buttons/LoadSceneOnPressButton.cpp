/*
 * Answers an allowed press with a scene load.
 */
#include "screens/widgets/buttons/LoadSceneOnPressButton.h"

#include "platform/core/Runtime.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::UI::Widgets {

// Single mode replaces the scene that holds this button too, so code added after the call
// shouldn't count on this object lasting.
void LoadSceneOnPressButton::OnPressed() { Engine::Runtime::Current().LoadScene(sceneToLoad, Engine::LoadSceneMode::Single); }

void LoadSceneOnPressButton::Reflect(Engine::TypeBuilder<LoadSceneOnPressButton>& t) {
  t.Base<OnPressButton>().Field("sceneToLoad", &LoadSceneOnPressButton::sceneToLoad);
}

BRASK_REGISTER_COMPONENT(LoadSceneOnPressButton);

}  // namespace Orvalis::UI::Widgets
