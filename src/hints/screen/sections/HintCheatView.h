#pragma once
// The solve-it section: unlocked, and used, only while the record's solve-it conditions hold
// (tested at both); otherwise the popup with `textElementTempBlocked` answers.
#include <string>

#include "hints/screen/sections/UnlockableHintContentView.h"

namespace Orvalis::Views::Hints {

class HintCheatView final : public UnlockableHintContentView, public IHintCheatView {
 public:
  void OnClickCheatButton();
  static void Reflect(Engine::TypeBuilder<HintCheatView>& t);

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool CanUnlock() override { return CanCheat(); }
  void OnFailClickToUnlock() override { ShowPopup(textElementTempBlocked); }

 private:
  Engine::Ref<Engine::Button> cheatButton;
  std::string textElementTempBlocked;
  Engine::Subscription cheatClicked;
};

}  // namespace Orvalis::Views::Hints
