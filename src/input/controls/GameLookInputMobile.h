#pragma once
// The touch look area: the first drag event of a drag turns the camera by the raw pointer delta
// and raises OnActionBegin; every drag event after it turns the camera by the delta times the
// canvas's scale. Drags that start on the buttons of dragButtons turn the camera the same way.
#include <optional>
#include <vector>

#include "core/utils/BidimensionalInput.h"
#include "core/views/View.h"
#include "input/IGameLookInputView.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/events/EventInterfaces.h"

namespace Engine {
class Canvas;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Input {

class GameInputButtonView;

class GameLookInputMobile final : public Views::View,
                                  public virtual IGameLookInputView,
                                  public Engine::IBeginDragHandler,
                                  public Engine::IDragHandler {
 public:
  bool Visible() const override { return View::Visible(); }
  bool Available() const override { return available; }
  void SetAvailable(bool value) override { available = value; }
  Utils::BidimensionalInput Input() const override { return input; }
  void SetInput(float horizontal, float vertical) override { input = {horizontal, vertical}; }

  void OnBeginDrag(Engine::PointerEventData& eventData) override;
  void OnDrag(Engine::PointerEventData& eventData) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<GameLookInputMobile>& t);

 protected:
  void Start() override;

 private:
  void MoveCamera();

  Utils::BidimensionalInput input;
  bool available = false;
  Engine::Ref<Engine::Canvas> canvasParent;
  std::vector<Engine::Ref<GameInputButtonView>> dragButtons;
  Player::IPlayer* player = nullptr;  // injected
  Engine::Subscriptions buttonDrags;
  std::optional<int> beginningPointer;  // a drag that began and has not had its first drag event yet
};

}  // namespace Orvalis::Game::Input
