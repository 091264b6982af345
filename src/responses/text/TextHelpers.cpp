/*
 * Provides the text responses with marker replacement and a way to show a one-line message on the
 * first matching view of the canvas.
 */
#include "responses/text/TextHelpers.h"

#include "core/services/IGameMessageView.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"

namespace Orvalis::Game::Interaction {

std::string ReplaceAll(std::string text, const std::string& marker, const std::string& value) {
  // An empty marker matches at every position, so the loop below would never end.
  if (marker.empty()) return text;
  // The search resumes after the inserted value, so a value containing the marker is not replaced
  // again. With "a{0}b{0}" and "12", the first match at 1 gives "a12b{0}", and the search goes on
  // from 3.
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
    text.replace(at, marker.size(), value);
  return text;
}

Views::IGameMessageView* OneLineMessageView(Views::ICanvasRoot& canvasRoot) {
  return Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot.GameViews());
}

// Without a message view the text is dropped; otherwise the showing is not awaited.
void ShowOneLineMessage(Views::ICanvasRoot& canvasRoot, std::string text, Engine::CancellationToken token) {
  if (Views::IGameMessageView* view = OneLineMessageView(canvasRoot))
    view->ShowMessage(std::move(text), token, DefaultMessageColour).Forget();
}

void ShowOneLineMessage(Views::ICanvasRoot& canvasRoot, std::string text, float seconds, Engine::CancellationToken token,
                        Engine::Color colour) {
  if (Views::IGameMessageView* view = OneLineMessageView(canvasRoot))
    view->ShowMessage(std::move(text), seconds, token, colour).Forget();
}

}  // namespace Orvalis::Game::Interaction
