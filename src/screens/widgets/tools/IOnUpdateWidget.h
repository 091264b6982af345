#pragma once
// Update tools restyle a widget's labels and images on every update of its value, then run an
// optional condition, whose effects are components of the level data.
namespace Orvalis::UI::Widgets {
class IWidget;
}

namespace Orvalis::UI::Widgets::Tools {

class IWidgetUpdateCondition;

class IOnUpdateWidget {
 public:
  virtual ~IOnUpdateWidget() = default;

  virtual IWidget* Widget() const = 0;
  virtual IWidgetUpdateCondition* Condition() const = 0;
  virtual void OnUpdate() = 0;
};

class IWidgetUpdateCondition {
 public:
  virtual ~IWidgetUpdateCondition() = default;

  virtual void OnUpdate(IWidget& widget) = 0;
};

class IWidgetUpdateConditionEffect {
 public:
  virtual ~IWidgetUpdateConditionEffect() = default;

  virtual void OnUpdateEffect(IWidget& widget) = 0;
};

}  // namespace Orvalis::UI::Widgets::Tools
