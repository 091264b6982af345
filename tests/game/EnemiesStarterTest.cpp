// The enemies starter over stand-in enemies: the order of starts and stops, the two roads of the
// player's death, the hide and show around cutscenes, and one report per death however often the
// enemies were restarted.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/controller/DisableOnCutscenes.h"
#include "core/ServiceDoubles.h"
#include "flow/EnemyDoubles.h"
#include "game/EnemiesStarter.h"
#include "platform/core/Transform.h"
#include "support/SceneTest.h"

namespace Orvalis::Game {
namespace {

using Testing::FakeEnemyAI;
using Testing::FakeEnemyKiller;
using Lines = std::vector<std::string>;

// Every enemy and killer made here writes to the one journal, so the lines of different enemies
// keep their order of call. The members are built top to bottom: the starter has to stand before
// the subscription that counts its reports.
struct EnemiesStarterTest : Engine::Testing::SceneTest {
  Lines journal;
  Testing::FakePlayer player;
  EnemiesStarter& starter = Add<EnemiesStarter>();
  int deaths = 0;
  Engine::Subscription deathsCounted = starter.OnPlayerIsDead.Add([this] { ++deaths; });

  EnemiesStarterTest() { starter.Inject(player); }

  // An enemy with a controller and, unless told otherwise, a killer and catcher.
  FakeEnemyAI& Enemy(const std::string& name, bool killer = true, bool marked = false) {
    Engine::GameObject& go = Create(name);
    auto& ai = go.AddComponent<FakeEnemyAI>();
    ai.journal = &journal;
    if (killer) go.AddComponent<FakeEnemyKiller>().journal = &journal;
    if (marked) go.AddComponent<IA::DisableOnCutscenes>();
    enemies.push_back(go);
    // The whole list is handed over again for each new enemy, so a test needs no further setup.
    // Creation order is the order the journal expectations rely on.
    starter.SetEnemies(enemies);
    return ai;
  }
  // Needs an enemy made with its killer. For one made with killer set to false the lookup has
  // nothing to give, and the result is dereferenced unchecked.
  static FakeEnemyKiller& KillerOf(FakeEnemyAI& ai) { return *ai.GetComponent<FakeEnemyKiller>(); }

  std::vector<Engine::Ref<Engine::GameObject>> enemies;
};

TEST_F(EnemiesStarterTest, an_empty_list_only_watches_the_accident_until_the_stop) {
  auto start = starter.StartEnemies({});
  // With nothing to wait for, the task is already complete when the call returns, without a frame
  // being stepped.
  EXPECT_TRUE(start.IsCompleted());
  EXPECT_EQ(player.OnDeadByAccident.ListenerCount(), 1u);
  starter.StopEnemies();
  EXPECT_EQ(player.OnDeadByAccident.ListenerCount(), 0u);
  EXPECT_TRUE(journal.empty());
}

TEST_F(EnemiesStarterTest, starts_one_enemy_after_another_and_watches_the_accident_last) {
  auto& first = Enemy("A");
  Enemy("B");
  // Set before the start, so that A's StartAI stays pending until the test completes pendingStart.
  // Without it both enemies would start within the one call and their order of waiting could not
  // be seen.
  first.holdStarts = true;
  auto start = starter.StartEnemies({});
  EXPECT_EQ(journal, (Lines{"A StartAI"}));
  // A is still pending, so neither B's start nor the watch on the accident has been reached.
  EXPECT_EQ(player.OnDeadByAccident.ListenerCount(), 0u);
  // Completing A's start carries the rest on inside this call: B is started and the accident is
  // watched before the next line runs.
  first.pendingStart.SetResult();
  EXPECT_EQ(journal, (Lines{"A StartAI", "B StartAI"}));
  EXPECT_TRUE(start.IsCompleted());
  EXPECT_EQ(player.OnDeadByAccident.ListenerCount(), 1u);
}

TEST_F(EnemiesStarterTest, an_inactive_enemy_is_neither_started_nor_stopped_but_StartEnemie_starts_it) {
  auto& sleeping = Enemy("A");
  sleeping.gameObject().SetActive(false);
  starter.StartEnemies({}).Forget();
  starter.StopEnemies();
  EXPECT_TRUE(journal.empty());

  Engine::GameObject& place = Create("Place");
  auto entry = std::make_shared<IA::EnemyStatePosition>(IA::State::LookForPlayer, &place.transform());
  // StartEnemie takes the enemy it is given without asking whether it is active, and passes the
  // entry on: the state to begin in and the place to begin at.
  starter.StartEnemie(sleeping.gameObject(), entry, {}).Forget();
  EXPECT_EQ(journal, (Lines{"A StartAI entry"}));
  EXPECT_EQ(sleeping.startedInState, IA::State::LookForPlayer);
  EXPECT_EQ(sleeping.startedAt, &place.transform());
  // The stop above dropped the earlier watch, so this one listener was added by StartEnemie.
  EXPECT_EQ(player.OnDeadByAccident.ListenerCount(), 1u);
}

TEST_F(EnemiesStarterTest, a_kill_stops_every_enemy_at_its_begin_and_reports_the_death_at_its_end) {
  auto& killer = Enemy("A");
  Enemy("B");
  auto& away = Enemy("C");
  starter.StartEnemies({}).Forget();
  journal.clear();

  KillerOf(killer).OnKillPlayerBegin.Raise();
  EXPECT_EQ(journal, (Lines{"A StopAI", "B StopAI", "C StopAI"}));
  EXPECT_EQ(deaths, 0);
  // The accident is no longer watched once the kill has begun, so an accident during the kill
  // cannot be reported as a second death.
  EXPECT_EQ(player.OnDeadByAccident.ListenerCount(), 0u);

  journal.clear();
  // C goes inactive between the begin and the end of the kill. It was stopped with the others, but
  // its missing line below shows that the end passes over inactive enemies.
  away.gameObject().SetActive(false);
  KillerOf(killer).OnPlayerIsDead.Raise();
  EXPECT_EQ(journal, (Lines{"A BeginAbility", "B BeginAbility"}));
  EXPECT_EQ(deaths, 1);
}

TEST_F(EnemiesStarterTest, a_death_by_accident_stops_every_enemy_before_it_is_reported) {
  Enemy("A");
  Enemy("B", false);
  starter.StartEnemies({}).Forget();
  journal.clear();
  Lines atReport;
  // Copies the journal at the moment of the report. Looking at it only after the raise would show
  // the same stops whether they came before or after the report.
  auto seen = starter.OnPlayerIsDead.Add([&] { atReport = journal; });
  player.OnDeadByAccident.Raise();
  EXPECT_EQ(atReport, (Lines{"A StopAI", "B StopAI"}));
  EXPECT_EQ(deaths, 1);
  // The first accident stopped the enemies and with them the watch, so a second one finds no
  // handler and the count stays at 1.
  player.OnDeadByAccident.Raise();
  EXPECT_EQ(deaths, 1);
}

TEST_F(EnemiesStarterTest, a_hide_stores_only_active_marked_enemies_and_the_show_restarts_only_those) {
  auto& shown = Enemy("A", true, true);
  auto& asleep = Enemy("B", true, true);
  Enemy("C", true, false);
  asleep.gameObject().SetActive(false);
  starter.StartEnemies({}).Forget();
  // The hide stores the state the enemy has at that moment, so this must be set before it. It also
  // differs from a plain start, which would journal no entry.
  shown.state = IA::State::FollowPlayer;
  journal.clear();

  starter.HideEnemiesOnCutscene();
  EXPECT_EQ(journal, (Lines{"A StopAI"}));
  EXPECT_FALSE(shown.gameObject().ActiveSelf());

  journal.clear();
  starter.ShowEnemiesAfterCutscene(false);
  EXPECT_TRUE(shown.gameObject().ActiveSelf());
  // The show activates every marked enemy, even B, which was asleep before the hide. Only the
  // restart is limited to what the hide stored, here A alone.
  EXPECT_TRUE(asleep.gameObject().ActiveSelf());
  EXPECT_EQ(journal, (Lines{"A StartAI entry"}));
  EXPECT_EQ(shown.startedInState, IA::State::FollowPlayer);
  // The stored entry uses the enemy's own transform as its place, so it takes up again where it
  // was hidden.
  EXPECT_EQ(shown.startedAt, &shown.transform());
}

TEST_F(EnemiesStarterTest, a_dead_hidden_enemy_stays_stopped_unless_the_show_restarts_enemies) {
  auto& dead = Enemy("A", true, true);
  starter.StartEnemies({}).Forget();
  dead.alive = false;
  starter.HideEnemiesOnCutscene();
  journal.clear();
  starter.ShowEnemiesAfterCutscene(false);
  EXPECT_TRUE(dead.gameObject().ActiveSelf());
  EXPECT_TRUE(journal.empty());

  // Hides again so that the second show has a stored enemy to restart. With true the enemy gets a
  // plain start, without an entry, although it was dead when hidden.
  starter.HideEnemiesOnCutscene();
  journal.clear();
  starter.ShowEnemiesAfterCutscene(true);
  EXPECT_EQ(journal, (Lines{"A StartAI"}));
  EXPECT_TRUE(dead.alive);
}

TEST_F(EnemiesStarterTest, restarts_after_a_cutscene_run_one_by_one_after_the_show_returned) {
  auto& first = Enemy("A", true, true);
  Enemy("B", true, true);
  starter.StartEnemies({}).Forget();
  starter.HideEnemiesOnCutscene();
  journal.clear();
  // Set only after the first start, so that the restart is what stays pending. The show returns
  // with A unfinished, and B follows once A's start completes.
  first.holdStarts = true;
  starter.ShowEnemiesAfterCutscene(true);
  EXPECT_EQ(journal, (Lines{"A StartAI"}));
  first.pendingStart.SetResult();
  EXPECT_EQ(journal, (Lines{"A StartAI", "B StartAI"}));
}

TEST_F(EnemiesStarterTest, a_show_after_the_life_token_was_cancelled_activates_but_restarts_none) {
  auto& marked = Enemy("A", true, true);
  Engine::CancellationTokenSource life;
  starter.StartEnemies(life.Token()).Forget();
  EXPECT_EQ(marked.token, life.Token());
  starter.HideEnemiesOnCutscene();
  // The show takes no token of its own: restarts depend on the one given to StartEnemies.
  // Activation does not, so the enemy reappears but stays stopped.
  life.Cancel();
  journal.clear();
  starter.ShowEnemiesAfterCutscene(true);
  EXPECT_TRUE(marked.gameObject().ActiveSelf());
  EXPECT_TRUE(journal.empty());
}

TEST_F(EnemiesStarterTest, a_show_without_a_hide_activates_the_marked_enemies_and_restarts_none) {
  auto& marked = Enemy("A", true, true);
  // Switched off directly rather than by a hide, so nothing is stored for the show to restart.
  marked.gameObject().SetActive(false);
  starter.ShowEnemiesAfterCutscene(true);
  EXPECT_TRUE(marked.gameObject().ActiveSelf());
  EXPECT_TRUE(journal.empty());
}

// The kill's end stays subscribed through a stop, so every later start would add one more
// handler: a kill after a restart, or in a later life, would then count as several deaths.
TEST_F(EnemiesStarterTest, one_kill_is_reported_once_after_restarts_and_later_lives) {
  auto& killer = Enemy("A", true, true);
  starter.StartEnemies({}).Forget();
  starter.HideEnemiesOnCutscene();
  starter.ShowEnemiesAfterCutscene(true);
  starter.StopEnemies();  // the life ends without a kill
  starter.StartEnemies({}).Forget();
  // This is the fourth start of the same enemy, after the first start, the show's restart and the
  // second life. One lasting handler per start would make the count 4 instead of 1.
  starter.StartEnemie(killer.gameObject(), std::make_shared<IA::EnemyStatePosition>(IA::State::Patrol, nullptr), {})
      .Forget();

  KillerOf(killer).OnKillPlayerBegin.Raise();
  KillerOf(killer).OnPlayerIsDead.Raise();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(KillerOf(killer).OnKillPlayerBegin.ListenerCount(), 0u);
}

TEST_F(EnemiesStarterTest, one_accident_is_reported_once_after_two_starts) {
  auto& enemy = Enemy("A");
  starter.StartEnemies({}).Forget();
  starter.StartEnemie(enemy.gameObject(), std::make_shared<IA::EnemyStatePosition>(IA::State::Patrol, nullptr), {})
      .Forget();
  player.OnDeadByAccident.Raise();
  EXPECT_EQ(deaths, 1);
}

TEST_F(EnemiesStarterTest, attacks_are_disabled_on_every_enemy_and_a_manual_enemy_joins_the_list) {
  Enemy("A");
  auto& asleep = Enemy("B");
  asleep.gameObject().SetActive(false);
  starter.DisableAttack();
  // Disabling goes through the whole list, B included, while starts and stops pass over an
  // inactive enemy.
  EXPECT_EQ(journal, (Lines{"A DisableAbility", "B DisableAbility"}));

  Engine::GameObject& extra = Create("X");
  extra.AddComponent<FakeEnemyAI>().journal = &journal;
  starter.SetNewEnemy(&extra);
  Engine::CancellationTokenSource life;
  starter.StartEnemies(life.Token()).Forget();
  // Drops what the full start wrote, so the line expected below comes from StartEnemyManually
  // alone.
  journal.clear();
  starter.StartEnemyManually();
  EXPECT_EQ(journal, (Lines{"X StartAI"}));
  EXPECT_EQ(extra.GetComponent<FakeEnemyAI>()->token, life.Token());
  EXPECT_EQ(starter.Enemies().back(), &extra);
}

}  // namespace
}  // namespace Orvalis::Game
