#pragma once
// A named fact that components achieve, fail, wait for and read. Handlers run synchronously, in
// subscription order, before Achieve or Fail returns.
#include <string>

#include "platform/core/Event.h"

namespace Orvalis::CheckableEvents {

class ICheckableEvent {
 public:
  virtual ~ICheckableEvent() = default;
  virtual const std::string& Name() const = 0;
  virtual bool Achieved() const = 0;
  Engine::Event<> OnFail;
  // Clears Achieved, then raises OnFail, on every call.
  virtual void Fail() = 0;
};

class ICheckableSimpleEvent : public ICheckableEvent {
 public:
  Engine::Event<> OnAchieve;
  // Sets Achieved, then raises OnAchieve, on every call.
  virtual void Achieve() = 0;
};

template <class T>
class ICheckableTypedEvent : public ICheckableEvent {
 public:
  Engine::Event<T> OnAchieve;
  // Sets Achieved, then raises OnAchieve with the value; the value is not kept.
  virtual void Achieve(T value) = 0;
};

}  // namespace Orvalis::CheckableEvents
