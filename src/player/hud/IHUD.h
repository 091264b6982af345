#pragma once
// One floating interaction icon on the canvas: it pops in and out by scaling, and its opacity is
// set directly while it is shown.
#include <string>

#include "core/views/IWindow.h"

namespace Engine {
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Orvalis::Game::Player {

class IHUD : public virtual Orvalis::Views::IWindow {
 public:
  virtual Engine::Image* Icon() const = 0;
  virtual void SetIcon(Engine::Image* value) = 0;
  // A label no operation of the game uses.
  virtual Engine::Text* TextMesh() const = 0;
  virtual void SetTextMesh(Engine::Text* value) = 0;
  virtual Engine::Transform* Transform() const = 0;
  // From 0 to 1.
  virtual void SetOpacity(float value) = 0;
};

}  // namespace Orvalis::Game::Player
