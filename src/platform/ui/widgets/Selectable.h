#pragma once
// The base of the controls a pointer operates (buttons, toggles; sliders, scroll bars and input
// fields later). A control is interactable when its own flag is set and every canvas group above
// it allows interaction; a control that is not still stops the presses that land on it. It
// follows the pointer into its transition state: Disabled, Pressed (down on it and still inside),
// Highlighted (the pointer over it), else Normal. Selected waits for keyboard and pad navigation.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/events/EventInterfaces.h"
#include "platform/ui/widgets/Graphic.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  // Its own flag and the canvas groups above it.
  bool IsInteractable() const;
  // Active in the hierarchy and enabled.
  bool IsActive() const { return IsActiveAndEnabled(); }
  SelectionState CurrentSelectionState() const;
  bool IsPressed() const;
  bool IsHighlighted() const;

  // The graphic whose look follows the state, for the renderer.
  Graphic* TargetGraphic() const { return targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* value) { targetGraphic = value; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

  friend void Reflect(TypeBuilder<Selectable>& t);

 protected:
  void OnDisable() override;

  bool interactable = true;
  Ref<Graphic> targetGraphic;

 private:
  bool pointerDown = false;
  bool pointerInside = false;
};

}  // namespace Engine
