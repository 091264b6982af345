/*
 * Runs the same four template bindings for the first installation and for a later replacement,
 * with the Replace value as the only difference. InstallBindings must come first, because it
 * stores the container that Rebind works on.
 */
#include "game/install/UIModule.h"

#include "core/services/ISceneTransitionView.h"
#include "core/views/ICanvasRoot.h"
#include "game/install/TemplateBinding.h"
#include "platform/reflection/Reflection.h"
#include "screens/IMainMenu.h"
#include "screens/IPlayMenu.h"

namespace Orvalis::Game {

void UIModule::InstallBindings(Engine::DiContainer& target) {
  // Rebind receives no container, so this pointer must stay valid for as long as Rebind can be
  // called.
  container = &target;
  Install(Replace::No);
}

void UIModule::Rebind() {
  if (!container) {
    Engine::Debug::LogError("UIModule: Rebind before the installer has installed its bindings");
    return;
  }
  Install(Replace::Yes);
}

void UIModule::Install(Replace replace) {
  // With Replace::Yes, an empty template returns before the container is touched, so that contract
  // keeps its earlier binding.
  BindFromTemplate<Views::ICanvasRoot>(*container, "UIModule", "canvasRoot", canvasRoot, Creation::Eager, replace);
  BindFromTemplate<Views::IMainMenu>(*container, "UIModule", "mainMenu", mainMenu, Creation::Eager, replace);
  BindFromTemplate<Views::IPlayMenu>(*container, "UIModule", "playMenu", playMenu, Creation::Eager, replace);
  BindFromTemplate<Views::ISceneTransitionView>(*container, "UIModule", "transitionView", transitionView,
                                                Creation::Eager, replace);
}

void UIModule::Reflect(Engine::TypeBuilder<UIModule>& t) {
  t.Field("canvasRoot", &UIModule::canvasRoot)
      .Field("mainMenu", &UIModule::mainMenu)
      .Field("playMenu", &UIModule::playMenu)
      .Field("transitionView", &UIModule::transitionView);
}

BRASK_REGISTER_COMPONENT(UIModule);

}  // namespace Orvalis::Game
