#pragma once
// A title above several lines, one label per line in display order; labels after the last line
// and an empty title are switched off. A line beyond the last label is dropped with a warning.
#include <optional>
#include <string>
#include <vector>

#include "core/views/View.h"
#include "platform/async/CancellationToken.h"
#include "platform/core/Ref.h"
#include "screens/hud/IMultipleLinesGameMessageView.h"

namespace Engine {
class Text;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Views {

class MultipleLinesGameMessageView final : public View, public virtual IMultipleLinesGameMessageView {
 public:
  void SetMessages(const std::vector<std::string>& lines) override;
  void SetTitle(const std::string& title) override;
  Engine::Task<> ShowMessage(std::string title, std::vector<std::string> lines, float seconds,
                             Engine::CancellationToken token) override;
  Engine::Task<> ShowMessageWaiting(std::string title, std::vector<std::string> lines, float seconds,
                                    Engine::CancellationToken token) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<MultipleLinesGameMessageView>& t);

 private:
  // Shows the message and answers the task that ends its display (null for -1).
  Engine::Task<> Present(std::string title, std::vector<std::string> lines, float seconds,
                         Engine::CancellationToken token, bool waiting);
  Engine::Task<> MessageTask(Engine::CancellationTokenSource source);

  // Authored fields.
  std::vector<Engine::Ref<Engine::Text>> textMeshes;
  Engine::Ref<Engine::Text> textTitle;
  float showTextTime = 1.0f;

  // The message on screen; each is disposed when the next replaces it.
  std::optional<Engine::CancellationTokenSource> myToken;
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

}  // namespace Orvalis::Views
