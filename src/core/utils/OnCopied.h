#pragma once
// Base of the reactions to the copies made by the ICopyMaker on the same object. It subscribes
// DoOnCopied when its object starts (nothing happens when the object has no copy maker) and
// unsubscribes when it is destroyed.
#include "core/utils/ICopyMaker.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Orvalis::Utils {

class OnCopied : public Engine::Component {
 public:
  virtual void DoOnCopied() = 0;

 protected:
  void Start() override;

  Engine::Ref<ICopyMaker> copyMaker;

 private:
  Engine::Subscription copiedSubscription;
};

}  // namespace Orvalis::Utils
