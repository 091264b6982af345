#pragma once
// A radar section (basic or advanced). It unlocks while the record's solve-it conditions and its
// radar events hold. Its checkbox asks for the radar on or off: on only while that is allowed and
// the element's character is being played (else a popup says why); off always. Showing it unlocked
// switches the checkbox off and asks for the radar off, on every refresh of an unlocked section;
// an unlock then switches it on by itself 300 ms of real time later, as a press would.
#include <string>

#include "hints/screen/sections/UnlockableHintContentView.h"
#include "platform/async/Task.h"

namespace Orvalis::UI::Widgets {
class CustomCheckboxWidget;
}

namespace Orvalis::Views::Hints {

class HintRadarView final : public UnlockableHintContentView, public IHintRadarView {
 public:
  void Initialize(Data::Hints::IHintData* record) override;
  void UpdateEnableView(bool on) override;
  void StopAndDisable() override;
  void RadarCheckBoxOnClick();
  bool UsingCorrespondingCharacter() const;
  static void Reflect(Engine::TypeBuilder<HintRadarView>& t);

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool CanUnlock() override;
  void OnFailClickToUnlock() override { ShowPopup(textElementTempBlocked); }
  void OnUnlocked() override;
  void SetContentUnlocked() override;

 private:
  Engine::Task<> SwitchOnLater();
  void ShowCheckbox(bool shown);

  Engine::Ref<UI::Widgets::CustomCheckboxWidget> radarCheckbox;
  std::string textElementTempBlocked;
  Engine::Subscription checkboxClicked;
};

}  // namespace Orvalis::Views::Hints
