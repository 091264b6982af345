#pragma once
// The base of the option widgets. The first start runs Load and marks the widget initialized;
// every later enabling of its object runs Load again, so a screen shown again shows the stored
// values (the first enabling, before the first start, loads nothing). Kinds do their own part of
// the start step before calling this one's. UpdateValue raises OnUpdateValue.
#include <string>

#include "platform/core/Component.h"
#include "screens/widgets/IWidget.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Data {
class ILoadService;
class ISaveLoadService;
}  // namespace Orvalis::Data

namespace Orvalis::UI::Widgets {

class Widget : public Engine::Component, public virtual IWidget {
 public:
  const std::string& PropertyName() const override { return propertyName; }
  void SetPropertyName(std::string value) { propertyName = std::move(value); }
  bool Initialized() const override { return initialized; }
  void Load() override {}
  void SetInteractable(bool) override {}
  void UpdateValue() override { OnUpdateValue.Raise(); }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<Widget>& t);

 protected:
  void Start() override;
  void OnEnable() override;

  // The store's reading side; null (reported once per load) while the service has no store.
  Data::ILoadService* Store() const;

  // Authored fields.
  std::string propertyName;

  Data::ISaveLoadService* saveLoadService = nullptr;  // injected

 private:
  bool initialized = false;
};

}  // namespace Orvalis::UI::Widgets
