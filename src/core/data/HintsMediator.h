#pragma once
// The hints service made by the game installer: when it starts it prepares the catalogue, loads
// the hint progress record (making it on the first run) and, 100 ms of real time later (so also
// while the game is paused), finds the hints screen among the canvas root's views, initializes it
// and saves the record on every change made there while it is shown. Without a catalogue it does
// none of this; without a hints screen, only the operations that save by themselves save.
#include <memory>

#include "core/data/IHintsMediator.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class DataAsset;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Views {
class ICanvasRoot;
class IHintsUIView;
class View;
}  // namespace Orvalis::Views

namespace Orvalis::Data {

class HintDataSaveLoadService;

class HintsMediator final : public Engine::Component, public IHintsMediator {
 public:
  HintsMediator() = default;
  HintsMediator(HintDataSaveLoadService* saveLoadService, std::shared_ptr<Engine::DataAsset> source);

  IHintDataSaveLoad* SaveLoad() const override;
  Orvalis::Scriptables::Hints::IHintsData* Source() const override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<HintsMediator>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Task<> FindHintsView();
  Orvalis::Views::IHintsUIView* HintsView() const;
  void OnOpening();
  void OnClosing();

  // Authored fields.
  Engine::Ref<HintDataSaveLoadService> saveLoadService;
  std::shared_ptr<Engine::DataAsset> source;  // a catalogue asset (IHintsData)

  Orvalis::Views::ICanvasRoot* canvasRoot = nullptr;  // injected
  // The canvas root's component, when it is one: it can go while the first lookup waits (its
  // scene unloads, or the container takes it back when its own injection fails).
  Engine::Ref<Engine::Component> canvasRootComponent;
  Engine::Ref<Orvalis::Views::View> hintsView;
  Engine::Subscription onShow;
  Engine::Subscription onHide;
  // The save handler on every module, while the screen is shown.
  Engine::Subscriptions moduleSubscriptions;
};

}  // namespace Orvalis::Data
