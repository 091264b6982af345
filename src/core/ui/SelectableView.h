#pragma once
// The plain selectable entry: Select raises OnSelect, UnSelect raises OnUnselect. The hints
// screen's entries derive from it.
#include "core/ui/ISelectableView.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::UI {

class SelectableView : public Engine::Component, public virtual ISelectableView {
 public:
  // Looked up on the object at every call.
  Engine::RectTransform* RectTransform() const override;
  void Select() override { OnSelect.Raise(); }
  void UnSelect() override { OnUnselect.Raise(); }

  static void Reflect(Engine::TypeBuilder<SelectableView>& t) {}
};

}  // namespace Orvalis::UI
