// Level reactions driven by enemies and their animations, and the trigger volumes that act on an
// enemy walking in, on enemies of the test level with real physics triggers.
#include <gtest/gtest.h>

#include "ai/IAI.h"
#include "ai/behaviours/IDestinationSettable.h"
#include "ai/controller/EnemyDisabler.h"
#include "ai/controller/IEnclosableEnemy.h"
#include "ai/movement/EnemyLocationChanger.h"
#include "ai/reactions/EnemyObjectShowers.h"
#include "ai/reactions/EnemyTriggerReactions.h"
#include "ai/reactions/LevelReactions.h"
#include "ai/reactions/ReactionSceneTest.h"
#include "interaction/Interactable.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEvent.h"

namespace Orvalis::Testing {
namespace {

using namespace Game::IA;

// An enemy seen from outside: it counts what the volumes ask of it.
class StubEnemy final : public Engine::Component,
                        public IAI,
                        public IEnclosableEnemy,
                        public IDestinationSettable {
 public:
  // Counts and not flags, because the volume tests have to tell two entries from one.
  int blinded = 0, enclosed = 0;
  std::vector<glm::vec3> called;
  // Keeps the last value alone, so it shows where the enemy was sent but not how often.
  Engine::Transform* destination = nullptr;
  glm::vec3 Position() const override { return transform().Position(); }
  bool SeePlayer() const override { return false; }
  IEnemyBehaviour* EnemyBehaviour() const override { return nullptr; }
  Engine::Task<> StartAI(Engine::CancellationToken) override { return Engine::Task<>::CompletedTask(); }
  Engine::Task<> StartAI(IEnemyStatePosition&, Engine::CancellationToken) override {
    return Engine::Task<>::CompletedTask();
  }
  void StopAI() override {}
  void GoBlind() override { ++blinded; }
  void SetZone(ILocationTrigger*) override {}
  void Enclose() override { ++enclosed; }
  // The positions are kept in the order of the calls, which lets a test check the sequence as well
  // as the places.
  void CallToPosition(glm::vec3 position) override { called.push_back(position); }
  void SetNextDestination(Engine::Transform* value) override { destination = value; }
};

struct LevelReactionTest : ReactionSceneTest {
  // Counts the achievements of that event from now on.
  void Watch(const std::string& name) {
    // The name is captured by value because the handler outlives the argument. The subscriptions
    // are declared after the map, so they are released before the map they write to.
    subscriptions.push_back(events.GetCheckableEvent(name)->OnAchieve.Add([this, name] { ++achieved[name]; }));
  }
  std::map<std::string, int> achieved;
  std::vector<Engine::Subscription> subscriptions;
};

// Four deaths among two enemies and a crate that cannot die (three listed objects).
class DeathCountTest : public LevelReactionTest, public testing::WithParamInterface<bool> {};

TEST_P(DeathCountTest, every_listed_object_counts_toward_the_deaths_needed) {
  const bool justOnce = GetParam();
  Enemy a = MakeEnemy({-3.0f, 0.0f, -3.0f}, {}, nullptr, State::Patrol, "A");
  Enemy b = MakeEnemy({3.0f, 0.0f, 3.0f}, {}, nullptr, State::Patrol, "B");
  Engine::GameObject& crate = Create("Crate");
  // One variant leaves the just-once setting out, so it also pins the default: the event is
  // achieved a single time unless the settings say otherwise.
  auto& dead = React<AchieveCheckableEventOnEnemiesAreDead>(
      Create("Counter"), justOnce ? R"({"eventToAchieveOnCheatName": "AllDead"})"
                                  : R"({"eventToAchieveOnCheatName": "AllDead", "achieveEventJustOnce": false})");
  // The crate has nothing that can die, yet it raises the number of deaths needed from two to
  // three.
  dead.SetEnemies({a.go, b.go, &crate});
  Watch("AllDead");
  Step();
  a.killable->Kill();
  b.killable->Kill();
  // Reading a name that was not achieved yet creates an entry of 0, so the comparison works before
  // the first achievement.
  EXPECT_EQ(achieved["AllDead"], 0);
  a.killable->Resurrect();
  // The third death comes from an enemy that has died before: deaths are counted, not distinct
  // enemies, and 3 of 3 achieves the event.
  a.killable->Kill();
  EXPECT_EQ(achieved["AllDead"], 1);
  b.killable->Resurrect();
  // The fourth death achieves it again when repeats are allowed. The count therefore does not go
  // back to zero at three, or three more deaths would be needed.
  b.killable->Kill();
  EXPECT_EQ(achieved["AllDead"], justOnce ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Once, DeathCountTest, testing::Bool());

TEST_F(LevelReactionTest, an_interactable_is_usable_only_while_its_enemys_ai_is_off_until_first_used) {
  Enemy guard = MakeEnemy({-3.0f, 0.0f, -3.0f});
  Engine::GameObject& lever = Create("Lever");
  auto& interactable = lever.AddComponent<Game::Interaction::Interactable>();
  React<EnableInteractableOnDisableAI>(lever).Set(&interactable, guard.disabler);
  Step();
  // The lever becomes unusable without any event, because the enemy's AI is running when the guard
  // begins.
  EXPECT_FALSE(interactable.Enabled());
  guard.disabler->DisableAI();
  EXPECT_TRUE(interactable.Enabled());
  guard.disabler->EnableAI();
  EXPECT_FALSE(interactable.Enabled());
  guard.disabler->DisableAI();
  // The lever is used while the AI is off. Turning the AI on afterwards would have made it
  // unusable a few lines above, and now it no longer does.
  interactable.OnInteract.Raise();
  guard.disabler->EnableAI();
  EXPECT_TRUE(interactable.Enabled());  // the first use ends the guard
}

TEST_F(LevelReactionTest, a_sighting_sends_each_enemy_that_is_elsewhere_once) {
  // The hook adds a location changer to the enemies made while it is set, so it must be assigned
  // before MakeEnemy and is cleared right after the two calls. Both enemies begin at the Initial
  // location.
  extraParts = [this](Enemy& e) {
    auto& changer = e.go->AddComponent<EnemyLocationChanger>();
    changer.Inject(&player);
    changer.SetLocation(Location::Initial);
  };
  Enemy watcher = MakeEnemy({-3.0f, 0.0f, -3.0f}, {}, nullptr, State::Patrol, "Watcher");
  Enemy runner = MakeEnemy({3.0f, 0.0f, 3.0f}, {}, nullptr, State::Patrol, "Runner");
  extraParts = nullptr;
  Engine::GameObject& hall = Create("Hall");
  hall.transform().SetPosition({12.0f, 0.0f, 0.0f});
  auto& send = React<MoveEnemyToPositionOnSeePlayer>(*watcher.go);
  // The test needs this location to differ from Initial, because being elsewhere is what makes the
  // runner go.
  send.Set({runner.go}, &hall.transform(), static_cast<Location>(3));
  // Just the runner is started, as the watcher does no more here than lend its sight event, which
  // is raised by hand.
  Start(runner);
  Step();
  watcher.sight->OnTargetSeen.Raise();
  StepSeconds(0.5);
  auto* changer = runner.go->GetComponent<EnemyLocationChanger>();
  EXPECT_EQ(changer->Location(), static_cast<Location>(3));
  EXPECT_NEAR(glm::distance(runner.go->transform().Position(), glm::vec3(12.0f, 0.0f, 0.0f)), 0.0f, 0.3f);
  // The runner is put back by its walker, which leaves the stored location as it was. The second
  // sighting finds it already at the target location and does not send it, so it stays at its old
  // place, 12 m or so less a few metres away from the hall.
  runner.walker->MoveToPositionInstant({3.0f, 0.0f, 3.0f});
  watcher.sight->OnTargetSeen.Raise();
  StepSeconds(0.5);
  EXPECT_NEAR(glm::distance(runner.go->transform().Position(), glm::vec3(3.0f, 0.0f, 3.0f)), 0.0f, 0.3f);
}

TEST_F(LevelReactionTest, an_event_calls_the_enclosable_enemy_to_its_places) {
  Engine::GameObject& cell = Create("Cell");
  auto& enemy = cell.AddComponent<StubEnemy>();
  Engine::GameObject& gate = Create("Gate");
  gate.transform().SetPosition({1.0f, 0.0f, 2.0f});
  // This place comes from a transform, while the next reaction reads its place from the settings.
  // Neither is told which enemy to call, so both have to find the one on their own object.
  React<CallEnemyToPositionOnAchieveCheckableEvent>(cell, R"({"eventToCheckName": "Bell"})").SetPlace(&gate.transform());
  React<FreeEnemyOnAchieveCheckableEvent>(cell, R"({"eventToCheckName": "Key", "OnFreeGoToPosition": [5, 0, 6]})");
  Step();
  events.GetCheckableEvent("Bell")->Achieve();
  events.GetCheckableEvent("Key")->Achieve();
  // The order in the list follows the order in which the two events were achieved.
  EXPECT_EQ(enemy.called, (std::vector<glm::vec3>{{1.0f, 0.0f, 2.0f}, {5.0f, 0.0f, 6.0f}}));
}

// An animation event's text names the event after the component's prefix.
struct PrefixCase {
  const char* prefix;
  const char* achieved;
};
class AnimationEventNameTest : public LevelReactionTest, public testing::WithParamInterface<PrefixCase> {};

TEST_P(AnimationEventNameTest, the_animation_event_achieves_the_prefixed_name) {
  const PrefixCase c = GetParam();
  Engine::AnimationEvent open;
  // The event lies 0.1 s into a clip of 0.5 s, so the 0.3 s stepped below pass it without reaching
  // the end of the clip.
  open.time = 0.1f;
  // The text must match a method of the reaction, which sits on the same object as the animator.
  open.functionName = "AchieveEvent";
  open.stringParameter = "Open";
  Engine::AnimatorState state;
  state.name = "Push";
  state.motion = Engine::AnimationClip::Make("Push", 0.5f, false, {open});
  Engine::AnimatorControllerLayer layer;
  layer.name = "Base";
  layer.states = {state};
  Engine::GameObject& robot = Create("Robot");
  robot.AddComponent<Engine::Animator>().SetRuntimeAnimatorController(Engine::AnimatorController::Make({}, {layer}));
  // The settings are put together as plain text and the prefix is not escaped, so a prefix with a
  // quote or a backslash would break them. For "Door" the result is {"eventNameCode": "Door"}, and
  // the event achieved is "DoorOpen".
  React<AchieveCheckableEventFromAnimationEvent>(robot, std::string(R"({"eventNameCode": ")") + c.prefix + "\"}");
  StepSeconds(0.3);
  EXPECT_TRUE(events.GetCheckableEvent(c.achieved)->Achieved());
}

INSTANTIATE_TEST_SUITE_P(Names, AnimationEventNameTest,
                         testing::Values(PrefixCase{"Door", "DoorOpen"}, PrefixCase{"", "Open"}));

TEST_F(LevelReactionTest, a_new_pair_of_forms_shows_only_after_the_next_reset_or_evolution) {
  Engine::GameObject& holder = Create("Holder");
  auto& hat = Create("Hat", &holder.transform());
  auto& crown = Create("Crown", &holder.transform());
  auto& helmet = Create("Helmet", &holder.transform());
  // With the three forms hidden at first, an active one must have been shown by the shower.
  for (Engine::GameObject* form : {&hat, &crown, &helmet}) form->SetActive(false);
  auto& provider = React<EnemyObjectShowerProvider>(holder);
  provider.ChangeSet(&hat, nullptr);
  auto& shower = React<EnemyObjectShower>(holder);
  shower.SetProvider(&provider);
  Step();
  // The reset chooses the hat from the first pair. The new pair set next does not replace that
  // choice, so ShowObject still shows the hat.
  provider.ResetObjectToShow();
  provider.ChangeSet(&crown, &helmet);
  shower.ShowObject();
  EXPECT_TRUE(hat.ActiveSelf());
  EXPECT_FALSE(crown.ActiveSelf());
  // Evolving takes the second form of the pair now held, hence the helmet, and the crown is passed
  // over.
  provider.EvolveObjectToShow();
  shower.ShowObject();
  EXPECT_TRUE(helmet.ActiveSelf());
}

// The volumes, each 2 m wide on the floor of room A, and what walks into them.
struct EnemyVolumeTest : LevelReactionTest {
  // The tag and the enemy component are chosen separately, so a test can build a walker that has
  // one without the other.
  Engine::GameObject& Walker(const std::string& name, const std::string& tag, bool enemy) {
    Engine::GameObject& go = Create(name);
    go.SetTag(tag);
    go.transform().SetPosition({-4.0f, 1.0f, 4.0f});
    go.AddComponent<Engine::SphereCollider>().SetRadius(0.3f);
    // A trigger needs a rigid body on one of the two sides. A kinematic one stays where
    // SetPosition puts it, while a free one would fall between the steps.
    go.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    if (enemy) go.AddComponent<StubEnemy>();
    return go;
  }
  Engine::GameObject& Volume(glm::vec3 at) {
    Engine::GameObject& go = Create("Volume");
    go.transform().SetPosition(at);
    auto& box = go.AddComponent<Engine::BoxCollider>();
    box.SetSize({2.0f, 2.0f, 2.0f});
    box.SetIsTrigger(true);
    return go;
  }
  // Into the volume, out of it and back in.
  void WalkInTwice(Engine::GameObject& walker, glm::vec3 at) {
    walker.transform().SetPosition(at);
    Step(2);
    walker.transform().SetPosition(at + glm::vec3(0.0f, 0.0f, 4.0f));
    Step(2);
    walker.transform().SetPosition(at);
    Step(2);
  }
};

TEST_F(EnemyVolumeTest, an_enemy_walking_in_is_blinded_enclosed_and_sent_on_at_every_entry) {
  Engine::GameObject& volume = Volume({0.0f, 1.0f, 0.0f});
  volume.AddComponent<EnemyBlindOnTriggerEnter>();
  volume.AddComponent<EnemyEncloserOnTriggerEnter>();
  Engine::GameObject& next = Create("Next");
  React<EnemySetNewDestinationOnTriggerEnter>(volume).SetNextDestination(&next.transform());
  Engine::GameObject& enemy = Walker("Robot", "Enemy", true);
  Engine::GameObject& visitor = Walker("Player", "Player", false);
  Step();
  WalkInTwice(enemy, {0.0f, 1.0f, 0.0f});
  // The visitor has neither the tag nor the enemy component. It crosses the same volume, and the
  // enemy's counters must stay at the two entries it made itself.
  WalkInTwice(visitor, {0.0f, 1.0f, 0.0f});
  auto* stub = enemy.GetComponent<StubEnemy>();
  EXPECT_EQ(stub->blinded, 2);
  EXPECT_EQ(stub->enclosed, 2);
  EXPECT_EQ(stub->destination, &next.transform());
}

TEST_F(EnemyVolumeTest, only_an_enemy_with_exactly_the_tag_switches_the_object) {
  Engine::GameObject& lamp = Create("Lamp");
  Engine::GameObject& volume = Volume({0.0f, 1.0f, 0.0f});
  // The state to set is off and the lamp starts on, so a switch shows as the lamp going dark.
  auto& switcher = React<ActiveObjectOnEnemyTriggerEnter>(volume, R"({"enemyTag": "Enemy", "setEnabledState": false})");
  switcher.SetObjectToActive(&lamp);
  // Two near misses: an enemy whose tag differs in case, then an object with the right tag but no
  // enemy component.
  Engine::GameObject& lowercase = Walker("Robot", "enemy", true);
  Engine::GameObject& untagged = Walker("Crate", "Enemy", false);
  Step();
  WalkInTwice(lowercase, {0.0f, 1.0f, 0.0f});
  WalkInTwice(untagged, {0.0f, 1.0f, 0.0f});
  EXPECT_TRUE(lamp.ActiveSelf());
  // The matching enemy comes last and does turn the lamp off, which proves that the volume works
  // and that the earlier walkers were turned away by the conditions.
  Engine::GameObject& robot = Walker("Robot2", "Enemy", true);
  Step();
  WalkInTwice(robot, {0.0f, 1.0f, 0.0f});
  EXPECT_FALSE(lamp.ActiveSelf());
}

}  // namespace
}  // namespace Orvalis::Testing
