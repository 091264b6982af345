#pragma once
// The end-of-game screen.
#include <string>

#include "core/views/IWindow.h"

namespace Orvalis::Views {

class ICompleteGameUIView : public virtual IGameView {
 public:
  // Shows the localized text (an empty key stays empty), plays the credits animation, completes
  // when the back-to-menu button (or the play-again button, where there is one) is pressed and
  // then hides the view.
  virtual Engine::Task<> ShowGameComplete(std::string textKey, Engine::CancellationToken token) = 0;
  // Whether the last ShowGameComplete ended by the play-again button.
  virtual bool PlayAgainChosen() const = 0;
};

}  // namespace Orvalis::Views
