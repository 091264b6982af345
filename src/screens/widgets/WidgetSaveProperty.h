#pragma once
// Savers: each stores the value of the widget on its own object under the widget's property name
// on every OnUpdateValue, loads included, read through the typed interface of its kind. A saver
// whose object has no widget, or whose widget lacks its kind's typed interface, says so once
// and stores nothing.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Data {
class ISaveLoadService;
class ISaveService;
}  // namespace Orvalis::Data

namespace Orvalis::UI::Widgets {

class IWidget;

class WidgetSaveProperty : public Engine::Component {
 public:
  virtual void OnChangeProperty() {}

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<WidgetSaveProperty>& t);

 protected:
  void Start() override;
  void OnDestroy() override { updated.Reset(); }

  // The typed interface of the widget on this object, or null after one warning.
  template <class T>
  T* Typed(const char* kind);
  // The store's writing side; null (reported) while the service has no store.
  Data::ISaveService* Store() const;

  IWidget* widget = nullptr;
  Data::ISaveLoadService* saveLoadService = nullptr;  // injected

 private:
  Engine::Subscription updated;
  bool warned = false;
};

class WidgetSaveBoolProperty final : public WidgetSaveProperty {
 public:
  void OnChangeProperty() override;
  static void Reflect(Engine::TypeBuilder<WidgetSaveBoolProperty>& t);
};

class WidgetSaveIntProperty final : public WidgetSaveProperty {
 public:
  void OnChangeProperty() override;
  static void Reflect(Engine::TypeBuilder<WidgetSaveIntProperty>& t);
};

class WidgetSaveFloatProperty final : public WidgetSaveProperty {
 public:
  void OnChangeProperty() override;
  static void Reflect(Engine::TypeBuilder<WidgetSaveFloatProperty>& t);
};

class WidgetSaveStringProperty final : public WidgetSaveProperty {
 public:
  void OnChangeProperty() override;
  static void Reflect(Engine::TypeBuilder<WidgetSaveStringProperty>& t);
};

}  // namespace Orvalis::UI::Widgets
