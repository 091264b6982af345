#pragma once
// What the text responses share: markers replaced in a localized text, and the HUD's one-line
// message view found among the game views at each use. A show does nothing without that view and
// is never awaited: the view keeps the text for its own display time. The colour with all four
// channels 0 and a duration of 0 stand for the view's own.
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/core/math/Color.h"

namespace Orvalis::Views {
class ICanvasRoot;
class IGameMessageView;
}  // namespace Orvalis::Views

namespace Orvalis::Game::Interaction {

// Every occurrence of marker replaced by value; an empty marker replaces nothing.
std::string ReplaceAll(std::string text, const std::string& marker, const std::string& value);

Views::IGameMessageView* OneLineMessageView(Views::ICanvasRoot& canvasRoot);

inline constexpr Engine::Color DefaultMessageColour{0.0f, 0.0f, 0.0f, 0.0f};

void ShowOneLineMessage(Views::ICanvasRoot& canvasRoot, std::string text, Engine::CancellationToken token);
void ShowOneLineMessage(Views::ICanvasRoot& canvasRoot, std::string text, float seconds, Engine::CancellationToken token,
                        Engine::Color colour = DefaultMessageColour);

}  // namespace Orvalis::Game::Interaction
