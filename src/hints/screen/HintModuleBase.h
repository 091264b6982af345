#pragma once
// What the two detail panes share: the description, locations, solve-it and two radar sections
// (each may be missing), their wiring to the pane's events, and the steps of a refresh that do not
// depend on the record's kind. Requests are raised only while an element is current.
#include <string>
#include <vector>

#include "core/views/View.h"
#include "hints/IHintModule.h"
#include "hints/screen/sections/HintCheatView.h"
#include "hints/screen/sections/HintImagesView.h"
#include "hints/screen/sections/HintRadarView.h"
#include "hints/screen/sections/HintTextView.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Scriptables {
class IAssetData;
}

namespace Orvalis::Views::Hints {

class HintModuleBase : public View, public virtual IHintModule {
 public:
  Orvalis::Views::IWindow* View() const override { return const_cast<HintModuleBase*>(this); }
  const std::string& CurrentHintElementName() const { return currentHintElementName; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<HintModuleBase>& t);

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Wires one more section's unlock notice to the pane's change event.
  void WireUnlock(UnlockableHintContentView* section);
  // Steps 2 to 6 of a refresh, for the element's asset and its location icons.
  void UpdateSections(Data::Hints::IHintData* data, const Scriptables::IAssetData& asset,
                      const std::vector<Engine::Sprite>& locationIcons);
  static void Show(UnlockableHintContentView* section, bool shown);

  // Authored fields.
  Engine::Ref<HintTextView> descriptionView;
  Engine::Ref<HintImagesView> locationsView;
  Engine::Ref<HintCheatView> cheatView;
  Engine::Ref<HintRadarView> radarView;
  Engine::Ref<HintRadarView> advancedRadarView;

  Game::ILocalizationService* locService = nullptr;  // injected
  std::string currentHintElementName;
  Engine::Subscriptions sectionSubscriptions;

 private:
  void RequestCheat();
  void RequestRadar(bool enable);
  void RequestAdvancedRadar(bool enable);
  void OnUnlockAdvancedRadar();
};

}  // namespace Orvalis::Views::Hints
