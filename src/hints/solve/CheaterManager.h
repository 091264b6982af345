#pragma once
// The level's solve-it manager. Once per game, at the start of the level, it listens to the hints
// screen's solve-it requests; each request runs on its own with the application token (a second
// one does not wait for the first). A request finds the one active element of that name below
// the manager (none or several is an error that changes nothing), hides the pause button, runs
// the element's step and shows the pause button again however the step ends.
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game {
class IGameRestarter;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Views {
class ICanvasRoot;
class IHintsUIView;
}  // namespace Orvalis::Views

namespace Orvalis::Data::Progression::Cheat {

class ICheatElement;

class CheaterManager final : public Engine::Component {
 public:
  // Throws std::runtime_error unless exactly one element of the manager's object and its active
  // descendants has that exact name.
  ICheatElement& GetCheatElement(const std::string& name) const;
  void CheatRequested(const std::string& name);
  Engine::Task<> Cheat(std::string name, Engine::CancellationToken token);

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CheaterManager>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void InitCheater();

  Views::ICanvasRoot* canvasRoot = nullptr;                                    // injected
  Game::Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;                     // injected
  Game::IGameRestarter* gameRestarter = nullptr;                               // injected
  Views::IHintsUIView* hintsView = nullptr;
  Engine::Subscription onStartLevel;
  Engine::Subscription onCheat;
};

}  // namespace Orvalis::Data::Progression::Cheat
