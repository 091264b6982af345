#pragma once
// The user-interface installer: the canvas root, the main menu, the play menu and the scene
// transition view, each made from its template as soon as the container is built.
#include <memory>

#include "platform/core/ObjectTemplate.h"
#include "platform/di/MonoInstaller.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game {

enum class Replace;

class UIModule final : public Engine::MonoInstaller {
 public:
  static void Reflect(Engine::TypeBuilder<UIModule>& t);
  void InstallBindings(Engine::DiContainer& container) override;
  // Installs the four bindings again in the container this installer filled, each replacing the
  // binding of its contract there. Offered to the level data; before installation it is reported.
  void Rebind();

 private:
  void Install(Replace replace);

  // Authored fields: the templates, in this order.
  std::shared_ptr<Engine::ObjectTemplate> canvasRoot;
  std::shared_ptr<Engine::ObjectTemplate> mainMenu;
  std::shared_ptr<Engine::ObjectTemplate> playMenu;
  std::shared_ptr<Engine::ObjectTemplate> transitionView;

  Engine::DiContainer* container = nullptr;  // the one InstallBindings filled
};

}  // namespace Orvalis::Game
