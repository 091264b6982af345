#pragma once
// Stand-ins for the services that views and button components use, until their own subsystems
// exist: a pause controller that only flips the flag and the time scale, an audio provider that
// records what it is asked (and how often the effects were paused and resumed), a player whose
// hands carry what the test gives them, a canvas root and a localization table, a game restarter
// and a control-scheme manager with one scheme, a weapons recharger that counts; item and puzzle assets and a hints screen with two
// detail panes for the hint catalogue and its users.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/scriptables/IPuzleData.h"
#include "core/services/IAudioProvider.h"
#include "core/services/IGameRestarter.h"
#include "core/services/ILocalizationService.h"
#include "core/services/IPauseController.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "hints/IHintModule.h"
#include "hints/IHintsUIView.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "interaction/items/IGrabbable.h"
#include "interaction/items/IItemData.h"
#include "platform/core/math/AnimationCurve.h"
#include "platform/core/Time.h"
#include "platform/level/assets/DataAsset.h"
#include "platform/reflection/TypeBuilder.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"
#include "player/hands/IWeaponsRecharger.h"

namespace Orvalis::Testing {

class FakePauseController final : public Game::IPauseController {
 public:
  // What it was asked, in order: "Pause" or "PauseWithMenu", "Unpause" or "Continue".
  std::vector<std::string> calls;

  bool IsPaused() const override { return paused; }
  Engine::Task<bool> PauseGame(bool showMenu, Engine::CancellationToken token) override {
    calls.push_back(showMenu ? "PauseWithMenu" : "Pause");
    paused = true;
    OnPauseGame.Raise();
    Engine::Time::SetTimeScale(0.0f);
    return Engine::Task<bool>::FromResult(true);
  }
  void UnpauseGame(bool continueGame) override {
    calls.push_back(continueGame ? "Continue" : "Unpause");
    Engine::Time::SetTimeScale(1.0f);
    paused = false;
  }

 private:
  bool paused = false;
};

// `Bases` lets the stand-in also be a component of a service template.
template <class... Bases>
class BasicFakeAudioProvider final : public Bases..., public Game::Audio::IAudioProvider {
 public:
  std::vector<std::string> played;
  int soundPauses = 0;
  int soundUnpauses = 0;
  std::vector<std::pair<std::string, float>> stoppedWithFade;
  std::vector<float> musicVolumes;
  std::vector<float> soundVolumes;
  // The short forms of the 3D plays, by name.
  std::vector<std::string> followed;
  std::vector<std::string> atTransform;

  std::shared_ptr<Game::Audio::IAudioResult> PlaySound(const std::string& name, float, float, float) override {
    played.push_back(name);
    return nullptr;
  }
  std::shared_ptr<Game::Audio::IAudioResult> PlaySound(const std::string& name) override {
    played.push_back(name);
    return nullptr;
  }
  void StopSoundWithFade(const std::string& name, float seconds) override { stoppedWithFade.emplace_back(name, seconds); }

  std::shared_ptr<Game::Audio::IAudioResult> Play3DSoundAtTransform(const std::string&, Engine::Transform*, float,
                                                                    float, float) override {
    return nullptr;
  }
  std::shared_ptr<Game::Audio::IAudioResult> Play3DSoundFollowingTransform(const std::string&, Engine::Transform*,
                                                                           float, float, float) override {
    return nullptr;
  }
  std::shared_ptr<Game::Audio::IAudioResult> Play3DSoundFollowingTransform(const std::string& name,
                                                                           Engine::Transform*) override {
    followed.push_back(name);
    return nullptr;
  }
  std::shared_ptr<Game::Audio::IAudioResult> Stop3DSoundOfTransform(const std::string& name, Engine::Transform*) override {
    stopped3D.push_back(name);
    return nullptr;
  }
  std::vector<std::string> stopped3D;
  std::shared_ptr<Game::Audio::IAudioResult> Play3DSoundAtTransform(const std::string& name, Engine::Transform*) override {
    atTransform.push_back(name);
    return nullptr;
  }
  std::shared_ptr<Game::Audio::IAudioResult> Play3DSoundAtPosition(const std::string&, glm::vec3, float, float,
                                                                   float) override {
    return nullptr;
  }
  std::shared_ptr<Game::Audio::IAudioResult> Play3DSoundAtPosition(const std::string&, glm::vec3) override {
    return nullptr;
  }
  std::shared_ptr<Game::Audio::IGetMixer> sfxMixer;  // none unless a test sets one
  std::shared_ptr<Game::Audio::IGetMixer> GetSfxMixer() override { return sfxMixer; }
  std::shared_ptr<Game::Audio::IGetMixer> GetMusicMixer() override { return nullptr; }
  void PauseSound() override { ++soundPauses; }
  void PauseMusic() override {}
  void UnPauseSound() override { ++soundUnpauses; }
  void UnPauseMusic() override {}
  void PauseEverything() override {}
  void UnpauseEverything() override {}
  void StopAll() override { ++stopAlls; }
  int stopAlls = 0;
  void StopSound(const std::string&) override {}
  void StopAll3DSoundOfTransform(Engine::Transform* transform) override { stoppedAllOf.push_back(transform); }
  std::vector<Engine::Transform*> stoppedAllOf;
  void SetNormalPostEffects() override {}
  void SetHiddenPostEffects() override {}
  void SetPausedPostEffects() override {}
  void SetNoPausedPostEffects() override {}
  void MuteMusic() override {}
  void UnMuteMusic() override {}
  void MuteSound() override {}
  void UnMuteSound() override {}
  void SetMusicVolume(float value) override { musicVolumes.push_back(value); }
  void SetSoundVolume(float value) override { soundVolumes.push_back(value); }
};

using FakeAudioProvider = BasicFakeAudioProvider<>;

// `Bases` lets the stand-in also be a component of a scene object; its root is then set by the test.
template <class... Bases>
class BasicFakeGrabbable final : public Bases..., public Game::Interaction::IGrabbable {
 public:
  explicit BasicFakeGrabbable(std::string identifier = "unnamed") : identifier(std::move(identifier)) {}
  Engine::Transform* root = nullptr;

  Scriptables::Items::IItemData* ItemData() const override { return nullptr; }
  const std::string& ItemIdentifier() const override { return identifier; }
  Engine::Transform* ItemTransform() const override { return root; }
  void SetItemTransform(Engine::Transform* value) override { root = value; }
  Engine::Transform* OffsetOnGrab() const override { return nullptr; }
  void SetOffsetOnGrab(Engine::Transform*) override {}
  Engine::AnimatorOverrideController* ItemAnimator() const override { return nullptr; }
  bool CanDrop() const override { return true; }
  Engine::Task<> ItemToHand(Engine::Transform*, bool, Engine::CancellationToken) override { return {}; }
  void Drop(Engine::Transform*, glm::vec3) override {}
  void Hide() override {}
  void Show() override {}

 private:
  std::string identifier;
};

using FakeGrabbable = BasicFakeGrabbable<>;

// Hands that carry whatever Carry gives them. `calls` lists "Grab <identifier>", "Drop" (animated)
// and "DropAtOnce".
class FakeItemsGrabber final : public Game::Player::IItemsGrabber {
 public:
  std::vector<std::string> calls;
  void Carry(Game::Interaction::IGrabbable* item) { current = item; }

  bool CarryingItem() const override { return current != nullptr; }
  Game::Interaction::IGrabbable* CurrentItem() const override { return current; }
  void SetCurrentItem(Game::Interaction::IGrabbable* value) override { current = value; }
  bool CanGrab() const override { return true; }
  void SetCanGrab(bool) override {}
  Engine::Task<> GrabItem(Game::Interaction::IGrabbable* item, Engine::CancellationToken) override {
    calls.push_back("Grab " + (item ? item->ItemIdentifier() : std::string("nothing")));
    current = item;
    return {};
  }
  Engine::Task<> DropItem(Engine::CancellationToken) override {
    calls.push_back("Drop");
    current = nullptr;
    return {};
  }
  Engine::Task<> DropItem() override {
    calls.push_back("DropAtOnce");
    current = nullptr;
    return {};
  }
  void OnConsumeItem() override { current = nullptr; }

 private:
  Game::Interaction::IGrabbable* current = nullptr;
};

// Counts the recharges of the current weapon.
class FakeWeaponsRecharger final : public Game::Player::IWeaponsRecharger {
 public:
  int recharges = 0;
  Game::Interaction::Weapons::IRechargable* CurrentWeapon() const override { return nullptr; }
  void SetCurrentWeapon(Game::Interaction::Weapons::IRechargable*) override {}
  void RechargeCurrentWeapon(Engine::ObjectTemplate*, std::int32_t) override { ++recharges; }
  void RechargeCurrentWeapon() override { ++recharges; }
};

// Only the hands (and the weapons recharger, which counts) are real. `Bases` lets the stand-in
// also be a component of a scene object.
template <class... Bases>
class BasicFakePlayer final : public Bases..., public Game::Player::IPlayer {
 public:
  FakeItemsGrabber hands;
  FakeWeaponsRecharger recharger;
  Engine::Transform* playerTransform = nullptr;  // the object the game flow activates between lives
  bool canMove = false;
  bool canLook = false;
  int resets = 0;

  // Hands of the test's own, used instead of `hands` when set.
  Game::Player::IItemsGrabber* otherHands = nullptr;
  Game::Player::IItemsGrabber* ItemsGrabber() const override {
    if (otherHands) return otherHands;
    return const_cast<FakeItemsGrabber*>(&hands);
  }

  Game::Player::IPlayerCamera* camera = nullptr;      // none unless a test sets one
  Game::Player::IPlayerMovement* movement = nullptr;  // none unless a test sets one
  Game::Player::IPlayerCamera* PlayerCamera() const override { return camera; }
  Game::Player::IPlayerMovement* PlayerMovement() const override { return movement; }
  Game::Player::IPlayerAnimator* playerAnimator() const override { return nullptr; }
  Game::Player::IItemsSelector* selector = nullptr;  // none unless a test sets one
  Game::Player::IItemsSelector* ItemsSelector() const override { return selector; }
  Game::Player::IItemsInteractor* ItemsInteractor() const override { return nullptr; }
  Game::Player::IItemsCrafter* ItemsCrafter() const override { return nullptr; }
  Game::Player::IWeaponsRecharger* WeaponsRecharger() const override {
    return const_cast<FakeWeaponsRecharger*>(&recharger);
  }
  bool CanMove() const override { return canMove; }
  void SetCanMove(bool value) override { canMove = value; }
  bool CanLook() const override { return canLook; }
  void SetCanLook(bool value) override { canLook = value; }
  bool standing = true;
  bool IsStanding() const override { return standing; }
  bool alive = true;
  bool Alive() const override { return alive; }
  float Speed() const override { return 0.0f; }
  float heightModifier = 0.0f;
  void SetHeightModifier(float value) override { heightModifier = value; }
  Game::IA::IZoneDetector* zoneDetector = nullptr;  // none unless a test sets one
  Game::IA::IZoneDetector* ZoneDetector() const override { return zoneDetector; }
  Game::IA::ITarget* target = nullptr;  // none unless a test sets one
  Game::IA::ITarget* TargetBehaviour() const override { return target; }
  Engine::Transform* PlayerTransform() const override { return playerTransform; }
  Engine::Task<> Spawn(Engine::Transform*, bool, Engine::CancellationToken) override { return {}; }
  Engine::Task<> StandUp(Engine::CancellationToken) override { return {}; }
  Engine::Task<> BendDown(Engine::CancellationToken) override { return {}; }
  bool CanStandup() const override { return true; }
  // The walk along a path, when a test gives one; otherwise it completes at once.
  std::function<Engine::Task<>(std::vector<Engine::Transform*>, Engine::CancellationToken)> walk;
  Engine::Task<> MoveTo(std::vector<Engine::Transform*> path, Engine::CancellationToken token) override {
    if (walk) return walk(std::move(path), token);
    return {};
  }
  // Every glide asked for, by its target; each completes at once.
  std::vector<glm::vec3> glides;
  Engine::Task<> MoveTo(glm::vec3 target, float, Engine::AnimationCurve, Engine::CancellationToken) override {
    glides.push_back(target);
    return {};
  }
  std::vector<Engine::Transform*> teleports;
  void Teleport(Engine::Transform* target) override {
    teleports.push_back(target);
    if (playerTransform && target) playerTransform->SetPositionAndRotation(target->Position(), target->Rotation());
  }
  Engine::Task<> LookAt(glm::vec3, Engine::CancellationToken) override { return {}; }
  Engine::Task<> JumpScare(glm::vec3, Engine::CancellationToken) override { return {}; }
  void GetHit() override {}
  void Reset() override { ++resets; }
  void Catch(Engine::Transform*, glm::vec3) override {}
  void Free() override {}
  void RestoreFall() override {}
  void ForceDeath() override {}
  std::function<void()> onStun;  // none unless a test sets one
  void Stun() override {
    if (onStun) onStun();
  }
  bool CanBeCatched() const override { return false; }
  void SetCanBeCatched(bool) override {}
};

using FakePlayer = BasicFakePlayer<>;

// A canvas root holding whatever views a test puts in it.
class FakeCanvasRoot final : public Views::ICanvasRoot {
 public:
  std::vector<Engine::Ref<Views::View>> views;
  Engine::Image* hudsImage = nullptr;  // none unless a test sets them
  Engine::Image* holdingImage = nullptr;
  Engine::RectTransform* centerPoint = nullptr;
  Engine::Canvas* canvas = nullptr;
  const std::vector<Engine::Ref<Views::View>>& GameViews() const override { return views; }
  Engine::RectTransform* CenterPoint() const override { return centerPoint; }
  Engine::Image* HoldingInteractionImage() const override { return holdingImage; }
  Engine::Image* HudsImage() const override { return hudsImage; }
  Engine::Canvas* Canvas() const override { return canvas; }
  void HideCenterPoint() override {}
  void ShowCenterPoint() override {}
};

// Translates the keys a test lists; any other key comes back marked untranslated. Languages have
// the numbers a test lists (0 otherwise), and every SetLanguage is recorded.
class FakeLocalization final : public Game::ILocalizationService {
 public:
  std::map<std::string, std::string> texts;
  std::string currentLanguage = "English";
  std::map<std::string, std::int32_t> languageIds;
  std::vector<std::int32_t> languagesSet;

  std::string GetLocalizedText(const std::string& key) override {
    auto it = texts.find(key);
    return it == texts.end() ? key + " - NT -" : it->second;
  }
  std::string CurrentLanguage() const override { return currentLanguage; }
  bool ExistsTranslation(const std::string& key) const override { return texts.count(key) > 0; }
  void SetLanguage(std::int32_t languageId) override { languagesSet.push_back(languageId); }
  std::int32_t GetLanguageID(const std::string& languageName) const override {
    auto it = languageIds.find(languageName);
    return it == languageIds.end() ? 0 : it->second;
  }
};

// Raises its events and does nothing else, as the real one does.
class FakeGameRestarter final : public Game::IGameRestarter {
 public:
  void EndGame() override { OnEndGame.Raise(); }
  void StartGame() override { OnStartGame.Raise(); }
  void StartLevel() override { OnStartLevel.Raise(); }
  void EndLevel() override { OnEndLevel.Raise(); }
};

// A control scheme that lists the views a test gives it and has none of the named controls but
// the drop, trap, hint, posture, pause and contextual buttons and the movement control a test may
// give it.
class FakeGameInputController final : public Game::Input::IGameInputController {
 public:
  std::vector<Views::View*> views;
  Game::Input::IGameInputView* dropItemInputView = nullptr;
  Game::Input::IGameInputView* trapInputView = nullptr;
  Game::Input::IGameInputView* hintInputView = nullptr;
  Game::Input::IGameMovementInputView* movementInput = nullptr;
  Game::Input::IGameInputView* bendDownInputView = nullptr;
  Game::Input::IGameInputView* standUpInputView = nullptr;
  Game::Input::IGameInputView* pauseGameInputView = nullptr;
  Game::Input::IGameInputView* rewardedVideoAdView = nullptr;
  Game::Input::IGameInputView* actionButtonInputView = nullptr;
  const std::vector<Views::View*>& InputViews() const override { return views; }

  Views::IWindow* ControllerView() const override { return nullptr; }
  Game::Input::IGameMovementInputView* MovementInput() const override { return movementInput; }
  Game::Input::IGameLookInputView* LookInput() const override { return nullptr; }
  Game::Input::IGameInputView* InteractInputView() const override { return nullptr; }
  Game::Input::IGameInputView* DropItemInputView() const override { return dropItemInputView; }
  Game::Input::IGameInputView* ShootWeaponInputView() const override { return nullptr; }
  Game::Input::IGameInputView* RewardedVideoAdView() const override { return rewardedVideoAdView; }
  Game::Input::IGameInputView* ActionButtonInputView() const override { return actionButtonInputView; }
  Game::Input::IGameInputView* HintInputView() const override { return hintInputView; }
  Game::Input::IGameInputView* StandUpInputView() const override { return standUpInputView; }
  Game::Input::IGameInputView* BendDownInputView() const override { return bendDownInputView; }
  Game::Input::IGameInputView* HidingPlaceInputView() const override { return nullptr; }
  Game::Input::IGameInputView* ExitHidingPlaceInputView() const override { return nullptr; }
  Game::Input::IGameInputView* PauseGameInputView() const override { return pauseGameInputView; }
  Game::Input::IGameInputView* OpenDiaryInputView() const override { return nullptr; }
  Game::Input::IGameInputView* TrapInputView() const override { return trapInputView; }
  Game::Input::IGameInputView* CheaterInputView() const override { return nullptr; }
  Views::IItemInfoView* ItemInfoView() const override { return nullptr; }
};

// A control-scheme manager whose current scheme is `scheme` and whose input overlays are
// `overlays`; its shows and hides do nothing but the input canvas's Show and Hide, which are
// recorded in `calls`.
class FakeGameInputControllerManager : public Game::Input::IGameInputControllerManager {
 public:
  FakeGameInputController scheme;
  std::vector<Views::View*> overlays;
  std::vector<std::string> calls;

  const std::vector<Views::View*>& GameInputViews() const override { return overlays; }
  Game::Input::IGameInputController* GameInputController() const override {
    return const_cast<FakeGameInputController*>(&scheme);
  }
  const std::vector<Game::Input::InputAction*>& InputActions() const override { return actions; }
  Engine::Task<> ShowMoveCameraInput(Engine::CancellationToken) override { return {}; }
  Engine::Task<> ShowMovePlayerInput(Engine::CancellationToken) override { return {}; }
  Engine::Task<> ShowControlsView(bool, Engine::CancellationToken) override { return {}; }
  Engine::Task<> HideControlsView(Engine::CancellationToken) override { return {}; }
  Engine::Task<> ShowMovementControlsView(bool, Engine::CancellationToken) override { return {}; }
  Engine::Task<> HideMovementControlsView(Engine::CancellationToken) override { return {}; }
  Engine::Task<> ShowInteractionControlsView(Engine::CancellationToken) override { return {}; }
  Engine::Task<> HideInteractionControlsView(Engine::CancellationToken) override { return {}; }
  Engine::Task<> ShowItemInfoView(std::string, Engine::CancellationToken) override { return {}; }
  Engine::Task<> HideItemInfoView(Engine::CancellationToken) override { return {}; }
  Engine::Task<> Show(Engine::CancellationToken) override {
    calls.push_back("Show");
    return {};
  }
  Engine::Task<> Hide(Engine::CancellationToken) override {
    calls.push_back("Hide");
    return {};
  }
  Engine::Task<> ShowInput(Engine::CancellationToken) override { return {}; }
  Engine::Task<> HideInput(Engine::CancellationToken) override { return {}; }
  void ForceHide() override { ++forceHides; }
  int forceHides = 0;
  Engine::Task<> ChangeControls() override { return {}; }
  Engine::Task<> ChangeControls(std::int32_t) override { return {}; }

 private:
  std::vector<Game::Input::InputAction*> actions;
};

// An item asset named `itemName`; HasRequirements is what the catalogue last set.
class FakeItemAsset final : public Engine::DataAsset, public Scriptables::Items::IItemData {
 public:
  std::string itemName;
  bool hasRequirements = false;
  std::string description;  // a localization key; none unless a test sets one

  FakeItemAsset() = default;
  explicit FakeItemAsset(std::string name) : itemName(std::move(name)) {}
  const std::string& Name() const override { return itemName; }
  const std::string& Description() const override { return description; }
  const std::string& Icon() const override { return none; }
  bool HasCheats() const override { return false; }
  bool HasRequirements() const override { return hasRequirements; }
  void SetHasRequirements(bool value) override { hasRequirements = value; }
  std::int32_t StartItemAmount() const override { return 0; }
  bool DevMode() const override { return false; }
  void SetDevMode(bool) override {}
  const std::vector<Scriptables::Spawn::IItemSpawnLocationData*>& Locations() const override { return locations; }
  Engine::ObjectTemplate* Prefab() const override { return nullptr; }
  void Initialize() override {}
  void AddLocation() override {}
  void RemoveLocation(Scriptables::Spawn::IItemSpawnLocationData*) override {}
  // Level files that use it register it in their own test.
  static void Reflect(Engine::TypeBuilder<FakeItemAsset>& t) { t.Field("itemName", &FakeItemAsset::itemName); }

 private:
  std::string none;
  std::vector<Scriptables::Spawn::IItemSpawnLocationData*> locations;
};

// A puzzle asset whose lists are `needsItems` and `needsPuzles`, built by Initialize as the real
// asset builds its own; `initialized` counts the calls.
class FakePuzleAsset final : public Engine::DataAsset, public Scriptables::Puzles::IPuzleData {
 public:
  std::string puzleName;
  std::vector<Scriptables::Items::IItemData*> needsItems;
  std::vector<Scriptables::Puzles::IPuzleData*> needsPuzles;
  bool hasRequirements = false;
  int initialized = 0;

  explicit FakePuzleAsset(std::string name) : puzleName(std::move(name)) {}
  const std::string& Name() const override { return puzleName; }
  const std::string& Description() const override { return none; }
  const std::string& Icon() const override { return none; }
  bool HasCheats() const override { return false; }
  bool HasRequirements() const override { return hasRequirements; }
  void SetHasRequirements(bool value) override { hasRequirements = value; }
  const std::vector<Scriptables::Items::IItemData*>& Items() const override { return items; }
  const std::vector<Scriptables::Puzles::IPuzleData*>& Puzles() const override { return puzles; }
  const std::vector<Scriptables::Spawn::ISpawnLocationData*>& Locations() const override { return spawns; }
  void Initialize() override {
    ++initialized;
    items = needsItems;
    puzles = needsPuzles;
  }

 private:
  std::string none;
  std::vector<Scriptables::Items::IItemData*> items;
  std::vector<Scriptables::Puzles::IPuzleData*> puzles;
  std::vector<Scriptables::Spawn::ISpawnLocationData*> spawns;
};

// A detail pane of the hints screen whose change notice the test raises.
class FakeHintModule final : public Views::Hints::IHintModule {
 public:
  void UpdateData(Data::Hints::IHintData*) override {}
  Views::IWindow* View() const override { return nullptr; }
};

// The hints screen with a puzzle pane and an item pane; `initialized` counts Init calls. Tests
// raise its OnShow and OnHide themselves.
class FakeHintsScreen final : public Views::View, public Views::IHintsUIView {
 public:
  FakeHintModule puzlePane;
  FakeHintModule itemPane;
  int initialized = 0;

  const std::vector<Views::Hints::IHintModule*>& Modules() const override { return modules; }
  Views::Hints::IHintModule* SelectedModule() const override { return nullptr; }
  void SelectItemAndShow(Scriptables::Items::IItemData*) override {}
  void SelectPuzleAndShow(Scriptables::Puzles::IPuzleData*) override {}
  void SelectItem(Scriptables::Items::IItemData*) override {}
  void SelectPuzle(Scriptables::Puzles::IPuzleData*) override {}
  void Init() override {
    ++initialized;
    modules = {&puzlePane, &itemPane};
  }

 private:
  std::vector<Views::Hints::IHintModule*> modules;
};

}  // namespace Orvalis::Testing
