// Currencies saved in a real preference store, and the economy that maps them by name.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/SaveLoadService.h"
#include "core/economy/Currency.h"
#include "core/economy/CurrencySave.h"
#include "core/economy/Economy.h"
#include "platform/di/DiContainer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/SceneTest.h"
#include "support/TempFolder.h"

namespace Orvalis::Data::Economy {
namespace {

using Engine::GameObject;
using Engine::PlayerPrefs;
using Engine::PreferenceStore;

// A concrete currency that writes down the events and answers it sees, in order.
class TestCurrency final : public Currency {
 public:
  // Sets the fields that level data would otherwise fill, since these tests build currencies in
  // code. It subscribes at once, so the journal also holds events raised before a test gets hold
  // of the currency.
  TestCurrency(std::string name, std::int32_t start, bool save = true) {
    currencyName = std::move(name);
    startCurrencyAmount = start;
    autoSave = save;
    Subscribe();
  }
  std::vector<std::string> journal;

 protected:
  // Added and Spent are the answers a derived currency gives to a change. Writing them into the
  // same journal as the events makes their relative order visible.
  void Added(std::int32_t amount) override { journal.push_back("Added " + std::to_string(amount)); }
  void Spent(std::int32_t amount) override { journal.push_back("Spent " + std::to_string(amount)); }

 private:
  // Each event entry records the amount at the moment of the call, which shows whether the change
  // was already applied: "OnAddCurrency 5 at 15" means 10 had become 15 before the event.
  void Subscribe() {
    subscriptions += OnAddCurrency.Add([this](std::int32_t a) {
      journal.push_back("OnAddCurrency " + std::to_string(a) + " at " + std::to_string(currencyAmount));
    });
    subscriptions += OnSpendCurrency.Add([this](std::int32_t a) {
      journal.push_back("OnSpendCurrency " + std::to_string(a) + " at " + std::to_string(currencyAmount));
    });
  }
  // Declared after the journal, so it is destroyed first, while the journal its handlers write to
  // still exists.
  Engine::Subscriptions subscriptions;
};

// The members depend on each other in declaration order: the store works in the folder, the scope
// installs the store, and the service is bound in the container. Destruction runs the other way,
// so the scope ends before its store and the store before its folder.
struct CurrencyTest : Engine::Testing::SceneTest {
  Engine::Testing::TempFolder folder;
  std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>(folder.Path());
  // Optional so that Stored() can end the scope, exchange the store and install the new one within
  // a single test.
  std::optional<PlayerPrefs::Scope> installed{std::in_place, *store};
  // The prefix goes in front of the currency's name, so "Coins" is stored under "game_Coins".
  SaveLoadService& saveLoad = Add<SaveLoadService>("game_");
  Engine::DiContainer container{"Game", nullptr, &scene};

  CurrencyTest() {
    container.Bind<ISaveLoadService>().FromInstance(saveLoad);
    container.Build();
  }

  // A saved currency on an object of its own, injected and awake.
  TestCurrency& Wallet(std::string name, std::int32_t start, bool save = true) {
    // Holds back awaking until the function returns, so the components are complete and injected
    // by then.
    Engine::Runtime::ConstructionScope building(runtime);
    GameObject& wallet = Create("Wallet");
    auto& currency = wallet.AddComponent<TestCurrency>(std::move(name), start, save);
    wallet.AddComponent<CurrencySave>();
    container.InjectGameObject(wallet);
    return currency;
  }

  // What a later run of the game finds in the store file.
  std::optional<std::int32_t> Stored(const std::string& key) {
    // The scope is ended first because it refers to the store about to be replaced. The new store
    // is constructed before the assignment destroys the old one, so it finds what had reached the
    // folder by then. Later writes go to the new store.
    installed.reset();
    store = std::make_unique<PreferenceStore>(folder.Path());
    installed.emplace(*store);
    // An absent key gives no value, which keeps "never written" apart from a stored 0.
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    return PlayerPrefs::GetInt(key);
  }
};

TEST_F(CurrencyTest, the_first_initialize_writes_the_start_amount_and_a_later_run_reads_the_stored_amount) {
  TestCurrency& first = Wallet("Coins", 100);
  first.Initialize();
  EXPECT_EQ(first.CurrencyAmount(), 100);
  EXPECT_EQ(Stored("game_Coins"), 100);
  first.Spend(30);
  EXPECT_EQ(Stored("game_Coins"), 70);

  // A second wallet of the same name uses the same key and so plays the later run. It holds 0
  // until Initialize() and then takes the stored 70, not its start amount of 100.
  TestCurrency& later = Wallet("Coins", 100);
  EXPECT_EQ(later.CurrencyAmount(), 0);
  later.Initialize();
  EXPECT_EQ(later.CurrencyAmount(), 70);
  EXPECT_EQ(Stored("game_Coins"), 70);
}

TEST_F(CurrencyTest, only_the_first_initialize_loads) {
  TestCurrency& coins = Wallet("Coins", 100);
  coins.Initialize();
  // Sets the amount to 5 without saving it, so memory and store now differ. A second load would
  // bring back 100.
  coins.LoadFromDisk(5);
  int initialized = 0;
  Engine::Subscription s = coins.OnInitialize.Add([&] { ++initialized; });

  // Still raises OnInitialize, but leaves the amount of 5 alone.
  coins.Initialize();

  EXPECT_EQ(initialized, 1);
  EXPECT_EQ(coins.CurrencyAmount(), 5);
  EXPECT_EQ(Stored("game_Coins"), 100);
}

TEST_F(CurrencyTest, events_follow_the_change_and_the_answers_follow_the_events) {
  TestCurrency& coins = Wallet("Coins", 10);
  coins.Initialize();

  coins.Add(5);
  coins.Spend(3);

  EXPECT_EQ(coins.journal, (std::vector<std::string>{"OnAddCurrency 5 at 15", "Added 5", "OnSpendCurrency 3 at 12",
                                                      "Spent 3"}));
  EXPECT_EQ(Stored("game_Coins"), 12);
}

TEST_F(CurrencyTest, with_autosave_off_the_amount_changes_and_the_events_come_but_nothing_is_written) {
  TestCurrency& coins = Wallet("Coins", 10, false);
  coins.Initialize();
  coins.Add(5);
  coins.Spend(2);

  // 10 + 5 - 2 = 13, and the journal holds an event and an answer for each of the two changes.
  // Even the start amount, which Initialize() writes when autosave is on, stays out of the store.
  EXPECT_EQ(coins.CurrencyAmount(), 13);
  EXPECT_EQ(coins.journal.size(), 4u);
  EXPECT_EQ(Stored("game_Coins"), std::nullopt);
}

TEST_F(CurrencyTest, spending_more_than_the_amount_leaves_a_negative_amount_and_saves_it) {
  TestCurrency& coins = Wallet("Coins", 10);
  coins.Initialize();

  coins.Spend(25);

  EXPECT_EQ(coins.CurrencyAmount(), -15);
  EXPECT_EQ(Stored("game_Coins"), -15);
}

// Builds a Bank object from pairs of a name and a depth: 0 puts the currency on the Bank itself, 1
// on a child, 2 on a grandchild.
struct EconomyTest : Engine::Testing::SceneTest {
  // Currencies on the economy's object and below it, built in one go so the economy awakes
  // after they all exist.
  Economy& Make(const std::vector<std::pair<std::string, int>>& placed) {
    Engine::Runtime::ConstructionScope building(runtime);
    GameObject& root = Create("Bank");
    auto& economy = root.AddComponent<Economy>();
    for (const auto& [name, depth] : placed) {
      GameObject* owner = &root;
      // Each round creates a holder below the previous owner, so {"Stars", 2} ends up at
      // Bank/StarsHolder/StarsHolder.
      for (int i = 0; i < depth; ++i) owner = &Create(name + "Holder", &owner->transform());
      owner->AddComponent<TestCurrency>(name, 0);
    }
    return economy;
  }
};

TEST_F(EconomyTest, maps_the_currencies_on_its_object_and_below_by_name_and_initializes_them_all) {
  Economy& economy = Make({{"Coins", 0}, {"Gems", 1}, {"Stars", 2}});
  std::vector<std::string> initialized;
  Engine::Subscriptions subscriptions;
  // The lambda copies the name with an initializer because a structured binding cannot be captured
  // directly before C++20.
  for (const auto& [name, currency] : economy.Currencies())
    subscriptions += currency->OnInitialize.Add([&initialized, name = name] { initialized.push_back(name); });

  economy.Initialize();
  economy.TestAdd();
  economy.TestSpend();
  economy.TestAdd();

  EXPECT_EQ(initialized, (std::vector<std::string>{"Coins", "Gems", "Stars"}));
  // A single TestAdd() gives 25, as the next test shows, so two of them less the 15 of TestSpend()
  // leave 35. Gems stays at 0 because the test operations touch Coins.
  EXPECT_EQ(economy.Currencies().at("Coins")->CurrencyAmount(), 35);
  EXPECT_EQ(economy.Currencies().at("Gems")->CurrencyAmount(), 0);
  EXPECT_THROW(economy.Currencies().at("Rubies"), std::out_of_range);
}

TEST_F(EconomyTest, a_second_currency_of_a_taken_name_is_an_error_that_stops_the_map_there) {
  Economy& economy = Make({{"Gems", 0}, {"Coins", 1}, {"Gems", 1}, {"Stars", 1}});

  EXPECT_TRUE(log.Contains("Bank: two currencies are named 'Gems'")) << log.Text();
  // Gems and Coins were mapped before the second Gems was met. Stars comes after it and is left
  // out, although its own name is free.
  ASSERT_EQ(economy.Currencies().size(), 2u);
  EXPECT_EQ(economy.Currencies().count("Stars"), 0u);
  economy.Initialize();  // the currencies it holds still work
  economy.TestAdd();
  EXPECT_EQ(economy.Currencies().at("Coins")->CurrencyAmount(), 25);
}

TEST_F(EconomyTest, the_test_operations_report_a_missing_coins_currency) {
  Economy& economy = Make({{"Gems", 0}});

  economy.TestAdd();
  economy.TestSpend();

  // One report from each of the two calls; neither falls back to another currency.
  EXPECT_EQ(log.Count("Bank: no currency is named 'Coins'"), 2u) << log.Text();
  EXPECT_EQ(economy.Currencies().at("Gems")->CurrencyAmount(), 0);
}

}  // namespace
}  // namespace Orvalis::Data::Economy
