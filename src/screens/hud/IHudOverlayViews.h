#pragma once
// Contracts of the HUD's small views that other folders find by interface.
#include <string>

#include "core/views/IWindow.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/ui/widgets/Sprite.h"

namespace Orvalis::Views {

// The stun overlay: shown until the caught overlay hides.
class IStunPlayer2DEffectView : public virtual IGameView {};

// The full-screen vision image; the caller hides it.
class IThroughtImagePlayerVisionView : public virtual IGameView {
 public:
  using IWindow::Show;
  // Without a sprite the image keeps its previous one.
  virtual Engine::Task<> Show(Engine::Sprite sprite, Engine::CancellationToken token) = 0;
};

class ICounterTextView : public virtual IGameView {
 public:
  virtual void SetText(std::string value) = 0;
  virtual void UpdateText(std::string value) = 0;
};

// The touch-screen overlay of the tutorial, shown and hidden by its step.
class ITouchScreenTutorialView : public virtual IGameView {};

class IImageSwapperView {
 public:
  virtual ~IImageSwapperView() = default;
  virtual void SwapImageSprite(Engine::Sprite sprite) = 0;
};

// The portrait of the character being played.
class ICurrentCharacterView : public virtual IGameView, public virtual IImageSwapperView {};

}  // namespace Orvalis::Views
