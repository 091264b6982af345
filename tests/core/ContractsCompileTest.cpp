// Keeps the header-only contracts of the later subsystems compiling: every header is included, and
// the real type behind each contract family must still implement the whole of it (a contract that
// gains an operation its implementation lacks fails the build here). What the real types do is
// tested in their own areas' tests.
#include <type_traits>

#include "ai/zones/IZonesDataProvider.h"
#include "core/data/hints/IHintData.h"
#include "core/data/hints/IHintItemData.h"
#include "core/data/hints/IHintPuzleData.h"
#include "core/scriptables/EnemyDataAsset.h"
#include "core/scriptables/EnemyStatsByGameMode.h"
#include "core/scriptables/IEnemyAsset.h"
#include "core/scriptables/IEnemyStats.h"
#include "core/views/IWindow.h"
#include "flow/progress/IGameProgressItem.h"
#include "flow/progress/IGameProgressService.h"
#include "flow/progress/IGamePuzzleItem.h"
#include "flow/game/GameRestarter.h"
#include "flow/game/IGameRestarter.h"
#include "flow/pause/IPauseController.h"
#include "flow/audio/AudioItemResult.h"
#include "flow/audio/IAudioProvider.h"
#include "flow/audio/IAudioResult.h"
#include "flow/audio/IGetMixer.h"
#include "flow/audio/IMusicController.h"
#include "flow/audio/MasterAudioItemResult.h"
#include "flow/services/localization/ILocalizationService.h"
#include "hints/HintItemView.h"
#include "hints/HintPuzleView.h"
#include "hints/HintSelectableView.h"
#include "hints/HintsService.h"
#include "hints/IHintModule.h"
#include "hints/IHintsData.h"
#include "hints/IHintsService.h"
#include "hints/IHintsUIView.h"
#include "hints/IPlayableCharacterDataAsset.h"
#include "hints/ISelectableHintView.h"
#include "hints/IUIView.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "input/IGameLookInputView.h"
#include "input/IGameMovementInputView.h"
#include "input/IPlayerInputController.h"
#include "input/PlayerInputController.h"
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
#include "interaction/items/ItemDataAsset.h"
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
#include "player/Player.h"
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
#include "screens/ISceneTransitionView.h"
#include "screens/widgets/IIntWidget.h"
#include "world/cutscenes/ICutscene.h"
#include "world/cutscenes/ICutsceneManager.h"

namespace {

// A concrete implementation of the whole contract.
template <class Contract, class Real>
constexpr bool Implements = std::is_base_of_v<Contract, Real> && !std::is_abstract_v<Real>;

namespace Game = Orvalis::Game;
namespace Scriptables = Orvalis::Scriptables;

static_assert(Implements<Game::IA::IEnemyAsset, Game::IA::EnemyDataAsset>);
static_assert(Implements<Game::IGameRestarter, Game::GameRestarter>);
static_assert(Implements<Game::Audio::IAudioResult, Game::Audio::AudioItemResult>);
static_assert(Implements<Game::Audio::IAudioResult, Game::Audio::MasterAudioItemResult>);
static_assert(Implements<Game::Player::IClimber, Game::Player::Player>);
static_assert(Implements<Game::Player::IPlayer, Game::Player::Player>);
static_assert(Implements<Game::Input::IPlayerInputController, Game::Input::PlayerInputController>);
static_assert(Implements<Scriptables::Spawn::ISpawnLocationData, Scriptables::Spawn::SpawnLocationDataAsset>);
static_assert(Implements<Scriptables::Items::IItemData, Scriptables::Items::ItemDataAsset>);
static_assert(Implements<Game::Hints::IHintsService, Game::Hints::HintsService>);

}  // namespace
