#pragma once
// An on/off control. A click while it is active and interactable flips isOn; every change of isOn
// through SetIsOn (or a click) invokes onValueChanged with the new state, while
// SetIsOnWithoutNotify changes it silently. Setting the state it already has does nothing. Its
// checkmark graphic is shown (renderer alpha 1) exactly while it is on.
//
// In a group, turning a toggle on turns the group's other toggles off (notified the same way as
// the change that caused it); turning off the last one that is on is refused unless the group
// allows switching off, and the refused change still reports the toggle as on.
#include "platform/core/Ref.h"
#include "platform/ui/events/EventInterfaces.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/widgets/Selectable.h"
#include "platform/ui/events/UiEvent.h"

namespace Engine {

class ToggleGroup;
template <class T>
class TypeBuilder;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  using ToggleEvent = UiEvent<bool>;

  ToggleEvent onValueChanged;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  Graphic* GetGraphic() const { return graphic.Get(); }
  void SetGraphic(Graphic* value);
  ToggleGroup* Group() const { return group.Get(); }
  // Leaves the previous group and joins the new one (null: none).
  void SetGroup(ToggleGroup* value);

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  friend void Reflect(TypeBuilder<Toggle>& t);

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void ShowGraphic() const;

  bool isOn = false;
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
};

}  // namespace Engine
