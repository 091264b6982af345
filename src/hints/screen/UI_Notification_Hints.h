#pragma once
// The badge on the open-hints control: raised while a puzzle hint or an item hint is active (their
// asset-typed checkable events achieved with the element's asset, failed when it stops). Using the
// open-hints action during play with the badge up preselects that puzzle, or else that item, in the
// hints screen 100 ms of real time later, and lowers the badge until the next event.
#include <string>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/reflection/TypeBuilder.h"

namespace Engine {
class GameObject;
}
namespace Orvalis::CheckableEvents {
template <class T>
class ICheckableTypedEventsProvider;
}
namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
class IOpenHintsInputAction;
}  // namespace Orvalis::Game::Input
namespace Orvalis::Scriptables {
class IAssetData;
}
namespace Orvalis::Views {
class ICanvasRoot;
}

namespace Orvalis::UI {

class UI_Notification_Hints final : public Engine::Component {
 public:
  using AssetEventsProvider = CheckableEvents::ICheckableTypedEventsProvider<Scriptables::IAssetData*>;

  // The puzzle when one is active, else the item.
  Scriptables::IAssetData* SelectedAsset() const { return currentPuzle ? currentPuzle : currentItem; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<UI_Notification_Hints>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnHintItemActive(Scriptables::IAssetData* asset);
  void OnHintItemUnactive();
  void OnHintPuzleActive(Scriptables::IAssetData* asset);
  void OnHintPuzleUnactive();
  void ShowBadge(bool shown);
  Engine::Task<> OnOpenDiary();

  // Authored fields.
  std::string hintItemActiveName;
  std::string hintPuzleActiveName;
  Engine::Ref<Engine::GameObject> notification_icon;

  Data::ISettings* settings = nullptr;                                            // injected
  Views::ICanvasRoot* canvasRoot = nullptr;                                       // injected
  Game::Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
  AssetEventsProvider* checkableAssetEventsProvider = nullptr;                    // injected
  Game::Input::IOpenHintsInputAction* openHintsInputAction = nullptr;
  Scriptables::IAssetData* currentItem = nullptr;
  Scriptables::IAssetData* currentPuzle = nullptr;
  Engine::Subscriptions listeners;
};

}  // namespace Orvalis::UI
