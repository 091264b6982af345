#pragma once
// The relay of the store review: Initialize and Show only raise their events, for whichever store
// component listens; with nobody listening they do nothing.
#include "platform/core/Event.h"

namespace Orvalis::Rate {

class IInAppReviewManager {
 public:
  virtual ~IInAppReviewManager() = default;

  Engine::Event<> OnInitialize;
  Engine::Event<> OnShowEvent;

  virtual void Initialize() = 0;
  virtual void Show() = 0;
};

}  // namespace Orvalis::Rate
