/*
 * Connects the sections of a hint detail pane to the pane's own events and fills them for the
 * selected element. Awake subscribes to the sections; on each refresh a derived pane stores
 * currentHintElementName and calls UpdateSections, and presses in the sections travel back out as
 * pane events carrying that name. Any section reference may be null and is checked before use. The
 * name has to be stored before UpdateSections runs, because initializing a radar can already raise
 * a request that carries it.
 */
#include "hints/screen/HintModuleBase.h"

#include "core/data/ISettings.h"
#include "core/scriptables/IAssetData.h"
#include "core/services/ILocalizationService.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Views::Hints {

void HintModuleBase::Inject(Engine::Resolver& resolver) {
  Views::View::Inject(resolver);
  locService = &resolver.Resolve<Game::ILocalizationService>();
}

void HintModuleBase::WireUnlock(UnlockableHintContentView* section) {
  if (section) sectionSubscriptions += section->OnClickUnlockEvent.Add([this] { OnGetDirtyEvent.Raise(); });
}

void HintModuleBase::Awake() {
  Views::View::Awake();
  WireUnlock(descriptionView.Get());
  WireUnlock(locationsView.Get());
  if (HintCheatView* cheat = cheatView.Get()) {
    sectionSubscriptions += cheat->OnCheatRequested.Add([this] { RequestCheat(); });
    WireUnlock(cheat);
  }
  if (HintRadarView* radar = radarView.Get()) {
    sectionSubscriptions += radar->OnRadarRequested.Add([this](bool enable) { RequestRadar(enable); });
    WireUnlock(radar);
  }
  // The unlock of this radar goes to OnUnlockAdvancedRadar rather than through WireUnlock, so the
  // plain radar is stopped before the change event goes out.
  if (HintRadarView* radar = advancedRadarView.Get()) {
    sectionSubscriptions += radar->OnRadarRequested.Add([this](bool enable) { RequestAdvancedRadar(enable); });
    sectionSubscriptions += radar->OnClickUnlockEvent.Add([this] { OnUnlockAdvancedRadar(); });
  }
}

void HintModuleBase::OnDestroy() { sectionSubscriptions.Clear(); }

// The name stays empty until the first refresh stores one, so a press before that raises nothing.
// The two radar requests below follow the same rule.
void HintModuleBase::RequestCheat() {
  if (!currentHintElementName.empty()) OnCheatRequested.Raise(currentHintElementName);
}

void HintModuleBase::RequestRadar(bool enable) {
  if (!currentHintElementName.empty()) OnRadarRequested.Raise(currentHintElementName, enable);
}

void HintModuleBase::RequestAdvancedRadar(bool enable) {
  if (!currentHintElementName.empty()) OnAdvancedRadarRequested.Raise(currentHintElementName, enable);
}

void HintModuleBase::OnUnlockAdvancedRadar() {
  if (HintRadarView* radar = radarView.Get()) radar->StopAndDisable();
  OnGetDirtyEvent.Raise();
}

void HintModuleBase::Show(UnlockableHintContentView* section, bool shown) {
  if (section) section->gameObject().SetActive(shown);
}

void HintModuleBase::UpdateSections(Data::Hints::IHintData* data, const Scriptables::IAssetData& asset,
                                    const std::vector<Engine::Sprite>& locationIcons) {
  // One flag of the asset governs three sections: without cheats the solve-it section and both
  // radars are hidden and not initialized for this record.
  const bool cheats = asset.HasCheats();
  if (HintCheatView* cheat = cheatView.Get()) {
    Show(cheat, cheats);
    if (cheats) cheat->Initialize(data);
  }
  // Initializing an unlocked radar asks for it off before the setting is read back.
  if (HintRadarView* radar = radarView.Get()) {
    Show(radar, cheats);
    if (cheats) {
      radar->Initialize(data);
      // The read must follow Initialize. If the radar was on and is unlocked, Initialize raises an
      // off request, the screen writes false to the setting, and this line then shows the switch
      // as off; an earlier read would still show it as on.
      radar->UpdateEnableView(settings->RadarEnable());
    }
  }
  if (HintRadarView* radar = advancedRadarView.Get()) {
    Show(radar, cheats);
    if (cheats) {
      radar->Initialize(data);
      radar->UpdateEnableView(settings->AdvancedRadarEnable());
    }
  }
  if (HintTextView* description = descriptionView.Get()) {
    description->Initialize(data);
    description->SetText(locService->GetLocalizedText(asset.Description()));
  }
  if (HintImagesView* locations = locationsView.Get()) {
    // An empty icon list hides the section and leaves its old icons untouched, while one icon is
    // enough to show and refill it.
    Show(locations, !locationIcons.empty());
    if (!locationIcons.empty()) {
      locations->Initialize(data);
      locations->SetIcons(locationIcons);
    }
  }
}

void HintModuleBase::Reflect(Engine::TypeBuilder<HintModuleBase>& t) {
  t.Base<Views::View>()
      .Field("descriptionView", &HintModuleBase::descriptionView)
      .Field("locationsView", &HintModuleBase::locationsView)
      .Field("cheatView", &HintModuleBase::cheatView)
      .Field("radarView", &HintModuleBase::radarView)
      .Field("advancedRadarView", &HintModuleBase::advancedRadarView);
}

}  // namespace Orvalis::Views::Hints
