#pragma once
// A recipe text of the level that can be shown on the multi-line message view and hidden again;
// both complete at once while the view runs on its own.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Views {

class IShowRecipeMessage {
 public:
  virtual ~IShowRecipeMessage() = default;
  virtual Engine::Task<> Show(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> Hide(Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Views
