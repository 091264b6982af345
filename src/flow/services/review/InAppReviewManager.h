#pragma once
// The shared review relay: Initialize raises OnInitialize, Show raises OnShowEvent. Level data may
// call both by name as signal reactions.
#include "flow/services/review/IInAppReviewManager.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Rate {

class InAppReviewManager final : public Engine::Component, public IInAppReviewManager {
 public:
  static void Reflect(Engine::TypeBuilder<InAppReviewManager>& t);

  void Initialize() override { OnInitialize.Raise(); }
  void Show() override { OnShowEvent.Raise(); }
};

}  // namespace Orvalis::Rate
