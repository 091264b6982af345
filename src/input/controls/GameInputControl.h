#pragma once
// What every discrete control shares: its own transform, the view's visibility, the input value
// it stores for its users (never changed by the control itself), and ForceAction, which raises
// OnActionBegin whatever the control's availability.
#include "core/utils/BidimensionalInput.h"
#include "core/views/View.h"
#include "input/IGameInputView.h"

namespace Orvalis::Game::Input {

class GameInputControl : public Views::View, public virtual IGameInputView {
 public:
  Engine::Transform* Transform() const override { return &const_cast<GameInputControl*>(this)->transform(); }
  bool Visible() const override { return View::Visible(); }
  Utils::BidimensionalInput Input() const override { return input; }
  void SetInput(Utils::BidimensionalInput value) override { input = value; }
  void ForceAction() override { OnActionBegin.Raise(); }

 private:
  Utils::BidimensionalInput input;
};

}  // namespace Orvalis::Game::Input
