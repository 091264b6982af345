#pragma once
// A modal message box with one or two buttons. Each popup adds its own listeners and removes
// every listener of its buttons once answered, so a popup opened before the last one was answered
// shares its press. The cancel button of the two-button form appears after
// `cancelButtonAppearDelay` seconds of game time, and only while the answer is pending.
#include "core/views/View.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Ref.h"
#include "screens/modal/IPopupUIView.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game {
class ILocalizationService;
}

namespace Orvalis::Views {

class PopupUIView final : public View, public virtual IPopupUIView {
 public:
  Engine::Task<bool> ShowAcceptPopUp(std::optional<std::vector<std::string>> messages, std::string acceptText,
                                     Engine::CancellationToken token) override;
  Engine::Task<bool> ShowAcceptCancelPopUp(std::optional<std::vector<std::string>> messages, std::string acceptText,
                                           std::string cancelText, Engine::CancellationToken token) override;
  void SetMessageText(std::string value);

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PopupUIView>& t);

 protected:
  void OnDestroy() override;

 private:
  void SetMessages(const std::optional<std::vector<std::string>>& messages);
  void SetLabel(const Engine::Ref<Engine::Text>& label, const std::string& key);
  Engine::Task<> ShowCancelLater(Engine::TaskCompletionSource<bool> answer);

  // Authored fields.
  Engine::Ref<Engine::Button> acceptButton;
  Engine::Ref<Engine::Button> cancelButton;
  Engine::Ref<Engine::Text> messageText;
  Engine::Ref<Engine::Text> acceptText;
  Engine::Ref<Engine::Text> cancelText;
  float cancelButtonAppearDelay = 0.0f;

  // The answers still pending, released if the popup is destroyed first.
  std::vector<Engine::TaskCompletionSource<bool>> pending;
  Utils::ITimeAdapter* timeAdapter = nullptr;                 // injected
  Game::ILocalizationService* localizationService = nullptr;  // injected
};

}  // namespace Orvalis::Views
