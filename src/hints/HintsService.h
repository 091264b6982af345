#pragma once
// Opens the first hints screen among the canvas root's game views and completes when that screen
// starts to close; the token only reaches the screen's show. Several callers may wait at once and
// all complete at the next close. A screen that is gone once shown (or that goes away while
// callers wait) ends their waits: at once after the show, as cancelled while they wait. With no
// hints screen at all the call fails before anything shows.
#include <vector>

#include "core/services/IHintsService.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Views {
class ICanvasRoot;
class IHintsUIView;
class View;
}  // namespace Orvalis::Views

namespace Orvalis::Game::Hints {

class HintsService final : public Engine::Component, public IHintsService {
 public:
  Engine::Task<> OpenHintsView(Engine::CancellationToken token) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<HintsService>& t);

 protected:
  // Ends the waits whose screen has been destroyed since.
  void Update() override;
  void OnDestroy() override;

 private:
  Views::IHintsUIView* FindScreen(Engine::Ref<Views::View>& view) const;

  struct Wait {
    Engine::Ref<Views::View> screen;
    Engine::TaskCompletionSource<> closed;
  };
  std::vector<Wait> waits;
  Views::ICanvasRoot* canvasRoot = nullptr;  // injected
};

}  // namespace Orvalis::Game::Hints
