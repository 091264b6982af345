#pragma once
// Shows its image full screen, on the first see-through view of the control views, while its item is
// carried, and hides it on a drop; neither is awaited.

#include "platform/core/Component.h"
#include "platform/ui/widgets/Sprite.h"
#include "responses/IOnDrop.h"
#include "responses/IOnGrab.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Views {
class IThroughtImagePlayerVisionView;
}

namespace Orvalis::Game::Interaction {

class ShowThroughtImagePlayerVisionViewOnGrabDrop final : public Engine::Component, public IOnGrab, public IOnDrop {
 public:
  static void Reflect(Engine::TypeBuilder<ShowThroughtImagePlayerVisionViewOnGrabDrop>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnGrab() override;
  void DoOnDrop() override;
  void DoOnUpdate() override {}
  void DoOnHide() override {}
  void DoOnShow() override {}

 private:
  Views::IThroughtImagePlayerVisionView* SeeThroughView() const;
  Engine::Sprite imageToSeeThroughtSprite;  // authored
  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
