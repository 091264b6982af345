// The starting situations of the lives, driven as the game flow drives them: the tutorial
// situation of every game, then each character's own list at each later life, the changes a
// situation makes to the level, the items put back in place, the single-list manager's cycle and
// random pick, and the cutscene played when a situation is shown.
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "ai/IAI.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "interaction/Interactable.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/core/LayerMask.h"
#include "platform/core/math/Random.h"
#include "platform/reflection/Reflection.h"
#include "world/PuzzleDoubles.h"
#include "world/puzzles/situations/FirstPuzzleManager.h"
#include "world/puzzles/situations/FirstPuzzleManager2Players.h"
#include "world/puzzles/situations/FirstPuzzle.h"
#include "world/puzzles/situations/ItemPositionRestorer.h"
#include "world/puzzles/swap/PlayerSwapper.h"

namespace Orvalis::Testing {

// An enemy as the world's enemy triggers see one: an IAI on the collider's object.
class EnemyBody final : public Engine::Component, public Game::IA::IAI {
 public:
  // Nothing is registered here, so a scene can name this type but set no values on it, as the
  // Guard of the restore trigger test does.
  static void Reflect(Engine::TypeBuilder<EnemyBody>&) {}
  glm::vec3 Position() const override { return transform().Position(); }
  bool SeePlayer() const override { return false; }
  Game::IA::IEnemyBehaviour* EnemyBehaviour() const override { return nullptr; }
  Engine::Task<> StartAI(Engine::CancellationToken) override { return {}; }
  Engine::Task<> StartAI(Game::IA::IEnemyStatePosition&, Engine::CancellationToken) override { return {}; }
  void StopAI() override {}
  void GoBlind() override {}
  void SetZone(Game::IA::ILocationTrigger*) override {}
};
// Scenes built from JSON create components by type name; without this registration the Guard's
// "EnemyBody" entry would have no type behind it.
BRASK_REGISTER_COMPONENT(EnemyBody);

namespace {

using Game::Environment::IFirstPuzzleManager;
using Game::Puzzles::FirstPuzzleManager;
using Game::Puzzles::FirstPuzzleManager2Players;
using Game::Puzzles::PlayerSwapper;

// A situation at `position` with one object of its own, `<name>Props`, restoring the level's items.
std::string Situation(const std::string& name, const std::string& position, const std::string& extra = "") {
  // Doubled braces come out as single ones, and {0} puts the same name in every place. The result
  // is two objects joined by a comma, so it fits only inside a JSON array. `extra` goes in right
  // after the last field and therefore has to bring its own leading comma, as in `,
  // "beginVisible": true`. The scene must also hold an object with the id "restorer". The props
  // start inactive, so finding them active later proves that the situation was shown.
  return fmt::format(R"({{"name": "{0}", "id": "{0}", "position": {1}, "components": [{{"type": "FirstPuzzle",
      "playerPuzzleTransform": {{"ref": "{0}"}}, "objectsInPuzzle": [{{"ref": "{0}Props"}}],
      "itemPositionRestorer": {{"ref": "restorer"}}{2}}}]}},
    {{"name": "{0}Props", "id": "{0}Props", "active": false}})",
                     name, position, extra);
}

// `calls` is declared before the two doubles that keep a pointer to it, so it is destroyed after
// them. The services are bound and built in the constructor, before a test body loads its level.
struct StartingSituationsTest : Engine::Testing::PhysicsScene {
  CheckableEvents::CheckableEventsProvider events;
  Utils::MainCancellationTokenProvider tokens;
  Calls calls;
  RecordingCutsceneManager cutscenes;
  RecordingTransitionView transition;
  ListedCutscene wakingUp{"WakingUp", 1.5f};

  StartingSituationsTest() {
    // Both doubles write to the same list, so a test can compare the order of cutscene and
    // transition calls with each other, for example that "Show" comes before "Stop".
    cutscenes.calls = &calls;
    cutscenes.cutscenes = {&wakingUp};
    transition.calls = &calls;
    // The scenes name layers by text ("Items", "NotCutscenes"), so the names must exist before a
    // level is loaded. The number 14 comes back in the check on the Ghost's layer.
    Engine::LayerMask::SetLayerName(8, "Items");
    Engine::LayerMask::SetLayerName(14, "NotCutscenes");
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(tokens);
    services.Bind<Game::Cutscenes::ICutsceneManager>().FromInstance(cutscenes);
    services.Bind<Views::ISceneTransitionView>().FromInstance(transition);
    services.Build();
  }
  // Layer names are set through static calls and would outlive this fixture, so they are reset
  // here, after the base class has taken the scene down.
  void TearDown() override {
    PhysicsScene::TearDown();
    Engine::LayerMask::ResetNames();
  }

  // Null until the test loads its scene. Find() and everything built on it dereference this
  // pointer, so loading has to come first.
  Engine::Scene* level = nullptr;
  // Each root is compared by its own name first and then searched below, and the first match wins.
  // "Label", for example, is no root and is reached through "Bottle". Names must therefore be
  // unique within a level.
  Engine::GameObject& Find(const std::string& name) {
    for (Engine::GameObject* root : level->GetRootGameObjects())
      if (Engine::Transform* found = root->Name() == name ? &root->transform() : root->transform().Find(name))
        return found->gameObject();
    // A reference can't stand for "not found", so a wrong name ends the running test with this
    // message instead of a null dereference further on.
    throw std::runtime_error("no object " + name);
  }
  // This reads the object's own flag and does not ask whether its parents are active.
  bool Active(const std::string& name) { return Find(name).ActiveSelf(); }

  // Two characters: character 0 has situations A0 and A1, character 1 has B0 and B1.
  IFirstPuzzleManager& TwoCharacters() {
    // The tutorial has its own field and stands in neither character's list. Only "Tutorial"
    // begins visible and only "A0" begins crouched, so a flag left over from the situation shown
    // before would turn up in the text that Spawn() makes.
    level = &LoadSceneJson(fmt::format(R"({{"objects": [
      {{"name": "Swapper", "id": "swapper", "components": [{{"type": "PlayerSwapper"}}]}},
      {{"name": "Restorer", "id": "restorer", "components": [{{"type": "ItemPositionRestorer"}}]}},
      {{"name": "Manager", "components": [{{"type": "FirstPuzzleManager2Players", "playerSwapper": {{"ref": "swapper"}},
        "tutorialFirstPuzzle": {{"ref": "Tutorial"}}, "playerPuzzles": [
          {{"PlayerID": 0, "FirstPuzzles": [{{"ref": "A0"}}, {{"ref": "A1"}}]}},
          {{"PlayerID": 1, "FirstPuzzles": [{{"ref": "B0"}}, {{"ref": "B1"}}]}}]}}]}},
      {}, {}, {}, {}, {}]}})",
                                       Situation("Tutorial", "[0, 0, 0]", R"(, "beginVisible": true)"),
                                       Situation("A0", "[1, 0, 0]", R"(, "beginStandingUp": false)"),
                                       Situation("A1", "[2, 0, 0]"), Situation("B0", "[3, 0, 0]"),
                                       Situation("B1", "[4, 0, 0]")));
    Step();
    return *Find("Manager").GetComponent<FirstPuzzleManager2Players>();
  }
  PlayerSwapper& Swapper() { return *Find("Swapper").GetComponent<PlayerSwapper>(); }

  // What the game flow reads right after a show: where, standing, visible.
  static std::string Spawn(const IFirstPuzzleManager& manager) {
    // There is no place until a situation has been shown, so null is a valid answer here and
    // becomes "nowhere".
    Engine::Transform* place = manager.PlayerPuzzleTransform();
    return fmt::format("{} {} {}", place ? place->gameObject().Name() : "nowhere",
                       manager.PuzzlePlayerBeginStandingUp() ? "standing" : "crouched",
                       manager.PlayerIsVisible() ? "visible" : "hidden");
  }
};

TEST_F(StartingSituationsTest, a_game_begins_in_the_tutorial_and_each_character_goes_on_with_its_own_list) {
  IFirstPuzzleManager& manager = TwoCharacters();
  // These are the manager's answers before any show: no transform, standing and hidden.
  EXPECT_EQ(Spawn(manager), "nowhere standing hidden");

  manager.ShowTutorialPuzzle();
  EXPECT_EQ(Spawn(manager), "Tutorial standing visible");
  EXPECT_TRUE(Active("TutorialProps"));
  StepSeconds(1.0);

  // Lives with lives left: the character of the moment takes its next situation, in order.
  struct Life {
    int character;
    std::string spawn;
  };
  // The order 1, 0, 0, 1 tells a position kept per character from a shared one. With a shared
  // position the second life would give A1 instead of A0, and the last would find nothing new in
  // character 1's list instead of B1.
  const std::vector<Life> lives = {
      {1, "B0 standing hidden"}, {0, "A0 crouched hidden"}, {0, "A1 standing hidden"}, {1, "B1 standing hidden"}};
  for (const Life& life : lives) {
    // The character has to be set before the call, because the manager picks the list of whoever
    // is current when the next situation is asked for.
    Swapper().SetCurrentPlayerID(life.character);
    manager.ShowNextPuzzle();
    EXPECT_EQ(Spawn(manager), life.spawn);
    StepSeconds(1.0);
  }
  // Only the last shown of the listed situations keeps its objects; the tutorial is not listed, so
  // nothing hides its objects.
  EXPECT_TRUE(Active("B1Props"));
  // Each of these three was shown in an earlier life, so its props were active once and have been
  // hidden since.
  EXPECT_FALSE(Active("A0Props") || Active("A1Props") || Active("B0Props"));
  EXPECT_TRUE(Active("TutorialProps"));
  // The cast is valid because TwoCharacters() returns this very component through its interface.
  auto& concrete = static_cast<FirstPuzzleManager2Players&>(manager);
  // An index of 2 in a list of two points just past the end: both lists are finished but not yet
  // exceeded. That is why the log must hold no warning at this point.
  EXPECT_EQ(concrete.NextPuzzleIndex(0), 2);
  EXPECT_EQ(concrete.NextPuzzleIndex(1), 2);
  EXPECT_FALSE(log.Contains("used up"));
}

TEST_F(StartingSituationsTest, a_character_whose_list_is_used_up_starts_again_in_its_last_situation_with_a_warning) {
  IFirstPuzzleManager& manager = TwoCharacters();
  manager.ShowTutorialPuzzle();
  Swapper().SetCurrentPlayerID(0);
  // Four requests meet a list of two, so the third and fourth stay on A1. The check on the props
  // matters most there: when the situation to hide and the one to show are the same, its objects
  // must still end up active.
  for (const char* expected : {"A0", "A1", "A1", "A1"}) {
    manager.ShowNextPuzzle();
    // An ASSERT leaves the test here, since the next line dereferences the pointer.
    ASSERT_NE(manager.PlayerPuzzleTransform(), nullptr);
    EXPECT_EQ(manager.PlayerPuzzleTransform()->gameObject().Name(), expected);
    EXPECT_TRUE(Active(std::string(expected) + "Props"));
  }
  EXPECT_TRUE(log.Contains("Manager: character 0 has used up its 2 starting situations; the last one is shown again"))
      << log.Text();
  // After four requests the index is still 2, not 4; it stops at the size of the list.
  EXPECT_EQ(static_cast<FirstPuzzleManager2Players&>(manager).NextPuzzleIndex(0), 2);
  // The other character's list is untouched.
  Swapper().SetCurrentPlayerID(1);
  // Character 1 starts at its first entry, although character 0 has already gone past its own end.
  manager.ShowNextPuzzle();
  EXPECT_EQ(manager.PlayerPuzzleTransform()->gameObject().Name(), "B0");
}

TEST_F(StartingSituationsTest, a_shown_situation_changes_events_objects_layers_and_interactables_in_order) {
  // The data overlaps on purpose of the checks: "Alarm" is both achieved and failed by the single
  // field, and "DoorOpen" is both achieved and failed by the list, so the final state depends on
  // the order. Bottle and its child are on "Items", Ghost is on another named layer and Crate
  // names none, which separates the objects whose layer changes from those that keep it.
  level = &LoadSceneJson(R"({"objects": [
    {"name": "Restorer", "id": "restorer", "components": [{"type": "ItemPositionRestorer"}]},
    {"name": "Rich", "components": [{"type": "FirstPuzzle", "itemPositionRestorer": {"ref": "restorer"},
      "checkableEventsToAchieveOnShowPuzzle": ["DoorOpen", "Alarm"], "checkableEventToFailOnShowPuzzle": "Alarm",
      "checkableEventsToFail": ["DoorOpen"],
      "objectsInPuzzle": [{"ref": "bottle"}, {"ref": "ghost"}, {"ref": "crate"}], "objectsToDisable": [{"ref": "lamp"}],
      "interactablesToEnable": [{"ref": "hatch"}], "interactablesToDisable": [{"ref": "gate"}]}]},
    {"name": "Bottle", "id": "bottle", "active": false, "layer": "Items", "components": [{"type": "UsableItem", "consumed": true}],
     "children": [{"name": "Label", "layer": "Items"}]},
    {"name": "Ghost", "id": "ghost", "active": false, "layer": "NotCutscenes"},
    {"name": "Crate", "id": "crate", "active": false},
    {"name": "Lamp", "id": "lamp"},
    {"name": "Hatch", "id": "hatch", "components": [{"type": "Interactable", "enabledItem": false}]},
    {"name": "Gate", "id": "gate", "components": [{"type": "Interactable"}]}]})");
  Step();
  std::vector<std::string> raised;
  // The subscriptions are held for the whole test. They are declared after `raised`, which the
  // callbacks write to by reference, and so are destroyed before it.
  std::vector<Engine::Subscription> listening;
  for (const char* name : {"DoorOpen", "Alarm"}) {
    auto event = events.GetCheckableEvent(name);
    listening.push_back(event->OnAchieve.Add([&raised, name] { raised.push_back(std::string("achieve ") + name); }));
    listening.push_back(event->OnFail.Add([&raised, name] { raised.push_back(std::string("fail ") + name); }));
  }

  Find("Rich").GetComponent<Game::Puzzles::FirstPuzzle>()->ShowPuzzle();

  // The order is the achieve list from front to back, then the single event to fail, then the fail
  // list. If failing came first, both events would end achieved and the next two checks would not
  // hold.
  EXPECT_EQ(raised, (std::vector<std::string>{"achieve DoorOpen", "achieve Alarm", "fail Alarm", "fail DoorOpen"}));
  EXPECT_FALSE(events.GetCheckableEvent("DoorOpen")->Achieved());
  EXPECT_FALSE(events.GetCheckableEvent("Alarm")->Achieved());
  EXPECT_TRUE(Active("Bottle") && Active("Ghost") && Active("Crate"));
  // Showing moves the object from "Items" to layer 0 together with its child. Ghost keeps layer
  // 14, so only the "Items" layer is replaced.
  EXPECT_EQ(Find("Bottle").Layer(), 0);
  EXPECT_EQ(Find("Label").Layer(), 0);
  EXPECT_EQ(Find("Ghost").Layer(), 14);
  // The bottle was loaded as consumed; showing the situation makes it usable again.
  EXPECT_FALSE(Find("Bottle").GetComponent<UsableItem>()->Consumed());
  EXPECT_FALSE(Active("Lamp"));
  EXPECT_TRUE(Find("Hatch").GetComponent<Game::Interaction::Interactable>()->Enabled());
  EXPECT_FALSE(Find("Gate").GetComponent<Game::Interaction::Interactable>()->Enabled());

  // Hiding takes back its own objects only.
  Find("Rich").GetComponent<Game::Puzzles::FirstPuzzle>()->HidePuzzle();
  // Only the three objects in `objectsInPuzzle` go back to inactive. The lamp stays off and the
  // hatch stays enabled, so hiding is not an undo of showing.
  EXPECT_FALSE(Active("Bottle") || Active("Ghost") || Active("Crate"));
  EXPECT_FALSE(Active("Lamp"));
  EXPECT_TRUE(Find("Hatch").GetComponent<Game::Interaction::Interactable>()->Enabled());
}

TEST_F(StartingSituationsTest, a_situation_without_objects_of_its_own_leaves_the_objects_to_disable_alone) {
  // The situation lists a lamp to disable but has no `objectsInPuzzle` and no restorer. An empty
  // list of its own objects means that `objectsToDisable` is not applied, and the missing restorer
  // gives a log entry without stopping the show.
  level = &LoadSceneJson(R"({"objects": [
    {"name": "Bare", "components": [{"type": "FirstPuzzle", "objectsToDisable": [{"ref": "lamp"}]}]},
    {"name": "Lamp", "id": "lamp"}]})");
  Step();
  Find("Bare").GetComponent<Game::Puzzles::FirstPuzzle>()->ShowPuzzle();
  EXPECT_TRUE(Active("Lamp"));
  EXPECT_TRUE(log.Contains("Bare: 'itemPositionRestorer' is missing; no item is put back"));
}

TEST_F(StartingSituationsTest, items_thrown_or_fallen_are_put_back_under_their_parent_and_stay_kinematic) {
  // The crate's position is local to the shelf: (0, 0.5, 0) under (0, 1.5, 3) is (0, 2, 3) in the
  // world, the point the checks below use. The bottle is not kinematic at the start, so it falls
  // by itself and its kinematic state at the end can only come from the restore.
  level = &LoadSceneJson(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
    {"name": "Restorer", "id": "restorer", "components": [{"type": "ItemPositionRestorer",
      "itemsToRestore": [{"ref": "crate"}, {"ref": "bottle"}, {"ref": "crate"}]}]},
    {"name": "Shelf", "id": "shelf", "position": [0, 1.5, 3], "children": [
      {"name": "Crate", "id": "crate", "position": [0, 0.5, 0], "components": [{"type": "BoxCollider", "size": [0.3, 0.3, 0.3]},
        {"type": "Rigidbody", "isKinematic": true}]}]},
    {"name": "Bottle", "id": "bottle", "position": [2, 1, 3], "components": [{"type": "BoxCollider", "size": [0.2, 0.2, 0.2]},
      {"type": "Rigidbody"}]}]})");
  // The message is expected straight after loading, before any step, so the duplicate entry is
  // noticed when the restorer is created and not at the first restore.
  EXPECT_TRUE(log.Contains("Restorer: 'Crate' is listed twice in 'itemsToRestore'; it is restored once"));
  Engine::Transform& shelf = Find("Shelf").transform();
  Engine::Rigidbody& crate = *Find("Crate").GetComponent<Engine::Rigidbody>();
  Engine::Rigidbody& bottle = *Find("Bottle").GetComponent<Engine::Rigidbody>();

  // The player throws the crate off the shelf while the bottle falls to the floor.
  crate.transform().SetParent(nullptr, true);
  // A kinematic body follows neither velocity nor gravity, so it has to be made dynamic before the
  // throw. The `true` in the call above keeps its world position while it loses its parent.
  crate.SetIsKinematic(false);
  crate.SetVelocity({3.0f, 2.0f, 0.0f});
  // The floor's top is at y = 0 and the bottle is 0.2 high, so at rest its centre is near 0.1,
  // under the limit of 0.2. Both checks make sure that the items really moved; otherwise the
  // restore would prove nothing.
  Tick(90);
  ASSERT_LT(bottle.transform().Position().y, 0.2f);
  ASSERT_GT(glm::distance(crate.transform().Position(), glm::vec3(0.0f, 2.0f, 3.0f)), 0.5f);

  Find("Restorer").GetComponent<Game::Puzzles::ItemPositionRestorer>()->RestoreItems();
  // The extra ticks give gravity and any leftover velocity time to act. An item put back but left
  // dynamic would have moved away before the positions are compared.
  Tick(60);
  EXPECT_EQ(crate.transform().Parent(), &shelf);
  EXPECT_NEAR(glm::distance(crate.transform().Position(), glm::vec3(0.0f, 2.0f, 3.0f)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(bottle.transform().Position(), glm::vec3(2.0f, 1.0f, 3.0f)), 0.0f, 1e-4f);
  EXPECT_TRUE(crate.IsKinematic() && bottle.IsKinematic());
}

TEST_F(StartingSituationsTest, an_enemy_entering_the_restore_trigger_puts_the_items_back_and_nothing_else_does) {
  // The doorway's trigger reaches from y = -1 to y = 1. Rat and Guard both fall through it, and
  // what sets them apart for the trigger is the EnemyBody on the Guard.
  level = &LoadSceneJson(R"({"objects": [
    {"name": "Restorer", "id": "restorer", "components": [{"type": "ItemPositionRestorer", "itemsToRestore": [{"ref": "key"}]}]},
    {"name": "Key", "id": "key", "position": [10, 0, 0]},
    {"name": "Doorway", "position": [0, 0, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
      {"type": "CallToRestorerOnEnemyTriggerEnter", "restorer": {"ref": "restorer"}}]},
    {"name": "Rat", "position": [0, 3, 0], "components": [{"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}, {"type": "Rigidbody"}]},
    {"name": "Guard", "position": [0, 6, 0], "components": [{"type": "BoxCollider", "size": [0.4, 0.4, 0.4]}, {"type": "Rigidbody"},
      {"type": "EnemyBody"}]}]})");
  Step();
  Find("Key").transform().SetPosition({-4.0f, 0.0f, 0.0f});
  // The rat falls through the doorway first.
  ASSERT_TRUE(StepUntil([&] { return Find("Rat").transform().Position().y < 0.0f; }, 120));
  EXPECT_EQ(Find("Key").transform().Position(), glm::vec3(-4.0f, 0.0f, 0.0f));
  ASSERT_TRUE(StepUntil([&] { return Find("Guard").transform().Position().y < 0.9f; }, 180));
  // The guard is 0.4 high and touches the trigger's top once its centre is at about 1.2, so below
  // 0.9 it is inside. Two more ticks leave room for the entry to be handled.
  Tick(2);
  EXPECT_EQ(Find("Key").transform().Position(), glm::vec3(10.0f, 0.0f, 0.0f));
}

TEST_F(StartingSituationsTest, the_single_list_manager_cycles_from_the_tutorial_through_its_situations) {
  // This manager gets no list in its data; the situations are its children and are taken in child
  // order. Each Situation() adds a props object beside it, so the manager has six children, of
  // which three are situations.
  level = &LoadSceneJson(fmt::format(R"({{"objects": [
    {{"name": "Restorer", "id": "restorer", "components": [{{"type": "ItemPositionRestorer"}}]}},
    {{"name": "Manager", "components": [{{"type": "FirstPuzzleManager"}}], "children": [{}, {}, {}]}}]}})",
                                     Situation("S0", "[0, 0, 0]"), Situation("S1", "[1, 0, 0]"),
                                     Situation("S2", "[2, 0, 0]")));
  Step();
  auto& manager = *Find("Manager").GetComponent<FirstPuzzleManager>();
  EXPECT_EQ(manager.PlayerPuzzleTransform()->gameObject().Name(), "S0");  // the first, from creation on
  manager.ShowTutorialPuzzle();
  std::vector<std::string> shown = {manager.PlayerPuzzleTransform()->gameObject().Name()};
  // Five requests after the tutorial give six names in all, which is two full rounds. The step
  // from S2 back to S0 shows that the tutorial situation is part of the cycle, and no warning or
  // stop comes at the end as with the list for each character.
  for (int i = 0; i < 5; ++i) {
    manager.ShowNextPuzzle();
    shown.push_back(manager.PlayerPuzzleTransform()->gameObject().Name());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"S0", "S1", "S2", "S0", "S1", "S2"}));
  EXPECT_TRUE(Active("S2Props"));
  EXPECT_FALSE(Active("S0Props") || Active("S1Props"));
}

TEST_F(StartingSituationsTest, the_random_pick_never_repeats_until_its_pool_is_refilled) {
  const std::string json = fmt::format(R"({{"objects": [
    {{"name": "Restorer", "id": "restorer", "components": [{{"type": "ItemPositionRestorer"}}]}},
    {{"name": "Manager", "components": [{{"type": "FirstPuzzleManager"}}], "children": [{}, {}, {}]}}]}})",
                                       Situation("S0", "[0, 0, 0]"), Situation("S1", "[1, 0, 0]"),
                                       Situation("S2", "[2, 0, 0]"));
  // A single run can't show that a repeat is possible, because the third pick may fall on another
  // situation. The flag collects the answer over all the seeds.
  bool repeatedAfterRefill = false;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    // Seeding before the load makes each pass repeatable, including whatever the level draws while
    // it is created.
    Engine::Random::InitState(seed);
    // Reassigning `level` points Find() at this pass's scene, and the seed in the name keeps the
    // scenes apart.
    level = &LoadSceneJson(json, fmt::format("Seed{}", seed));
    auto& manager = *Find("Manager").GetComponent<FirstPuzzleManager>();
    auto current = [&] { return manager.PlayerPuzzleTransform()->gameObject().Name(); };
    manager.ShowTutorialPuzzle();
    manager.ShowRandomPuzzle();
    const std::string first = current();
    manager.ShowRandomPuzzle();
    const std::string second = current();
    EXPECT_NE(first, "S0");
    // The tutorial has taken S0 out of the pool, so two picks must use up S1 and S2. Comparing
    // sets accepts either order, such as S2 then S1.
    EXPECT_EQ(std::set<std::string>({first, second}), (std::set<std::string>{"S1", "S2"})) << "seed " << seed;
    manager.ShowRandomPuzzle();  // the pool was empty: every situation may come again
    // The same situation twice in a row is possible only once the pool has been refilled. The `||`
    // keeps a repeat that an earlier seed has found.
    repeatedAfterRefill = repeatedAfterRefill || current() == second;
    EXPECT_TRUE(Active(current() + "Props"));
  }
  // The seeds are fixed at 1 to 20, so this result does not change from run to run. A change to
  // how the pick draws its numbers could change it.
  EXPECT_TRUE(repeatedAfterRefill);
}

// `afterTheCutscene` holds the calls expected once the cutscene has reached its end, without the
// "Play" that comes before them.
struct CutsceneCase {
  float fadeTime;
  std::string cutscene;
  std::vector<std::string> afterTheCutscene;
};
class PlayCutsceneOnPuzzleShownTest : public StartingSituationsTest, public testing::WithParamInterface<CutsceneCase> {};

TEST_P(PlayCutsceneOnPuzzleShownTest, the_transition_covers_what_is_left_of_the_cutscene_before_it_stops) {
  const CutsceneCase& c = GetParam();
  level = &LoadSceneJson(fmt::format(R"({{"objects": [
    {{"name": "Restorer", "id": "restorer", "components": [{{"type": "ItemPositionRestorer"}}]}},
    {{"name": "Day", "components": [{{"type": "FirstPuzzle", "itemPositionRestorer": {{"ref": "restorer"}}}},
      {{"type": "PlayCutsceneOnPuzzleShown", "cutsceneName": "{}", "fadeTime": {}}}]}}]}})",
                                     c.cutscene, c.fadeTime));
  Step();
  auto& day = *Find("Day").GetComponent<Game::Puzzles::FirstPuzzle>();
  // Showing changes the level but plays nothing. The cutscene starts only when SetPuzzleShown()
  // reports that the situation is on view, so the two calls have to come in this order.
  day.ShowPuzzle();
  EXPECT_TRUE(calls.empty());
  day.SetPuzzleShown();
  EXPECT_EQ(calls, (std::vector<std::string>{fmt::format("Play {} {} true true", c.cutscene, c.fadeTime)}));
  StepSeconds(1.0);
  EXPECT_EQ(calls.size(), 1u);  // until the cutscene reaches its fade-out point
  // Clearing removes the "Play" entry, so the last comparison sees only what the end of the
  // cutscene sets off.
  calls.clear();
  cutscenes.End();
  Step();
  EXPECT_EQ(calls, c.afterTheCutscene);
}

// A fade time of 0 shortens the "Show" from 1.6 to 0.1 but leaves the order alone: the view covers
// the screen first, then the cutscene stops, then the view is hidden. For "Unlisted" the play
// request is still made and checked, and only the part after it stays empty.
INSTANTIATE_TEST_SUITE_P(
    Fades, PlayCutsceneOnPuzzleShownTest,
    testing::Values(CutsceneCase{1.0f, "WakingUp", {"Show 1.6", "Stop WakingUp", "Hide 0.5"}},
                    CutsceneCase{0.0f, "WakingUp", {"Show 0.1", "Stop WakingUp", "Hide 0.5"}},
                    // Not in the manager's list: the manager has said so, and nothing follows.
                    CutsceneCase{1.0f, "Unlisted", {}}));

}  // namespace
}  // namespace Orvalis::Testing
