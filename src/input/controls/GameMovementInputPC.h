#pragma once
// The W, A, S, D keys: every frame while its object is active, each held key sets one axis and
// raises OnActionBegin, read in the order A, D, S, W (so D wins over A and W over S); an axis
// without a held key becomes 0, and a frame without any movement key raises OnActionEnd.
#include "core/utils/BidimensionalInput.h"
#include "core/views/View.h"
#include "input/IGameMovementInputView.h"

namespace Orvalis::Game::Input {

class GameMovementInputPC final : public Views::View, public virtual IGameMovementInputView {
 public:
  Engine::RectTransform* RectTransform() const override;
  bool Visible() const override { return View::Visible(); }
  Utils::BidimensionalInput Input() const override { return input; }
  void SetInput(float horizontal, float vertical) override { input = {horizontal, vertical}; }
  void SetToOrigin() override {}

  static void Reflect(Engine::TypeBuilder<GameMovementInputPC>& t);

 protected:
  void Update() override;

 private:
  Utils::BidimensionalInput input;
};

}  // namespace Orvalis::Game::Input
