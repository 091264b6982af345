/*
 * Writes widget values into the save store as they change. The base class finds the widget at
 * start and subscribes to its updates; each update calls the virtual OnChangeProperty, where a
 * derived kind gets its typed interface from Typed and the writing side from Store, then saves
 * under the property name. When either of them is null, that update is dropped.
 */
#include "screens/widgets/WidgetSaveProperty.h"

#include <fmt/format.h>

#include "core/data/ISaveLoadService.h"
#include "core/data/ISaveService.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "screens/widgets/IBoolWidget.h"
#include "screens/widgets/IFloatWidget.h"
#include "screens/widgets/IIntWidget.h"
#include "screens/widgets/IStringWidget.h"
#include "screens/widgets/Widget.h"

namespace Orvalis::UI::Widgets {

void WidgetSaveProperty::Inject(Engine::Resolver& resolver) {
  saveLoadService = &resolver.Resolve<Data::ISaveLoadService>();
}

void WidgetSaveProperty::Start() {
  widget = GetComponent<Widget>();
  if (!widget) {
    Engine::Debug::LogWarning(fmt::format("{}: no widget on the object; nothing is saved", Name()));
    return;
  }
  // The listener calls a virtual method, so this one subscription serves each kind of saver. It is
  // made only once widget is known to be set, and the savers below rely on that when they read the
  // property name from it.
  updated = widget->OnUpdateValue.Add([this] { OnChangeProperty(); });
}

// The template's body can stay in this source file because the savers that use it are defined here
// too; a use from another source file would need the body in the header or an explicit
// instantiation.
template <class T>
T* WidgetSaveProperty::Typed(const char* kind) {
  T* typed = GetComponent<T>();
  // The flag belongs to the saver and silences only the message: each update still searches again,
  // so an interface that turns up later is used.
  if (!typed && !warned) {
    warned = true;
    Engine::Debug::LogWarning(fmt::format("{}: the widget has no {} value; '{}' is not saved", Name(), kind,
                                          widget ? widget->PropertyName() : std::string()));
  }
  return typed;
}

Data::ISaveService* WidgetSaveProperty::Store() const {
  Data::ISaveService* save = saveLoadService ? saveLoadService->SaveService() : nullptr;
  // Unlike the warning in Typed, this one is repeated at each update that finds no store.
  if (!save) Engine::Debug::LogWarning(fmt::format("{}: the save service has no store; nothing is saved", Name()));
  return save;
}

void WidgetSaveBoolProperty::OnChangeProperty() {
  // The interface is tested before the store, so a saver beside the wrong kind of widget logs that
  // mismatch and never asks for the store.
  if (auto* typed = Typed<IBoolWidget>("on/off"))
    if (Data::ISaveService* save = Store()) save->SaveBoolProperty(widget->PropertyName(), typed->GetBool());
}

void WidgetSaveIntProperty::OnChangeProperty() {
  if (auto* typed = Typed<IIntWidget>("whole-number"))
    if (Data::ISaveService* save = Store()) save->SaveIntProperty(widget->PropertyName(), typed->GetInt());
}

void WidgetSaveFloatProperty::OnChangeProperty() {
  if (auto* typed = Typed<IFloatWidget>("number"))
    if (Data::ISaveService* save = Store()) save->SaveFloatProperty(widget->PropertyName(), typed->GetFloat());
}

void WidgetSaveStringProperty::OnChangeProperty() {
  if (auto* typed = Typed<IStringWidget>("text"))
    if (Data::ISaveService* save = Store()) save->SaveStringProperty(widget->PropertyName(), typed->GetString());
}

// There are no fields to expose: the name to save under comes from the widget on the same object.
void WidgetSaveProperty::Reflect(Engine::TypeBuilder<WidgetSaveProperty>&) {}
void WidgetSaveBoolProperty::Reflect(Engine::TypeBuilder<WidgetSaveBoolProperty>& t) { t.Base<WidgetSaveProperty>(); }
void WidgetSaveIntProperty::Reflect(Engine::TypeBuilder<WidgetSaveIntProperty>& t) { t.Base<WidgetSaveProperty>(); }
void WidgetSaveFloatProperty::Reflect(Engine::TypeBuilder<WidgetSaveFloatProperty>& t) { t.Base<WidgetSaveProperty>(); }
void WidgetSaveStringProperty::Reflect(Engine::TypeBuilder<WidgetSaveStringProperty>& t) {
  t.Base<WidgetSaveProperty>();
}

// The base class is not registered; its own OnChangeProperty is empty and would store nothing.
BRASK_REGISTER_COMPONENT(WidgetSaveBoolProperty);
BRASK_REGISTER_COMPONENT(WidgetSaveIntProperty);
BRASK_REGISTER_COMPONENT(WidgetSaveFloatProperty);
BRASK_REGISTER_COMPONENT(WidgetSaveStringProperty);

}  // namespace Orvalis::UI::Widgets
