#pragma once
// Opens the door on its object at once, without its motion, when its named cutscene ends and the door
// is not open.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Game::Interaction {
class IOpenClose;
}
namespace Orvalis::Game::Cutscenes {
class ICutsceneManager;
class ICutscene;
}

namespace Orvalis::Game::Interaction {

class OpenOnEndCutscene final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<OpenOnEndCutscene>& t);
  void Inject(Engine::Resolver& r) override;

 protected:
  void Awake() override;

 private:
  void React();
  std::string cutsceneName;  // authored
  Cutscenes::ICutsceneManager* cutsceneManager = nullptr;  // injected
  Engine::Ref<IOpenClose> openClose;  // own
  Cutscenes::ICutscene* cutscene = nullptr;  // own
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game::Interaction
