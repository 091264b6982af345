#pragma once
// The icon and the label of a discrete control, as contextual buttons change them: an icon
// already shown is left alone, and a control without an image or a label ignores the change.
#include <string>

#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Game::Input::ControlFace {

inline void SetIcon(Engine::Image* image, const std::string& icon) {
  if (image && image->Sprite().Name() != icon) image->SetSprite(Engine::Sprite(icon));
}

inline void SetText(Engine::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace Orvalis::Game::Input::ControlFace
