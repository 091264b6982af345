#pragma once
// The HUD line through which the game talks to the player during play. A text is up at once and
// the call returns; the view fades in when it was hidden and fades out when the display time has
// run out on the real-time clock (so it runs on while the game is paused), when the game ends,
// when the token of the message that opened the display is cancelled, or when anybody hides the
// view. A different text replaces the shown one in place and restarts the time with its own
// duration; the same text while it is shown is ignored. Each display's token registration and
// handlers go with it, so a long game leaves nothing behind on the application token.
#include <string>

#include "core/services/IGameMessageView.h"
#include "core/views/View.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/math/Color.h"
#include "platform/core/Ref.h"

namespace Engine {
class Text;
}
namespace Orvalis::Game {
class IGameRestarter;
}

namespace Orvalis::Views {

class GameMessageView : public View, public virtual IGameMessageView {
 public:
  void SetMessage(std::string value) override;
  Engine::Task<> ShowMessage(std::string text, float seconds, int maxFontSize, Engine::CancellationToken token,
                             Engine::Color color) override;
  Engine::Task<> ShowMessage(std::string text, float seconds, Engine::CancellationToken token,
                             Engine::Color color) override;
  Engine::Task<> ShowMessage(std::string text, Engine::CancellationToken token, Engine::Color color) override;

  // The label's text ("" without a label).
  std::string Message() const;
  // True while a message is on screen or fading in.
  bool ShowingMessage() const { return showingMessage; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<GameMessageView>& t);

 protected:
  void Awake() override;
  void Update() override;

 private:
  Engine::Task<> MessageTask(float duration, Engine::CancellationToken token);

  // Authored fields.
  Engine::Ref<Engine::Text> textMesh;
  float showTextTime = 1.0f;
  Engine::Color defaultColor = Engine::Color::White();
  int defaultMaxFontSize = 40;

  bool showingMessage = false;
  bool discountShowingTime = false;
  float showingTime = 0.0f;
  Engine::TaskCompletionSource<bool> mytcs;
  Game::IGameRestarter* gameRestarter = nullptr;  // injected
};

}  // namespace Orvalis::Views
