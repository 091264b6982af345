// Keeps the header-only contracts of the later subsystems compiling: every header is included and
// each family is implemented once by a tiny mock.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/zones/IZonesDataProvider.h"
#include "core/data/hints/IHintData.h"
#include "core/data/hints/IHintItemData.h"
#include "core/data/hints/IHintPuzleData.h"
#include "core/scriptables/EnemyStatsByGameMode.h"
#include "core/scriptables/IEnemyAsset.h"
#include "core/scriptables/IEnemyStats.h"
#include "core/services/IAudioProvider.h"
#include "core/services/IAudioResult.h"
#include "core/services/ICutsceneManager.h"
#include "core/services/IGameRestarter.h"
#include "core/services/IGetMixer.h"
#include "core/services/IHintsService.h"
#include "core/services/ILocalizationService.h"
#include "core/services/IPauseController.h"
#include "core/services/ISceneTransitionView.h"
#include "core/views/IWindow.h"
#include "core/views/hints/HintItemView.h"
#include "core/views/hints/HintPuzleView.h"
#include "core/views/hints/HintSelectableView.h"
#include "core/views/hints/ISelectableHintView.h"
#include "flow/audio/IMusicController.h"
#include "flow/progress/IGameProgressItem.h"
#include "flow/progress/IGameProgressService.h"
#include "flow/progress/IGamePuzzleItem.h"
#include "hints/IHintModule.h"
#include "hints/IHintsData.h"
#include "hints/IHintsUIView.h"
#include "hints/IPlayableCharacterDataAsset.h"
#include "hints/IUIView.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "input/IGameLookInputView.h"
#include "input/IGameMovementInputView.h"
#include "input/IPlayerInputController.h"
#include "interaction/IConditionToInteract.h"
#include "interaction/IConditionToInteractEffect.h"
#include "interaction/IInteractable.h"
#include "interaction/IInteractableProvider.h"
#include "interaction/IOpenClose.h"
#include "interaction/ISelectable.h"
#include "interaction/codes/IPasswordsProvider.h"
#include "interaction/items/IConsumable.h"
#include "interaction/items/IGrabbable.h"
#include "interaction/items/IItemData.h"
#include "interaction/items/IItemSpawnLocationData.h"
#include "interaction/items/IItemSpawnPositionData.h"
#include "interaction/items/IItemsFacade.h"
#include "interaction/items/ISpawnLocationData.h"
#include "player/ICamera.h"
#include "player/ICameraMovement.h"
#include "player/IClimber.h"
#include "player/IHUD.h"
#include "player/IInteractableHUD.h"
#include "player/IItemsCrafter.h"
#include "player/IItemsGrabber.h"
#include "player/IItemsInteractor.h"
#include "player/IItemsInteractorPreview.h"
#include "player/IItemsSelector.h"
#include "player/ILiveDead.h"
#include "player/IPlayer.h"
#include "player/IPlayerAnimator.h"
#include "player/IPlayerCamera.h"
#include "player/IPlayerCameraMovement.h"
#include "player/IPlayerChaseDetector.h"
#include "player/IPlayerMovement.h"
#include "player/IWeaponsRecharger.h"
#include "responses/IHitInteractableConsequence.h"
#include "responses/IOnCollect.h"
#include "responses/IOnCollision.h"
#include "responses/IOnConsume.h"
#include "responses/IOnCraft.h"
#include "responses/IOnDrop.h"
#include "responses/IOnFill.h"
#include "responses/IOnGrab.h"
#include "responses/IOnInteract.h"
#include "responses/IOnSelect.h"
#include "screens/IItemInfoView.h"
#include "screens/ILifeProgressView.h"
#include "screens/IMainMenu.h"
#include "screens/IPauseUIView.h"
#include "screens/IPlayMenu.h"
#include "screens/widgets/IIntWidget.h"
#include "world/cutscenes/ICutscene.h"

namespace {

using Engine::CancellationToken;
using Engine::Task;

// Here and in the mocks below, being instantiable is part of the check: a pure virtual method
// added to the contract leaves the mock abstract, and a changed signature breaks its `override`.
// Either one stops the build.
struct ItemInfoViewMock : Orvalis::Views::IItemInfoView {
  std::string name;
  int shows = 0;
  void SetHighLight(bool) override {}
  Task<> Show(CancellationToken) override {
    ++shows;
    // The event is raised before the task is returned, so a caller finds the show already
    // announced.
    OnShow.Raise();
    return {};
  }
  // This overload and the next forward to the one above, so every way of showing counts once and
  // raises the event once.
  Task<> Show(float, CancellationToken token) override { return Show(token); }
  Task<> Show(IWindow*, CancellationToken token) override { return Show(token); }
  Task<> Hide(CancellationToken) override { return {}; }
  Task<> Hide(float, CancellationToken) override { return {}; }
  const std::string& ItemName() const override { return name; }
  void SetItemName(std::string value) override { name = std::move(value); }
};

TEST(Contracts, an_item_info_view_is_one_window_with_one_show_event) {
  ItemInfoViewMock view;
  int raised = 0;
  Orvalis::Views::IWindow& window = view;
  // The listener is attached through the base interface while the mock raises its inherited event.
  // It is reached only if both names mean the same event; a second OnShow in the derived contract
  // would hide this one.
  Engine::Subscription s = window.OnShow.Add([&] { ++raised; });
  view.SetItemName("key_name");
  // The float literal selects the overload with seconds and `{}` is a default token. The call
  // forwards once, so `raised` becomes 1, and the returned task is complete without a frame
  // passing.
  EXPECT_TRUE(window.Show(0.0f, {}).IsCompleted());
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(view.ItemName(), "key_name");
}

struct EnemyAssetMock : Orvalis::Game::IA::IEnemyAsset {
  std::string name = "Guard";
  // The entry pairs a mode with a null pointer. That is enough here, because the test reads only
  // the mode.
  std::vector<Orvalis::Game::IA::EnemyStatsByGameMode> stats{{Orvalis::Data::DifficultyMode::Hard, nullptr}};
  const std::string& EnemyName() const override { return name; }
  const std::vector<Orvalis::Game::IA::EnemyStatsByGameMode>& Stats() const override { return stats; }
};

TEST(Contracts, an_enemy_asset_lists_its_stats_by_mode) {
  EnemyAssetMock asset;
  // A fatal assertion, since the next check indexes the first element and must not run on an empty
  // list.
  ASSERT_EQ(asset.Stats().size(), 1u);
  EXPECT_EQ(asset.Stats()[0].difficultyMode, Orvalis::Data::DifficultyMode::Hard);
}

// The three event lists share one vector, as the mock only has to satisfy the contract and the
// test reads just one of them.
struct HintItemDataMock : Orvalis::Data::Hints::IHintItemData {
  std::vector<std::string> events{"DoorOpen"};
  const std::vector<std::string>& EventsAchievedToUnlockCheat() const override { return events; }
  const std::vector<std::string>& EventsNotAchievedToUnlockCheat() const override { return events; }
  const std::vector<std::string>& EventsToUnlockRadar() const override { return events; }
  Orvalis::Scriptables::Hints::IPlayableCharacterDataAsset* Character() const override { return nullptr; }
  Orvalis::Scriptables::Items::IItemData* ItemData() const override { return nullptr; }
};

TEST(Contracts, a_hint_item_record_is_a_hint_record) {
  HintItemDataMock record;
  // Reading through the base reference proves the inheritance, and that the radar events and the
  // character are declared on the general record and not only on the item one.
  const Orvalis::Data::Hints::IHintData& data = record;
  EXPECT_EQ(data.EventsToUnlockRadar(), std::vector<std::string>{"DoorOpen"});
  EXPECT_EQ(data.Character(), nullptr);
}

// Each method raises the event that matches its own name. The events are inherited from the
// interface, so an implementer has only to raise them.
struct GameRestarterMock : Orvalis::Game::IGameRestarter {
  void EndGame() override { OnEndGame.Raise(); }
  void StartGame() override { OnStartGame.Raise(); }
  void StartLevel() override { OnStartLevel.Raise(); }
  void EndLevel() override { OnEndLevel.Raise(); }
};

TEST(Contracts, a_game_restarter_raises_its_own_event) {
  GameRestarterMock restarter;
  std::vector<std::string> raised;
  // Both listeners write to one list, so the comparison at the end catches a swapped event, a
  // double one and a wrong order.
  Engine::Subscription start = restarter.OnStartGame.Add([&] { raised.push_back("start"); });
  Engine::Subscription end = restarter.OnEndGame.Add([&] { raised.push_back("end"); });
  restarter.StartGame();
  restarter.EndGame();
  EXPECT_EQ(raised, (std::vector<std::string>{"start", "end"}));
}

// Answers with constants, and with null for the source and the variation: the contract returns
// both as pointers, so an implementation can report having none.
struct AudioResultMock : Orvalis::Game::Audio::IAudioResult {
  bool IsPlayed() const override { return true; }
  bool IsScheduled() const override { return true; }
  Engine::AudioSource* Source() const override { return nullptr; }
  Engine::SoundVariation* actingVariation() const override { return nullptr; }
};

TEST(Contracts, an_audio_result_that_exists_was_played_and_scheduled) {
  // Held through the interface in a shared pointer, so the calls below go through virtual dispatch
  // and not straight to the mock.
  std::shared_ptr<Orvalis::Game::Audio::IAudioResult> result = std::make_shared<AudioResultMock>();
  EXPECT_TRUE(result->IsPlayed());
  EXPECT_TRUE(result->IsScheduled());
}

// The smallest state that meets the contract: one flag, set by Climb and cleared by EndClimb.
struct ClimberMock : Orvalis::Game::Player::IClimber {
  bool climbing = false;
  bool Climbing() const override { return climbing; }
  void Climb() override { climbing = true; }
  void EndClimb() override { climbing = false; }
};

TEST(Contracts, a_climber_climbs_until_the_climb_ends) {
  ClimberMock climber;
  climber.Climb();
  EXPECT_TRUE(climber.Climbing());
  // The state holds until it is ended explicitly; reading it in between does not clear it.
  climber.EndClimb();
  EXPECT_FALSE(climber.Climbing());
}

// Each operation returns a finished task, so the test can look at the result at once without
// running a frame loop.
struct PlayerInputControllerMock : Orvalis::Game::Input::IPlayerInputController {
  int spawns = 0;
  Task<> InitPlayerInput(CancellationToken) override { return {}; }
  Task<> SpawnPlayer(Engine::Transform*, bool, bool, CancellationToken) override {
    ++spawns;
    return {};
  }
  Task<> StopPlayerInput(CancellationToken) override { return {}; }
};

TEST(Contracts, a_player_input_controller_spawns_through_an_awaitable) {
  PlayerInputControllerMock controller;
  // The null transform is acceptable because the mock ignores its arguments and only counts the
  // call. The two flags and the default token are there to fix the parameter list.
  EXPECT_TRUE(controller.SpawnPlayer(nullptr, true, true, {}).IsCompleted());
  EXPECT_EQ(controller.spawns, 1);
}

// The getters return references to members, so the strings are valid only as long as the mock
// itself.
struct SpawnLocationMock : Orvalis::Scriptables::Spawn::ISpawnLocationData {
  std::string icon = "kitchen_icon";
  std::string name = "Kitchen";
  const std::string& Icon() const override { return icon; }
  const std::string& LocationName() const override { return name; }
};

TEST(Contracts, a_spawn_location_names_its_icon_sprite) {
  SpawnLocationMock location;
  // The icon is given as text, a sprite's name, and not as a loaded image, so the data can be read
  // without loading graphics.
  EXPECT_EQ(location.Icon(), "kitchen_icon");
  EXPECT_EQ(location.LocationName(), "Kitchen");
}

// Counts the requests, which lets the test tell a call that reached the service from a task that
// merely looks complete.
struct HintsServiceMock : Orvalis::Game::Hints::IHintsService {
  int opened = 0;
  Task<> OpenHintsView(CancellationToken) override {
    ++opened;
    return {};
  }
};

TEST(Contracts, the_hints_service_opens_the_screen_through_an_awaitable) {
  HintsServiceMock service;
  // Completion is checked first and the counter afterwards: together they show that the call ran
  // its body once before returning.
  EXPECT_TRUE(service.OpenHintsView({}).IsCompleted());
  EXPECT_EQ(service.opened, 1);
}

}  // namespace
