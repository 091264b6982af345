#pragma once
// Operations of component types by name, for level data that names what to call (animation events,
// signal reactions). Each table is its own namespace of names; a type registers its operations once:
//
//   table.Register<Door>("Open", &Door::Open);          // void()
//   table.Register<Door>("Say", &Door::Say);            // void(const std::string&) / (std::string)
//   table.Register<Door>("Push", &Door::Push);          // void(float), void(int), void(bool), void(GameObject*)
//
// Invoke calls every operation of that name whose type the component is (or derives from); the
// argument the operation takes is picked from the OperationArgument. Calling allocates nothing.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {

class GameObject;

// The values an operation may take; each operation reads the one its parameter asks for.
struct OperationArgument {
  std::string_view text;
  float number = 0.0f;
  int integer = 0;
  bool flag = false;
  GameObject* object = nullptr;
};

class OperationTable {
 public:
  using Call = std::function<bool(Component&, const OperationArgument&)>;

  template <class T, class R>
  void Register(std::string name, R (T::*method)()) {
    Add<T>(std::move(name), [method](T& t, const OperationArgument&) { (t.*method)(); });
  }
  template <class T, class R>
  void Register(std::string name, R (T::*method)(const std::string&)) {
    Add<T>(std::move(name), [method](T& t, const OperationArgument& a) { (t.*method)(std::string(a.text)); });
  }
  template <class T, class R>
  void Register(std::string name, R (T::*method)(std::string)) {
    Add<T>(std::move(name), [method](T& t, const OperationArgument& a) { (t.*method)(std::string(a.text)); });
  }
  template <class T, class R>
  void Register(std::string name, R (T::*method)(std::string_view)) {
    Add<T>(std::move(name), [method](T& t, const OperationArgument& a) { (t.*method)(a.text); });
  }
  template <class T, class R>
  void Register(std::string name, R (T::*method)(float)) {
    Add<T>(std::move(name), [method](T& t, const OperationArgument& a) { (t.*method)(a.number); });
  }
  template <class T, class R>
  void Register(std::string name, R (T::*method)(int)) {
    Add<T>(std::move(name), [method](T& t, const OperationArgument& a) { (t.*method)(a.integer); });
  }
  template <class T, class R>
  void Register(std::string name, R (T::*method)(bool)) {
    Add<T>(std::move(name), [method](T& t, const OperationArgument& a) { (t.*method)(a.flag); });
  }
  template <class T, class R>
  void Register(std::string name, R (T::*method)(GameObject*)) {
    Add<T>(std::move(name), [method](T& t, const OperationArgument& a) { (t.*method)(a.object); });
  }

  // Answers whether the component had an operation of that name.
  bool Invoke(Component& component, std::string_view name, const OperationArgument& argument) const {
    auto it = calls.find(name);
    if (it == calls.end()) return false;
    bool called = false;
    for (const Call& call : it->second) called = call(component, argument) || called;
    return called;
  }
  bool Has(std::string_view name) const { return calls.find(name) != calls.end(); }

 private:
  template <class T, class F>
  void Add(std::string name, F body) {
    calls[std::move(name)].push_back([body](Component& c, const OperationArgument& a) {
      auto* t = dynamic_cast<T*>(&c);
      if (!t) return false;
      body(*t, a);
      return true;
    });
  }

  std::map<std::string, std::vector<Call>, std::less<>> calls;
};

}  // namespace Engine
