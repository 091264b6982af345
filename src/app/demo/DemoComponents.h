#pragma once
// Small components of the bundled demo level.
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Game {
class IGameRestarter;
}
namespace Orvalis::Game::Tutorial {
class Tutorial;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace brask::demo {

// Runs the level's tutorial at the start of the level when the play menu's tutorial option is on,
// and says on the log how it ended.
class PlayTutorialOnStartLevel final : public Engine::Component {
 public:
  Engine::Ref<Orvalis::Game::Tutorial::Tutorial> tutorial;
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  Engine::Task<> Play();

  Orvalis::Data::ISettings* settings = nullptr;
  Orvalis::Game::IGameRestarter* gameRestarter = nullptr;
  Orvalis::Utils::ICancellationTokenProvider* tokens = nullptr;
  Engine::Subscription onStartLevel;
};

}  // namespace brask::demo
