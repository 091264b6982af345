#pragma once
// A lock opened by dialling its code on the code-entry screen. A use (under the interactable's
// conditions) shows the screen and ends when the entry ends: the right code hides the screen and
// then runs the lock's responses; a cancel, or the player killed by an enemy, hides it with no
// effect. Wrong codes leave the screen open. The code is checked against the registry when
// dialled, so each game's code is the one that opens it.
#include <memory>
#include <string>

#include "interaction/Interactable.h"

namespace Engine {
class Resolver;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Interaction {

class IPasswordsProvider;

class InteractableEnterCode final : public Interactable {
 public:
  static void Reflect(Engine::TypeBuilder<InteractableEnterCode>& t);
  void Inject(Engine::Resolver& r) override;

 protected:
  Engine::Task<> ItemResponseToInteraction(Engine::CancellationToken token) override;

 private:
  struct Entry;
  Engine::Task<> OnCodeEntered(std::shared_ptr<Entry> entry, std::string code);
  Engine::Task<> OnCancel(std::shared_ptr<Entry> entry);

  std::string passwordID;                                                   // authored
  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
  Player::IPlayer* player = nullptr;                                         // injected
  IPasswordsProvider* passwordsProvider = nullptr;                          // injected
};

}  // namespace Orvalis::Game::Interaction
