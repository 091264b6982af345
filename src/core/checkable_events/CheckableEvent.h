/*
 * Both classes pair a fixed name with an achieved flag. Achieve and Fail store the flag before
 * raising their event, so a handler that reads Achieved sees the new state.
 */
#pragma once
// The simple and the typed checkable event.
#include <string>

#include "core/checkable_events/ICheckableEvent.h"

namespace Orvalis::CheckableEvents {

class CheckableEvent final : public ICheckableSimpleEvent {
 public:
  explicit CheckableEvent(std::string name) : name(std::move(name)) {}
  const std::string& Name() const override { return name; }
  bool Achieved() const override { return achieved; }
  // Changes the flag without raising OnAchieve or OnFail, so code that follows those events does
  // not notice.
  void SetAchieved(bool value) { achieved = value; }
  void Achieve() override {
    achieved = true;
    OnAchieve.Raise();
  }
  void Fail() override {
    achieved = false;
    OnFail.Raise();
  }

 private:
  const std::string name;
  bool achieved = false;
};

template <class T>
class CheckableTypedEvent final : public ICheckableTypedEvent<T> {
 public:
  explicit CheckableTypedEvent(std::string name) : name(std::move(name)) {}
  const std::string& Name() const override { return name; }
  bool Achieved() const override { return achieved; }
  void SetAchieved(bool value) { achieved = value; }
  void Achieve(T value) override {
    achieved = true;
    // The explicit this is required: OnAchieve sits in a base class that depends on T, where an
    // unqualified name is not looked up.
    this->OnAchieve.Raise(value);
  }
  void Fail() override {
    achieved = false;
    this->OnFail.Raise();
  }

 private:
  const std::string name;
  bool achieved = false;
};

}  // namespace Orvalis::CheckableEvents
