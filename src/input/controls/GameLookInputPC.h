#pragma once
// The mouse look: every frame while its object is active and it is available, a mouse that moved
// gives the input ("Mouse X" × 25, "Mouse Y" × 25) and raises OnActionBegin. Its show makes it
// available and its hide unavailable.
#include "core/utils/BidimensionalInput.h"
#include "core/views/View.h"
#include "input/IGameLookInputView.h"

namespace Orvalis::Game::Input {

class GameLookInputPC final : public Views::View, public virtual IGameLookInputView {
 public:
  bool Visible() const override { return View::Visible(); }
  bool Available() const override { return available; }
  void SetAvailable(bool value) override { available = value; }
  Utils::BidimensionalInput Input() const override { return input; }
  void SetInput(float horizontal, float vertical) override;

  using View::Hide;
  using View::Show;
  Engine::Task<> Show(float seconds, Engine::CancellationToken token) override;
  Engine::Task<> Hide(float seconds, Engine::CancellationToken token) override;

  static void Reflect(Engine::TypeBuilder<GameLookInputPC>& t);

 protected:
  void Update() override;

 private:
  Utils::BidimensionalInput input;
  bool available = false;
};

}  // namespace Orvalis::Game::Input
