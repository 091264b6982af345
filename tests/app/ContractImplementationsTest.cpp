// The real type behind each contract family of the later folders must still implement the whole of
// it: a contract that gains an operation its implementation lacks fails the build here. What the
// types do is tested in their own areas' tests.
#include <type_traits>

#include "flow/audio/AudioItemResult.h"
#include "core/services/IAudioResult.h"
#include "flow/audio/MasterAudioItemResult.h"
#include "flow/game/GameRestarter.h"
#include "core/services/IGameRestarter.h"
#include "hints/HintsService.h"
#include "hints/screen/HintData.h"
#include "core/services/IHintsService.h"
#include "input/IPlayerInputController.h"
#include "input/PlayerInputController.h"
#include "interaction/items/IItemData.h"
#include "interaction/items/ISpawnLocationData.h"
#include "interaction/items/ItemDataAsset.h"
#include "player/movement/IClimber.h"
#include "player/IPlayer.h"
#include "player/Player.h"

namespace {

template <class Contract, class Real>
constexpr bool Implements = std::is_base_of_v<Contract, Real> && !std::is_abstract_v<Real>;

namespace Game = Orvalis::Game;
namespace Scriptables = Orvalis::Scriptables;

static_assert(Implements<Game::IGameRestarter, Game::GameRestarter>);
// The hint-record base keeps one list and leaves the rest of the record to the deriving type.
static_assert(std::is_base_of_v<Orvalis::Data::Hints::IHintData, Orvalis::Views::Hints::HintData> &&
              std::is_abstract_v<Orvalis::Views::Hints::HintData>);
static_assert(Implements<Game::Audio::IAudioResult, Game::Audio::AudioItemResult>);
static_assert(Implements<Game::Audio::IAudioResult, Game::Audio::MasterAudioItemResult>);
static_assert(Implements<Game::Player::IClimber, Game::Player::Player>);
static_assert(Implements<Game::Player::IPlayer, Game::Player::Player>);
static_assert(Implements<Game::Input::IPlayerInputController, Game::Input::PlayerInputController>);
static_assert(Implements<Scriptables::Spawn::ISpawnLocationData, Scriptables::Spawn::SpawnLocationDataAsset>);
static_assert(Implements<Scriptables::Items::IItemData, Scriptables::Items::ItemDataAsset>);
static_assert(Implements<Game::Hints::IHintsService, Game::Hints::HintsService>);

}  // namespace
