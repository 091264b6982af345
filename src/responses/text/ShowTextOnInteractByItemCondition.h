#pragma once
// When its object is used, shows responseTextWithWrongItem while the player carries an item and
// responseTextWithoutItem while the hands are empty.

#include <string>

#include "responses/OnInteract.h"

namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Game::Player {
class IItemsGrabber;
}
namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}

namespace Orvalis::Game::Interaction {

class ShowTextOnInteractByItemCondition final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ShowTextOnInteractByItemCondition>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::string responseTextWithoutItem;  // authored
  std::string responseTextWithWrongItem;  // authored
  Views::ICanvasRoot* canvasRoot = nullptr;  // injected
  ILocalizationService* localizationService = nullptr;  // injected
  Player::IItemsGrabber* itemsGrabber = nullptr;  // own
};

}  // namespace Orvalis::Game::Interaction
