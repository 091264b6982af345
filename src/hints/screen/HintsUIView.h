#pragma once
// The hints screen: two tabs (option 0 puzzles, option 1 items) over the lists the loader builds,
// and the detail pane of the selected entry. Only the entries of the tab in front select. Shown
// during play it pauses the game without the pause menu; the close button and a solve-it request
// resume it. Solve-it and radar requests of the pane in use go out as OnCheat, OnRadar and
// OnAdvancedRadar with the element's name; the radar ones first write the radar setting. The
// selection persists between openings. With no puzzle entry nothing is selected at first and no
// pane shows until an entry is pressed.
#include <map>
#include <string>
#include <vector>

#include "core/views/View.h"
#include "hints/IHintsUIView.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
}  // namespace Engine
namespace Orvalis::Data {
class IHintsMediator;
}
namespace Orvalis::UI::Widgets {
class OptionSelectionWidget;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Views {

class HintsUILoader;
class ISelectableHintView;
namespace Hints {
class HintItemModule;
class HintPuzleModule;
}  // namespace Hints

class HintsUIView final : public View, public IHintsUIView {
 public:
  using View::Show;
  Engine::Task<> Show(Engine::CancellationToken token) override;

  const std::vector<Hints::IHintModule*>& Modules() const override { return modules; }
  Hints::IHintModule* SelectedModule() const override { return selectedModule; }
  ISelectableHintView* SelectedItem() const { return selectedItem; }
  void SelectItemAndShow(Scriptables::Items::IItemData* item) override;
  void SelectPuzleAndShow(Scriptables::Puzles::IPuzleData* puzle) override;
  void SelectItem(Scriptables::Items::IItemData* item) override;
  void SelectPuzle(Scriptables::Puzles::IPuzleData* puzle) override;
  void Init() override;
  void CloseButtonOnClick();

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<HintsUIView>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnUpdateOption();
  void UpdateSubscriptionEvents();
  void OnClickSelectItem(ISelectableHintView* entry);
  void UpdateData();
  void OnModuleDirty();
  Engine::Task<> OnModuleCheatRequested(std::string elementName);
  void OnModuleRadarRequested(const std::string& elementName, bool enable);
  void OnModuleAdvancedRadarRequested(const std::string& elementName, bool enable);
  void ContinueGame();
  Engine::Task<> OnClickedLinkedItem(Scriptables::Items::IItemData* item);
  Engine::Task<> OnClickedLinkedPuzle(Scriptables::Puzles::IPuzleData* puzle);
  void SnapTo(Engine::RectTransform* target);
  int TabValue() const;
  void PickTab(int index);
  std::vector<ISelectableHintView*> ItemEntries() const;
  std::vector<ISelectableHintView*> PuzleEntries() const;

  // Authored fields.
  Engine::Ref<Engine::Button> closeButton;
  Engine::Ref<UI::Widgets::OptionSelectionWidget> optionsWidget;
  Engine::Ref<HintsUILoader> hintsLoader;
  Engine::Ref<Hints::HintItemModule> itemModule;
  Engine::Ref<Hints::HintPuzleModule> puzleModule;
  Engine::Ref<Engine::Image> characterIcon;

  Data::IHintsMediator* mediator = nullptr;                 // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Hints::IHintModule* selectedModule = nullptr;
  ISelectableHintView* selectedItem = nullptr;
  std::vector<Hints::IHintModule*> modules;
  Engine::Subscriptions listeners;
  Engine::Subscriptions moduleListeners;
  Engine::Subscriptions requestListeners;
  // The selection handler of each entry of the tab in front.
  std::map<ISelectableHintView*, Engine::Subscription> selectionListeners;
};

}  // namespace Orvalis::Views
