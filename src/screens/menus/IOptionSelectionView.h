#pragma once
// A view that asks the player to pick one of several options and answers the pick's number.
#include <cstdint>

#include "core/views/IWindow.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Views {

class IOptionSelectionView : public virtual IGameView {
 public:
  // The answer is the player's press alone: the token only cuts the fades short.
  virtual Engine::Task<std::int32_t> ShowAndWaitAnswer(Engine::CancellationToken token) = 0;
};

// One button per game; the answer is the pressed button's position.
class IGameSelectorView : public virtual IOptionSelectionView {};

}  // namespace Orvalis::Views
