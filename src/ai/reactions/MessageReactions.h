#pragma once
// Short messages to the player about what happened to an enemy: a timed shock, a trap. The text
// is the localized `message` with every "{0}" replaced by the whole seconds; it goes to the first
// message view of the canvas root, not awaited. Without a message view nothing shows; a dead enemy
// shows nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
class Resolver;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::IA {

class IKillable;

// The services and the showing shared by the message reactions.
class EnemyMessageReaction : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void ShowMessage(float seconds);

  std::string message;
  Views::ICanvasRoot* canvasRoot = nullptr;                      // injected
  ILocalizationService* localizationService = nullptr;           // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;       // injected
};

// A timed shock of the living enemy of its own object shows the message with its seconds.
class ShowMessageOnTemporarilyElectrocute final : public EnemyMessageReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ShowMessageOnTemporarilyElectrocute>& t);

 protected:
  void Start() override;

 private:
  Engine::Subscription onShock;
};

// A trap catching the living enemy of its own object shows the message with its seconds when the
// player stands within 5 m of the enemy or sees the trap (a ray from the player's body toward the
// enemy first hits a trap).
class ShowMessageOnTrapped final : public EnemyMessageReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ShowMessageOnTrapped>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  bool PlayerNoticesTrap() const;

  Player::IPlayer* player = nullptr;  // injected
  Engine::Subscription onTrapped;
};

}  // namespace Orvalis::Game::IA
