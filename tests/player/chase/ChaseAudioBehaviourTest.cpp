// Chase detection: sightings by enemies marked for chase music, within the view, start and prolong
// a chase that ends 9-10 s of game time after the last one, stands still while paused, and ends at
// once when stopped or when a watched enemy is hit or electrocuted.
#include "player/PlayerScene.h"
#include "ai/damage/IHittableByItem.h"
#include "ai/damage/IHittableByProjectil.h"
#include "ai/damage/ITrappable.h"
#include "ai/senses/IEnemySeeTarget.h"
#include "platform/core/Time.h"
#include "player/chase/ChaseAudioBehaviour.h"
#include "player/chase/PlayChaseMusicAbility.h"
#include "world/IElectrocutable.h"

namespace Orvalis::Testing {
namespace {

using Game::Player::ChaseAudioBehaviour;

// An enemy that does nothing by itself: its task methods complete at once and raise no event. The
// chase hears only what a test raises on the inherited events, which keeps each cause of a start
// or an end separate.
class TestEnemy final : public Engine::Component,
                        public Game::IA::IEnemySeeTarget,
                        public Game::IA::IHittableByItem,
                        public Game::IA::IHittableByProjectil,
                        public Game::IA::ITrappable,
                        public Game::Environment::IElectrocutable {
 public:
  // Set by Sees after it raises the event and not cleared again, so once an enemy has been seen,
  // one further sighting is enough to start a chase.
  bool seeing = false;
  void BeginAbility() override {}
  void StopAbility() override {}
  // The enemy's own transform serves as its eyes, so the position passed to Enemy() is the point
  // tested against the view.
  Engine::Transform* OriginPoint() const override { return &transform(); }
  bool SeeTarget() const override { return seeing; }
  bool Electrocuted() const override { return false; }
  Engine::Task<> Electrocute() override { return Engine::Task<>::CompletedTask(); }
  Engine::Task<> Electrocute(float) override { return Engine::Task<>::CompletedTask(); }
  Engine::Task<> GetHitByItem() override { return Engine::Task<>::CompletedTask(); }
  Engine::Task<> GetHitByItem(float) override { return Engine::Task<>::CompletedTask(); }
  bool IsHit() const override { return false; }
  Engine::Task<> Hit(float) override { return Engine::Task<>::CompletedTask(); }
  Engine::Task<> Hit() override { return Engine::Task<>::CompletedTask(); }
  Engine::Task<> FallIntoTrap(glm::vec3) override { return Engine::Task<>::CompletedTask(); }
};

// Each test calls Start first, then creates its enemies, then passes them to chase->Initialize.
// Only after that do sightings and hits reach the chase.
struct ChaseAudioBehaviourTest : PlayerScene {
  ChaseAudioBehaviour* chase = nullptr;
  int starts = 0, ends = 0;
  Engine::Subscription onStart, onEnd;

  ChaseAudioBehaviourTest() {
    services.Bind<Game::Player::IPlayer>().FromComponentInNewPrefab(loader.Templates().Load("prefabs/player/Player.json"));
  }
  void Start() {
    // Doubled braces are how fmt writes literal ones; the single pair takes Floor.
    level = &LoadSceneJson(fmt::format(R"({{"objects": [{}, {{"name": "Chase", "components": [
      {{"type": "ChaseAudioBehaviour"}}]}}]}})", Floor));
    chase = Find("Chase")->GetComponent<ChaseAudioBehaviour>();
    // The downcast holds because the constructor binds IPlayer to the player prefab, whose
    // component is a Player.
    player = static_cast<Game::Player::Player*>(&services.Resolve<Game::Player::IPlayer>());
    spawn = &Find("Spawn")->transform();
    Step();
    SpawnAt(*spawn);
    // Subscribed after the scene is up and the player has spawned, so the counters cover only what
    // the test itself causes.
    onStart = chase->OnStartChase.Add([this] { ++starts; });
    onEnd = chase->OnEndChase.Add([this] { ++ends; });
  }
  TestEnemy& Enemy(std::string name, glm::vec3 eyes, bool marked = true) {
    Engine::GameObject& object = Create(std::move(name));
    object.transform().SetPosition(eyes);
    // The marker has to be on the object before Initialize runs, since that is when the chase
    // picks the enemies it will watch.
    if (marked) object.AddComponent<Game::IA::PlayChaseMusicAbility>();
    return object.AddComponent<TestEnemy>();
  }
  // One frame of sight, as a sight ability reports it: the event, then its own flag.
  void Sees(TestEnemy& enemy) {
    // On the first call the listeners run while SeeTarget() is still false; from the second on
    // they find it true. That is why tests call Sees twice to start a chase.
    enemy.OnTargetSeen.Raise();
    enemy.seeing = true;
  }
};

TEST_F(ChaseAudioBehaviourTest, a_marked_enemy_in_view_starts_a_chase_from_its_second_frame_of_sight) {
  Start();
  // Five units ahead of the body and slightly to the side, which is still within the view.
  TestEnemy& enemy = Enemy("Grum", Body() + glm::vec3(1, 0.4f, 5));
  chase->Initialize({&enemy.gameObject()}, {});
  Sees(enemy);
  EXPECT_EQ(starts, 0) << "the first frame's event comes before the sight flag";
  Sees(enemy);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(chase->InChase());
  EXPECT_EQ(audio->played, std::vector<std::string>{"TenseHit"});
  Sees(enemy);
  EXPECT_EQ(starts, 1) << "prolonged, not started again";
}

TEST_F(ChaseAudioBehaviourTest, enemies_behind_the_view_or_without_the_marker_never_count) {
  Start();
  TestEnemy& behind = Enemy("Behind", Body() + glm::vec3(0, 0.4f, -5));
  // Placed straight ahead, where a marked enemy would count, so the missing marker is the only
  // reason for it to be ignored.
  TestEnemy& unmarked = Enemy("Unmarked", Body() + glm::vec3(0, 0.4f, 5), false);
  chase->Initialize({&behind.gameObject(), &unmarked.gameObject()}, {});
  for (int i = 0; i < 3; ++i) {
    Sees(behind);
    Sees(unmarked);
  }
  EXPECT_EQ(starts, 0);
  // For a watched enemy this event raises OnEndChase even with no chase running, so a count of 0
  // proves that nothing subscribed to it.
  unmarked.OnGetHitByItem.Raise();
  EXPECT_EQ(ends, 0) << "an unmarked enemy is not watched at all";
}

TEST_F(ChaseAudioBehaviourTest, the_chase_ends_nine_to_ten_seconds_after_the_last_sighting_and_waits_while_paused) {
  Start();
  TestEnemy& enemy = Enemy("Grum", Body() + glm::vec3(0, 0.4f, 5));
  chase->Initialize({&enemy.gameObject()}, {});
  Sees(enemy);
  Sees(enemy);
  StepSeconds(3.0);
  Sees(enemy);  // back to 10
  // Leaves about 5 of the 10 seconds. The 20 s that follow would use them up if the countdown ran
  // on real time.
  StepSeconds(5.0);
  Engine::Time::SetTimeScale(0.0f);
  StepSeconds(20.0);
  EXPECT_TRUE(chase->InChase()) << "the countdown stands still while paused";
  Engine::Time::SetTimeScale(1.0f);
  // 5 + 3.9 = 8.9 s of game time since the last sighting, just under the earliest end at 9 s. The
  // later 1.2 s bring it to 10.1, past the latest end at 10 s.
  StepSeconds(3.9);
  EXPECT_TRUE(chase->InChase());
  EXPECT_EQ(ends, 0);
  StepSeconds(1.2);
  EXPECT_FALSE(chase->InChase());
  EXPECT_EQ(ends, 1);
}

TEST_F(ChaseAudioBehaviourTest, a_chase_stopped_and_restarted_in_one_second_keeps_one_countdown) {
  Start();
  TestEnemy& enemy = Enemy("Grum", Body() + glm::vec3(0, 0.4f, 5));
  chase->Initialize({&enemy.gameObject()}, {});
  Sees(enemy);
  Sees(enemy);
  StepSeconds(0.5);
  chase->StopChase();
  // One sighting is enough here, because the enemy's flag is still set from before the stop.
  Sees(enemy);
  EXPECT_EQ(starts, 2);
  // If the first countdown were still alive, both would tick the same counter and the chase would
  // end in roughly half the time. A further second makes 10.2 s, past the limit.
  StepSeconds(9.2);
  EXPECT_TRUE(chase->InChase()) << "the old countdown did not tick this one down";
  StepSeconds(1.0);
  EXPECT_FALSE(chase->InChase());
}

class ChaseInterruptTest : public ChaseAudioBehaviourTest, public testing::WithParamInterface<int> {};

TEST_P(ChaseInterruptTest, hits_electrocution_and_the_flows_stop_end_the_chase_at_once_even_without_one) {
  Start();
  TestEnemy& enemy = Enemy("Grum", Body() + glm::vec3(0, 0.4f, 5));
  chase->Initialize({&enemy.gameObject()}, {});
  auto interrupt = [&] {
    // Case 0 is the direct stop; the others raise one of the events watched on each enemy. The
    // value 3 reaches the default branch, so a further route needs its own case as well as a new
    // entry in the Values list.
    switch (GetParam()) {
      case 0: chase->StopChase(); break;
      case 1: enemy.OnGetHitByItem.Raise(); break;
      case 2: enemy.OnHit.Raise(2.0f); break;
      default: enemy.OnTemporarilyElectrocuted.Raise(3.0f); break;
    }
  };
  // Run once before any sighting: listeners are told of an end even when there was nothing to end.
  interrupt();
  EXPECT_EQ(ends, 1) << "raised with no chase running";
  Sees(enemy);
  Sees(enemy);
  ASSERT_TRUE(chase->InChase());
  interrupt();
  EXPECT_FALSE(chase->InChase());
  EXPECT_EQ(ends, 2);
}
INSTANTIATE_TEST_SUITE_P(Interruptions, ChaseInterruptTest, testing::Values(0, 1, 2, 3));

TEST_F(ChaseAudioBehaviourTest, a_new_life_does_not_pile_up_subscriptions) {
  Start();
  TestEnemy& enemy = Enemy("Grum", Body() + glm::vec3(0, 0.4f, 5));
  // Were the earlier subscriptions kept, the single hit below would raise three ends. The count of
  // 1 also shows that Initialize raises none itself.
  for (int life = 0; life < 3; ++life) chase->Initialize({&enemy.gameObject()}, {});
  enemy.OnGetHitByItem.Raise();
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace Orvalis::Testing
