#pragma once
// Press buttons: components that run one action when a pointer goes down (OnPressButton) or up
// (OnReleaseButton) on their object. Both act only when the object has no toolkit button or its
// button's own interactable flag is set. OnPressReleaseButton runs both actions without that
// test.
#include "platform/core/Component.h"
#include "platform/ui/events/EventInterfaces.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::UI::Widgets {

// Whether a press button on this object may act.
bool PressButtonAllowed(const Engine::Component& component);

class OnPressButton : public Engine::Component, public Engine::IPointerDownHandler {
 public:
  void OnPointerDown(Engine::PointerEventData& eventData) override;
  virtual void OnPressed() = 0;

  static void Reflect(Engine::TypeBuilder<OnPressButton>& t);
};

class OnReleaseButton : public Engine::Component, public Engine::IPointerUpHandler {
 public:
  void OnPointerUp(Engine::PointerEventData& eventData) override;
  virtual void OnReleased() = 0;

  static void Reflect(Engine::TypeBuilder<OnReleaseButton>& t);
};

class OnPressReleaseButton : public Engine::Component,
                             public Engine::IPointerDownHandler,
                             public Engine::IPointerUpHandler {
 public:
  void OnPointerDown(Engine::PointerEventData& eventData) override;
  void OnPointerUp(Engine::PointerEventData& eventData) override;
  virtual void OnPressed() = 0;
  virtual void OnReleased() = 0;

  static void Reflect(Engine::TypeBuilder<OnPressReleaseButton>& t);
};

}  // namespace Orvalis::UI::Widgets
