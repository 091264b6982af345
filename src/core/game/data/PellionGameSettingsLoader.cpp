/*
 * Fills the settings object from the store and passes the values on to the audio, localization and
 * input objects that act on them. LoadSettings branches on the first-run mark, then takes the same
 * path for both cases: a first run stores the settings' current values and ApplyStored reads them
 * straight back. The language stays outside that path, restored at once on later runs and picked
 * by a delayed coroutine on the first. Injection has to come before LoadSettings, since the
 * service pointers are used without a null check.
 */
#include "core/game/data/PellionGameSettingsLoader.h"

#include <glm/vec2.hpp>

#include "core/data/ISaveLoadService.h"
#include "core/data/ISettings.h"
#include "core/services/IAudioProvider.h"
#include "core/services/ILocalizationService.h"
#include "core/utils/ITimeAdapter.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameMovementInputView.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/layout/RectTransform.h"

namespace Pellion::Game::Data {
namespace {
// Side of the stick's rect at a joystick size of 1; a size of 0.5 gives 160.
constexpr float JoystickUnits = 320.0f;
}

void PellionGameSettingsLoader::Inject(Engine::Resolver& resolver) {
  saveLoadService = &resolver.Resolve<Orvalis::Data::ISaveLoadService>();
  settings = &resolver.Resolve<Orvalis::Data::ISettings>();
  localizationService = &resolver.Resolve<Orvalis::Game::ILocalizationService>();
  audioProvider = &resolver.Resolve<Orvalis::Game::Audio::IAudioProvider>();
  timeAdapter = &resolver.Resolve<Orvalis::Utils::ITimeAdapter>();
  gameInputControllerManager = &resolver.Resolve<Orvalis::Game::Input::IGameInputControllerManager>();
}

void PellionGameSettingsLoader::LoadSettings() {
  Orvalis::Data::ILoadService& load = *saveLoadService->LoadService();
  if (load.LoadIntProperty("Initialized") != 0) {
    settings->SetLanguage(load.LoadIntProperty("Language"));
    // The language is read back from the settings, not from the store, so the service gets the
    // value the settings really hold. ApplyStored does the same with the two volumes.
    localizationService->SetLanguage(settings->Language());
  } else {
    // The first run's defaults and its mark land in one durable commit, not one commit each.
    saveLoadService->SaveService()->SaveTogether([this] {
      WriteDefaults();
      // The coroutine saves "Language" only after its delay, so that key is not among those this
      // group commits.
      TakeLanguage().Forget();
      // Sharing the group with the defaults makes the mark reliable: a stored 1 means that the
      // keys ApplyStored reads were written as well.
      saveLoadService->SaveService()->SaveIntProperty("Initialized", 1);
    });
  }
  // A first run needs this too, because writing the defaults does not set the volumes or call the
  // settings' Update methods.
  ApplyStored();
  ResizeMovementStick();
}

// The settings' present values serve as the defaults, so this must run before ApplyStored changes
// them. The key strings have to match those in ApplyStored; a key renamed on one side only would
// be read without ever having been written.
void PellionGameSettingsLoader::WriteDefaults() {
  Orvalis::Data::ISaveService& save = *saveLoadService->SaveService();
  save.SaveBoolProperty("Tutorial", settings->Tutorial());
  save.SaveBoolProperty("InteractionPreview", settings->InteractionPreview());
  save.SaveFloatProperty("Music", settings->Music());
  save.SaveFloatProperty("Sound", settings->Sound());
  save.SaveBoolProperty("Darker", settings->Darker());
  save.SaveBoolProperty("Subtitles", settings->Subtitles());
  save.SaveIntProperty("Quality", settings->GraphicsQuality());
  save.SaveFloatProperty("Sensitivity", settings->SensivityValue());
  save.SaveFloatProperty("Transparency", settings->Transparency());
  save.SaveBoolProperty("Vibration", settings->Vibration());
  save.SaveBoolProperty("SkipIntro", settings->SkipIntro());
  save.SaveBoolProperty("TrapSkinSelected", settings->TrapSkinSelected());
  save.SaveBoolProperty("ControlsHints", settings->ControlHints());
}

// The order within each group matters: the value is set first, and the Update or volume call after
// it works from what the settings now hold. UpdateQuality and UpdateTransparency take no argument,
// so calling them earlier would apply the old value.
void PellionGameSettingsLoader::ApplyStored() {
  Orvalis::Data::ILoadService& load = *saveLoadService->LoadService();
  settings->SetGraphicsQuality(load.LoadIntProperty("Quality"));
  settings->UpdateQuality();
  settings->SetMusic(load.LoadFloatProperty("Music"));
  audioProvider->SetMusicVolume(settings->Music());
  settings->SetSound(load.LoadFloatProperty("Sound"));
  audioProvider->SetSoundVolume(settings->Sound());
  settings->SetTutorial(false);
  settings->SetSkipIntro(load.LoadBoolProperty("SkipIntro"));
  settings->SetInteractionPreview(load.LoadBoolProperty("InteractionPreview"));
  settings->SetSensivityValue(load.LoadFloatProperty("Sensitivity"));
  settings->SetTransparency(load.LoadFloatProperty("Transparency"));
  settings->UpdateTransparency();
  settings->SetVibration(load.LoadBoolProperty("Vibration"));
  settings->UpdateVibration(settings->Vibration());
  settings->SetControlHints(load.LoadBoolProperty("ControlsHints"));
  settings->UpdateControlHints(settings->ControlHints());
  settings->SetDarker(load.LoadBoolProperty("Darker"));
  settings->SetSubtitles(load.LoadBoolProperty("Subtitles"));
  settings->SetTrapSkinSelected(load.LoadBoolProperty("TrapSkinSelected"));
}

// The size comes from what the settings already hold, as ApplyStored loads no joystick size. With
// no active scheme, no movement view in it or no rect on that view, nothing is resized.
void PellionGameSettingsLoader::ResizeMovementStick() {
  Orvalis::Game::Input::IGameInputController* scheme = gameInputControllerManager->GameInputController();
  if (!scheme) return;
  auto* stick =
      Orvalis::Views::ViewExtensions::GetFirstViewOfType<Orvalis::Game::Input::IGameMovementInputView>(scheme->InputViews());
  if (!stick) return;
  if (Engine::RectTransform* rect = stick->RectTransform()) {
    const float side = settings->JoystickSize() * JoystickUnits;
    rect->SetSizeDelta(glm::vec2(side, side));
  }
}

Engine::Task<> PellionGameSettingsLoader::TakeLanguage() {
  Engine::Task<> wait = timeAdapter->Delay(1000);
  co_await wait;
  // The language is asked for after the wait, so the id is that of whatever the localization
  // service has current by then. The store, the settings and the service then all get this same
  // id. These lines use the component's own pointers, so it has to outlive the wait.
  const std::int32_t language = localizationService->GetLanguageID(localizationService->CurrentLanguage());
  saveLoadService->SaveService()->SaveIntProperty("Language", language);
  settings->SetLanguage(language);
  localizationService->SetLanguage(language);
}

// Nothing here is authored; the members are all injected.
void PellionGameSettingsLoader::Reflect(Engine::TypeBuilder<PellionGameSettingsLoader>&) {}

BRASK_REGISTER_COMPONENT(PellionGameSettingsLoader);

}  // namespace Pellion::Game::Data
