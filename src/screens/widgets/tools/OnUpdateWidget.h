#pragma once
// The base of the update tools: from the moment its object is created until it is destroyed,
// every OnUpdateValue of its widget runs OnUpdate, which runs UpdateWidget and then the
// condition, when one is set; OnUpdate also runs once at creation. A tool without a widget says
// so and does nothing.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/widgets/tools/IOnUpdateWidget.h"

namespace Engine {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::UI::Widgets {
class Widget;
}

namespace Orvalis::UI::Widgets::Tools {

class WidgetUpdateCondition;

class OnUpdateWidget : public Engine::Component, public IOnUpdateWidget {
 public:
  IWidget* Widget() const override;
  IWidgetUpdateCondition* Condition() const override;
  void OnUpdate() override;
  virtual void UpdateWidget() = 0;

  static void Reflect(Engine::TypeBuilder<OnUpdateWidget>& t);

 protected:
  void Awake() override;
  void OnDestroy() override { updated.Reset(); }

  Widgets::Widget* TheWidget() const { return widget.Get(); }

  // Authored fields.
  Engine::Ref<Widgets::Widget> widget;
  Engine::Ref<WidgetUpdateCondition> condition;

 private:
  Engine::Subscription updated;
};

// Runs only the condition.
class UpdateWidgetBasic final : public OnUpdateWidget {
 public:
  void UpdateWidget() override {}
  static void Reflect(Engine::TypeBuilder<UpdateWidgetBasic>& t);
};

// Runs OnUpdateEffect of every effect on its own object, in component order.
class WidgetUpdateCondition final : public Engine::Component, public IWidgetUpdateCondition {
 public:
  void OnUpdate(IWidget& widget) override;
  static void Reflect(Engine::TypeBuilder<WidgetUpdateCondition>& t);
};

}  // namespace Orvalis::UI::Widgets::Tools
