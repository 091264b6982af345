/*
 * Connects the hint catalogue, the progress record and the hints screen. Start prepares the first
 * two, then launches FindHintsView, which waits briefly, looks up the screen and subscribes to its
 * show and hide events. From then on, opening the screen attaches a save handler to its modules
 * and closing it removes them.
 */
#include "core/data/HintsMediator.h"

#include <fmt/format.h>

#include "core/data/HintDataSaveLoadService.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "hints/IHintModule.h"
#include "hints/IHintsData.h"
#include "hints/IHintsUIView.h"
#include "platform/async/FrameScheduler.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/level/assets/DataAsset.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Data {

HintsMediator::HintsMediator(HintDataSaveLoadService* saveLoadService, std::shared_ptr<Engine::DataAsset> source)
    : saveLoadService(saveLoadService), source(std::move(source)) {}

IHintDataSaveLoad* HintsMediator::SaveLoad() const { return saveLoadService.Get(); }

// Null both when no source is set and when the asset is of another kind; Start tells the two apart
// by testing source itself.
Scriptables::Hints::IHintsData* HintsMediator::Source() const {
  return dynamic_cast<Scriptables::Hints::IHintsData*>(source.get());
}

void HintsMediator::Inject(Engine::Resolver& resolver) {
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  // Stays null when the canvas root is not a component; FindHintsView then uses the interface
  // pointer without a lifetime check.
  canvasRootComponent = dynamic_cast<Engine::Component*>(canvasRoot);
}

void HintsMediator::Start() {
  Scriptables::Hints::IHintsData* catalogue = Source();
  if (!catalogue) {
    if (source) Engine::Debug::LogWarning(fmt::format("{}: 'source' is not a hint catalogue", Name()));
    return;
  }
  catalogue->Initialize();
  if (HintDataSaveLoadService* records = saveLoadService.Get()) {
    // Init goes first so that a first run stores a record for Load to read back, and so that Load
    // has a catalogue to rebuild from if the stored text is unusable.
    records->Init(catalogue);
    records->Load();
  } else {
    Engine::Debug::LogWarning(fmt::format("{}: 'saveLoadService' is missing; hint progress is not kept", Name()));
  }
  // Start does not wait for the lookup, so it returns before the screen has been found and
  // initialized.
  FindHintsView().Forget();
}

Engine::Task<> HintsMediator::FindHintsView() {
  // Real time, so a start during a pause still finds the screen.
  auto wait = Engine::WaitForSecondsRealtime(0.1f);
  co_await wait;
  // The mediator can be destroyed during the wait, and subscribing after that would leave handlers
  // pointing at it.
  if (IsDestroyed()) co_return;
  // WasSet separates a root that was never a component, which may still be used, from a component
  // that has since gone, whose raw canvasRoot pointer must not be followed.
  if (canvasRootComponent.WasSet() && !canvasRootComponent) {
    Engine::Debug::LogWarning(fmt::format("{}: the canvas root is gone; the hints screen is not prepared", Name()));
    co_return;
  }
  Views::IHintsUIView* view = Views::ViewExtensions::GetFirstViewOfType<Views::IHintsUIView>(canvasRoot->GameViews());
  if (!view) co_return;
  // Keeps a reference to the view rather than the raw interface pointer, so HintsView gives null
  // once the view is gone and OnOpening then does nothing.
  hintsView = dynamic_cast<Views::View*>(view);
  view->Init();
  onShow = view->OnShow.Add([this] { OnOpening(); });
  onHide = view->OnHide.Add([this] { OnClosing(); });
}

Views::IHintsUIView* HintsMediator::HintsView() const {
  return dynamic_cast<Views::IHintsUIView*>(hintsView.Get());
}

void HintsMediator::OnOpening() {
  Views::IHintsUIView* view = HintsView();
  if (!view) return;
  for (Views::Hints::IHintModule* module : view->Modules()) {
    if (!module) continue;
    // The service is looked up on each change rather than captured, so a missing one simply means
    // no save.
    moduleSubscriptions += module->OnGetDirtyEvent.Add([this] {
      if (IHintDataSaveLoad* records = SaveLoad()) records->Save();
    });
  }
}

// Without this, each reopening would add another handler to every module, and after two openings
// one change would save twice.
void HintsMediator::OnClosing() { moduleSubscriptions.Clear(); }

// The handlers capture this, so they must be gone from the modules if the mediator is destroyed
// while the screen is open.
void HintsMediator::OnDestroy() { moduleSubscriptions.Clear(); }

void HintsMediator::Reflect(Engine::TypeBuilder<HintsMediator>& t) {
  t.Field("saveLoadService", &HintsMediator::saveLoadService).Field("source", &HintsMediator::source);
}

BRASK_REGISTER_COMPONENT(HintsMediator);

}  // namespace Orvalis::Data
