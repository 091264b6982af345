// The two-character swap, frame by frame: the swapper's ids, each character's own carried item
// (stored, hidden and given back), trap stock and portrait, one exchange at a time.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../core/ServiceDoubles.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "core/utils/TimeAdapter.h"
#include "support/SceneTest.h"
#include "world/PuzzleDoubles.h"
#include "world/puzzles/swap/PlayerSwapper.h"
#include "world/puzzles/swap/PlayerSwapperItemsManager.h"

namespace Orvalis::Testing {
namespace {

using Game::Puzzles::PlayerSwapper;
using Game::Puzzles::PlayerSwapperItemsManager;

// Each test writes character ids to the swapper and then reads what the two items, the trap button
// and the portrait became. The constructor binds the doubles and builds the services before it
// loads the level. The followers in that level all refer to the one swapper, so a single id write
// drives item slots, trap stock and portrait together. An item exchange lasts several frames, so a
// test calls Settle() before it checks where an item ended up, and leaves it out where it wants
// the state in between.
struct CharacterSwapTest : Engine::Testing::SceneTest {
  Utils::TimeAdapter& time = Add<Utils::TimeAdapter>();
  Utils::MainCancellationTokenProvider tokens;
  std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
  std::shared_ptr<FakeGameInputControllerManager> input = std::make_shared<FakeGameInputControllerManager>();
  SlowHands hands;
  Engine::GameObject& body = Create("Player");
  RecordingTrapMaker& trapButton = Create("TrapButton", &body.transform()).AddComponent<RecordingTrapMaker>();
  RecordingPortrait& portrait = Create("Portrait").AddComponent<RecordingPortrait>();
  Engine::Scene* level = nullptr;
  std::vector<std::int32_t> raised;
  Engine::Subscription onSwap;

  CharacterSwapTest() {
    hands.time = &time;
    player->otherHands = &hands;
    player->playerTransform = &body.transform();
    input->overlays = {&portrait};
    services.Bind<Utils::ITimeAdapter>().FromInstance(static_cast<Utils::ITimeAdapter&>(time));
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(tokens);
    services.Bind<Game::Player::IPlayer>().FromInstance(std::shared_ptr<Game::Player::IPlayer>(player));
    services.Bind<Game::Input::IGameInputControllerManager>().FromInstance(
        std::shared_ptr<Game::Input::IGameInputControllerManager>(input));
    services.Build();
    level = &LoadSceneJson(R"({"objects": [
      {"name": "Swapper", "id": "swapper", "components": [{"type": "PlayerSwapper"}]},
      {"name": "Followers", "components": [
        {"type": "PlayerSwapperItemsManager", "playerSwapper": {"ref": "swapper"}},
        {"type": "PlayerSwapperTrapSpawner", "playerSwapper": {"ref": "swapper"}},
        {"type": "ChangeCharacterIconOnSwapPlayer", "playerSwapper": {"ref": "swapper"},
         "characterIconsSprites": ["Girl", "Boy"]}]},
      {"name": "Axe", "components": [{"type": "HeldItem"}]},
      {"name": "Bucket", "components": [{"type": "HeldItem"}]}]})");
    // This step lets the loaded components start before the listener below is added, so "raised"
    // holds only the ids raised by the test itself.
    Step();
    onSwap = Swapper().OnSwapPlayer.Add([this](std::int32_t id) { raised.push_back(id); });
  }

  // Searches the root objects of the level only and throws when the name is missing, which is why
  // the accessors below can dereference the result.
  Engine::GameObject& Find(const std::string& name) {
    for (Engine::GameObject* root : level->GetRootGameObjects())
      if (root->Name() == name) return *root;
    throw std::runtime_error("no object " + name);
  }
  PlayerSwapper& Swapper() { return *Find("Swapper").GetComponent<PlayerSwapper>(); }
  PlayerSwapperItemsManager& Items() { return *Find("Followers").GetComponent<PlayerSwapperItemsManager>(); }
  HeldItem& Item(const std::string& name) { return *Find(name).GetComponent<HeldItem>(); }
  // The item in the hands, or "nothing".
  std::string InHands() { return hands.CurrentItem() ? hands.CurrentItem()->ItemIdentifier() : "nothing"; }
  // Gives the name of the item in a character's slot, or "nothing" for an empty slot, so it
  // compares directly with InHands().
  std::string Stored(std::int32_t id) {
    auto* item = Items().StoredItem(id);
    return item ? item->ItemIdentifier() : "nothing";
  }
  // Until the exchanges have ended.
  void Settle() { ASSERT_TRUE(StepUntil([&] { return !Items().Exchanging(); }, 120)); }
};

TEST_F(CharacterSwapTest, each_character_keeps_its_own_item_trap_stock_and_portrait) {
  EXPECT_EQ(Swapper().CurrentPlayerID(), 1);
  EXPECT_EQ(portrait.sprites, std::vector<std::string>{"Boy"});  // applied at start, before any swap

  // Carry puts the item straight into the hands without an entry in hands.calls, so the list
  // checked at the end holds only what the exchanges did.
  hands.Carry(&Item("Axe"));
  Swapper().SetCurrentPlayerID(0);
  Settle();
  EXPECT_EQ(InHands(), "nothing");
  EXPECT_EQ(Stored(1), "Axe");
  EXPECT_FALSE(Find("Axe").ActiveSelf());

  hands.Carry(&Item("Bucket"));
  Swapper().SetCurrentPlayerID(1);
  // One step lands in the middle of the exchange: the bucket is already put away, while the axe is
  // visible but not yet held.
  Step();
  EXPECT_FALSE(Find("Bucket").ActiveSelf());
  EXPECT_TRUE(Find("Axe").ActiveSelf());  // shown as it moves into the hands
  EXPECT_EQ(InHands(), "nothing");
  Settle();
  EXPECT_EQ(InHands(), "Axe");
  EXPECT_EQ(Stored(0), "Bucket");
  EXPECT_EQ(Stored(1), "nothing");
  // The first swap has no grab because slot 0 was still empty. In the second the bucket is dropped
  // before the axe is grabbed, so the hands are free to take it.
  EXPECT_EQ(hands.calls, (std::vector<std::string>{"Drop Axe", "Drop Bucket", "Grab Axe"}));

  // The button gets the new id once per swap and nothing at start, while the portrait has one
  // entry more from its start. The id picks from the sprite list: 0 gives "Girl", 1 gives "Boy".
  EXPECT_EQ(trapButton.stocks, (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(portrait.sprites, (std::vector<std::string>{"Boy", "Girl", "Boy"}));
}

TEST_F(CharacterSwapTest, only_0_and_1_are_ids_and_writing_the_current_one_raises_it_again) {
  Swapper().SetCurrentPlayerID(5);
  Swapper().SetCurrentPlayerID(-1);
  // An id outside the range is ignored entirely: no raise, and the current id stays 1.
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(Swapper().CurrentPlayerID(), 1);
  Swapper().SetCurrentPlayerID(1);
  Swapper().Swap();
  Swapper().Swap();
  // The write of 1 raises 1 although it is already current, then the two swaps raise 0 and 1. No
  // step lies between, so the raises happen inside the calls.
  EXPECT_EQ(raised, (std::vector<std::int32_t>{1, 0, 1}));
  Settle();
  EXPECT_EQ(trapButton.stocks, (std::vector<std::int32_t>{1, 0, 1}));

  // The same id again with the other character's slot free: the item goes to that slot.
  hands.Carry(&Item("Axe"));
  Swapper().SetCurrentPlayerID(1);
  Settle();
  EXPECT_EQ(InHands(), "nothing");
  // Writing 1 stores the item under 0: the one who leaves is taken to be the other id, even when
  // the character did not really change.
  EXPECT_EQ(Stored(0), "Axe");
  EXPECT_FALSE(Find("Axe").ActiveSelf());
}

TEST_F(CharacterSwapTest, an_item_stored_for_a_character_is_never_overwritten) {
  hands.Carry(&Item("Axe"));
  Swapper().SetCurrentPlayerID(0);
  Settle();
  hands.Carry(&Item("Bucket"));
  // Character 0 again: the slot of character 1 holds the axe, so the bucket stays in the hands.
  Swapper().SetCurrentPlayerID(0);
  Settle();
  EXPECT_EQ(InHands(), "Bucket");
  EXPECT_EQ(Stored(1), "Axe");
  EXPECT_TRUE(log.Contains("Followers: character 1 already holds 'Axe'; 'Bucket' stays in the hands")) << log.Text();
  // Both come back as they should at the next real swap.
  Swapper().SetCurrentPlayerID(1);
  Settle();
  EXPECT_EQ(InHands(), "Axe");
  // Slot 0 was free, so the bucket could be stored there, and that emptied the hands for the axe
  // from slot 1.
  EXPECT_EQ(Stored(0), "Bucket");
}

TEST_F(CharacterSwapTest, a_swap_during_an_exchange_waits_for_it_to_end) {
  // Character 1 carries the axe; the bucket is stored for character 0.
  Swapper().SetCurrentPlayerID(0);
  hands.Carry(&Item("Bucket"));
  Swapper().SetCurrentPlayerID(1);
  Settle();
  hands.Carry(&Item("Axe"));
  // Forgets the calls made while the starting position was set up, so the list below covers just
  // the two overlapping swaps.
  hands.calls.clear();

  Swapper().SetCurrentPlayerID(0);
  StepSeconds(0.1);  // the bucket is on its way into the hands
  // Without a grab under way here the second swap would not overlap the first, and the test would
  // prove nothing about waiting.
  ASSERT_TRUE(hands.grabbing);
  Swapper().SetCurrentPlayerID(1);
  Settle();
  // "Drop Bucket" follows "Grab Bucket": the second exchange began only after the bucket had
  // reached the hands, then stored it again for character 0.
  EXPECT_EQ(hands.calls, (std::vector<std::string>{"Drop Axe", "Grab Bucket", "Drop Bucket", "Grab Axe"}));
  EXPECT_EQ(InHands(), "Axe");
  EXPECT_EQ(Stored(0), "Bucket");
  EXPECT_EQ(Stored(1), "nothing");
  EXPECT_FALSE(Find("Bucket").ActiveSelf());
  EXPECT_TRUE(Find("Axe").ActiveSelf());
}

TEST_F(CharacterSwapTest, an_item_the_hands_refuse_stays_stored_and_hidden) {
  hands.Carry(&Item("Axe"));
  Swapper().SetCurrentPlayerID(0);
  Settle();
  // Set after Settle() so that the axe is already stored. The busy hands then refuse it when the
  // next swap tries to give it back.
  hands.grabbing = true;  // the player's own grab is under way
  Swapper().SetCurrentPlayerID(1);
  Settle();
  EXPECT_EQ(InHands(), "nothing");
  EXPECT_EQ(Stored(1), "Axe");
  EXPECT_FALSE(Find("Axe").ActiveSelf());
  EXPECT_TRUE(log.Contains("Followers: the hands did not take 'Axe'; it stays stored for character 1"));
}

TEST_F(CharacterSwapTest, without_a_trap_button_or_a_sprite_for_the_character_nothing_changes) {
  // Both targets are removed after the followers have started, so a reference kept from the start
  // would still reach them and fail the checks below.
  trapButton.transform().SetParent(nullptr);  // no longer on the player
  input->overlays.clear();
  Swapper().SetCurrentPlayerID(0);
  EXPECT_EQ(portrait.sprites, std::vector<std::string>{"Boy"});
  EXPECT_TRUE(trapButton.stocks.empty());
}

}  // namespace
}  // namespace Orvalis::Testing
