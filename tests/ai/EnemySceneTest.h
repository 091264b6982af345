#pragma once
// A small level built in code for the enemy tests, baked for a 0.5 m agent on a 0.1 m grid:
//
//   room A   x [-5, 5]   z [-5, 5]    zone A: waypoints (-3, 0, -3), (3, 0, 3)
//   corridor x [5, 9]    z [-1, 1]
//   room B   x [9, 19]   z [-5, 5]    zone B: waypoints (12, 0, -2), (16, 0, 2), a hiding-place one (17, 0, -3)
//   corridor x [19, 23]  z [-1, 1]
//   room C   x [23, 29]  z [-3, 3]    escape zone C: waypoint (26, 0, 0)
//
// Zones A and B and zones B and C are joined by an enabled connector; a disabled one joins A and
// C. Every zone is in location Initial and carries a trigger box the size of its room. Enemies
// are built whole (controller, behaviours, walker, path calculator, animator, zone detector,
// senses and life doubles) with their services injected, and started with a fixed seed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ai/EnemyDoubles.h"
#include "ai/animation/EnemyAnimatorAbility.h"
#include "ai/behaviours/EnemyPatrolBehaviour.h"
#include "ai/behaviours/EnemyPatrolPathBehaviour.h"
#include "ai/behaviours/WayPointsPathProvider.h"
#include "ai/controller/BasicAI.h"
#include "ai/controller/EnemyDisabler.h"
#include "ai/controller/EnemyInitialStatePosition.h"
#include "ai/damage/EnemyDeathManager.h"
#include "ai/damage/EnemyHitter.h"
#include "ai/damage/EnemyTemporarilyDisabler.h"
#include "ai/damage/KillableEnemy.h"
#include "ai/damage/RagDollAbility.h"
#include "flow/SequenceDoubles.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/ragdoll/RagdollBone.h"
#include "ai/animation/MinionsAnimatorAbility.h"
#include "ai/movement/EnemyWalkerNavigation.h"
#include "ai/movement/PathCalculatorAbilityNavigation.h"
#include "ai/senses/SeeTargetAbility.h"
#include "ai/zones/ZoneConnector.h"
#include "ai/zones/ZoneDetector.h"
#include "ai/zones/ZoneTrigger.h"
#include "ai/zones/ZoneWaypointData.h"
#include "ai/zones/ZonesDataProvider.h"
#include "core/data/Settings.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "core/utils/TimeAdapter.h"
#include "flow/game/GameRestarter.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/async/CancellationToken.h"
#include "platform/core/math/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/tween/TweenSystem.h"
#include "support/SceneTest.h"

namespace Orvalis::Testing {

// Every parameter and state the enemy animator uses, with short clips.
inline constexpr const char* EnemyController = R"({"type": "AnimatorController",
  "parameters": [{"name": "walkSpeed", "type": "Float"}, {"name": "crouch", "type": "Bool"},
                 {"name": "attacking", "type": "Bool"}, {"name": "isAlive", "type": "Bool"},
                 {"name": "climb", "type": "Bool"}, {"name": "climbDirection", "type": "Float"},
                 {"name": "Nervous", "type": "Int"}, {"name": "hit", "type": "Bool"},
                 {"name": "electrocuted", "type": "Bool"}, {"name": "recovery", "type": "Float"}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [
    {"name": "Idle", "motion": {"name": "Idle", "length": 1.0, "loop": true}},
    {"name": "Sleep", "motion": {"name": "Sleep", "length": 1.0, "loop": true}},
    {"name": "GetUp", "motion": {"name": "GetUp", "length": 1.0}},
    {"name": "Rest", "motion": {"name": "Rest", "length": 1.0, "loop": true}},
    {"name": "Climb", "motion": {"name": "Climb", "length": 1.0, "loop": true}},
    {"name": "Attack", "motion": {"name": "Attack", "length": 1.0}},
    {"name": "CrouchAttack", "motion": {"name": "CrouchAttack", "length": 1.0}},
    {"name": "DownAttack", "motion": {"name": "DownAttack", "length": 1.0}},
    {"name": "AttackClimbing", "motion": {"name": "AttackClimbing", "length": 1.0}},
    {"name": "Wave", "motion": {"name": "Wave", "length": 0.5}},
    {"name": "Bow", "motion": {"name": "Bow", "length": 1.5}},
    {"name": "Shrug", "motion": {"name": "Shrug", "length": 0.25}},
    {"name": "Walk", "motion": {"name": "Walk", "length": 1.0, "loop": true}},
    {"name": "Fall", "motion": {"name": "Fall", "length": 1.0}},
    {"name": "Dead", "motion": {"name": "Dead", "length": 1.0}},
    {"name": "Killed", "motion": {"name": "Killed", "length": 1.0}},
    {"name": "Recover0", "motion": {"name": "Recover0", "length": 1.0}},
    {"name": "Recover1", "motion": {"name": "Recover1", "length": 1.0}},
    {"name": "Recover2", "motion": {"name": "Recover2", "length": 1.0}}]}]})";

struct Enemy {
  Engine::GameObject* go = nullptr;
  Game::IA::BasicAI* ai = nullptr;
  Game::IA::EnemyWalkerNavigation* walker = nullptr;
  Game::IA::PathCalculatorAbilityNavigation* paths = nullptr;
  Game::IA::EnemyAnimatorAbility* animator = nullptr;
  Engine::Animator* anim = nullptr;
  Engine::NavMeshAgent* agent = nullptr;
  Game::IA::EnemyPatrolBehaviour* patrol = nullptr;
  Game::IA::EnemyZoneDetector* detector = nullptr;
  Game::IA::EnemyInitialStatePosition* begin = nullptr;
  Game::IA::EnemyDisabler* disabler = nullptr;
  FakeSight* sight = nullptr;               // null with real sight
  Game::IA::SeeTargetAbility* eyes = nullptr;  // the real sight, when the fixture asks for it
  FakeHearing* hearing = nullptr;
  FakeCatcher* catcher = nullptr;
  FakeKillable* killable = nullptr;
  FakeFollow* follow = nullptr;
  FakeRest* rest = nullptr;
  FakeGoToCheck* check = nullptr;
  // A mortal enemy's real life, death step, hitter, temporary disabler and two-bone ragdoll.
  Game::IA::KillableEnemy* life = nullptr;
  Game::IA::EnemyDeathManager* death = nullptr;
  Game::IA::EnemyHitter* hitter = nullptr;
  Game::IA::EnemyTemporarilyDisabler* disabling = nullptr;
  Game::IA::EnemyRagdoll* ragdoll = nullptr;
  std::vector<Engine::Rigidbody*> bones;

  // -1 before any start.
  Game::IA::State Current() const {
    auto* behaviour = ai->EnemyBehaviour();
    return behaviour ? behaviour->MyState() : static_cast<Game::IA::State>(-1);
  }
};

class EnemySceneTest : public Engine::Testing::SceneTest {
 public:
  Engine::PhysicsWorld physics{runtime};
  Engine::NavigationSystem nav{runtime};
  Engine::TweenSystem tweens{runtime};
  Engine::AnimatorSystem animators{runtime};
  Utils::TimeAdapter& time = Add<Utils::TimeAdapter>();
  Game::GameRestarter& restarter = Add<Game::GameRestarter>();
  Game::IA::ZonesDataProvider& zones = Add<Game::IA::ZonesDataProvider>();
  Utils::MainCancellationTokenProvider tokens;
  Data::Settings settings;
  EnemyTestPlayer player;
  Engine::CancellationTokenSource life;
  FakeCutsceneManager cutscenes;
  std::shared_ptr<Engine::AnimatorController> controller =
      std::dynamic_pointer_cast<Engine::AnimatorController>(loader.AssetFromString(EnemyController, "Enemy.json"));

  Game::IA::ZoneTrigger* zoneA = nullptr;
  Game::IA::ZoneTrigger* zoneB = nullptr;
  Game::IA::EscapeZoneTrigger* zoneC = nullptr;
  Game::IA::ZoneConnector* connector = nullptr;
  Game::IA::ZoneConnector* disabledConnector = nullptr;

  EnemySceneTest() {
    Engine::Random::InitState(7);
    Floor("RoomA", {10.0f, 0.2f, 10.0f}, {0.0f, -0.1f, 0.0f});
    Floor("Corridor1", {4.0f, 0.2f, 2.0f}, {7.0f, -0.1f, 0.0f});
    Floor("RoomB", {10.0f, 0.2f, 10.0f}, {14.0f, -0.1f, 0.0f});
    Floor("Corridor2", {4.0f, 0.2f, 2.0f}, {21.0f, -0.1f, 0.0f});
    Floor("RoomC", {6.0f, 0.2f, 6.0f}, {26.0f, -0.1f, 0.0f});
    auto& surface = Create("Navigation").AddComponent<Engine::NavMeshSurface>();
    Engine::NavMeshBuildSettings s;
    s.cellSize = 0.1f;
    s.cellHeight = 0.1f;
    surface.SetBuildSettings(s);
    surface.BuildNavMesh();

    zoneA = &Zone<Game::IA::ZoneTrigger>("ZoneA", {0.0f, 1.0f, 0.0f}, {10.0f, 2.0f, 10.0f},
                                          {{-3.0f, 0.0f, -3.0f}, {3.0f, 0.0f, 3.0f}});
    zoneB = &Zone<Game::IA::ZoneTrigger>("ZoneB", {14.0f, 1.0f, 0.0f}, {10.0f, 2.0f, 10.0f},
                                          {{12.0f, 0.0f, -2.0f}, {16.0f, 0.0f, 2.0f}}, {{17.0f, 0.0f, -3.0f}});
    zoneC = &Zone<Game::IA::EscapeZoneTrigger>("ZoneC", {26.0f, 1.0f, 0.0f}, {6.0f, 2.0f, 6.0f},
                                                {{26.0f, 0.0f, 0.0f}});
    connector = &Connector("Connector", {{zoneA, zoneB}, {zoneB, zoneC}}, true);
    disabledConnector = &Connector("Closed", {{zoneA, zoneC}}, false);
    player.alive = true;
  }

  size_t Errors() const {
    size_t n = 0;
    for (const auto& line : log.Lines()) n += line.level == Engine::LogLevel::Error ? 1 : 0;
    return n;
  }

  void TearDown() override {
    life.Cancel();
    SceneTest::TearDown();
  }

  void Floor(const std::string& name, glm::vec3 size, glm::vec3 center) {
    Engine::GameObject& go = Create(name);
    go.transform().SetPosition(center);
    go.AddComponent<Engine::MeshFilter>().mesh = Engine::Mesh::Box(size);
    go.AddComponent<Engine::NavMeshModifier>();
  }

  // A zone whose waypoints (then hiding-place waypoints) are children at those world points.
  template <class Z>
  Z& Zone(const std::string& name, glm::vec3 center, glm::vec3 size, std::vector<glm::vec3> waypoints,
          std::vector<glm::vec3> hiding = {}) {
    Engine::Runtime::ConstructionScope scope(runtime);
    Engine::GameObject& go = Create(name);
    go.transform().SetPosition(center);
    auto& box = go.AddComponent<Engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    int i = 0;
    for (glm::vec3 at : waypoints) {
      Engine::GameObject& wp = Create(name + "Waypoint" + std::to_string(++i), &go.transform());
      wp.transform().SetPosition(at);
      wp.AddComponent<Game::IA::ZoneWaypointData>();
    }
    for (glm::vec3 at : hiding) {
      Engine::GameObject& wp = Create(name + "Hiding" + std::to_string(++i), &go.transform());
      wp.transform().SetPosition(at);
      wp.AddComponent<Game::IA::HidingPlaceZoneWaypointData>();
    }
    auto& zone = go.AddComponent<Z>();
    zone.SetZoneLocation(Game::IA::Location::Initial);
    return zone;
  }

  Game::IA::ZoneConnector& Connector(const std::string& name,
                                     std::vector<std::pair<Game::IA::ZoneTrigger*, Game::IA::ZoneTrigger*>> pairs,
                                     bool enabled) {
    auto& c = Create(name).AddComponent<Game::IA::ZoneConnector>();
    std::vector<Game::IA::ZoneConnection> connections;
    for (auto [a, b] : pairs) connections.push_back({a, b});
    c.SetConnections(std::move(connections));
    c.SetConnectorEnabled(enabled);
    return c;
  }

  Engine::Transform& Waypoint(Game::IA::ZoneTrigger& zone, size_t index) {
    return zone.Waypoints().at(index)->transform();
  }

  // A whole enemy standing at `at`, starting in `state` at `start` (zone A's first waypoint when
  // null); without a walker when `walking` is false.
  Enemy MakeEnemy(glm::vec3 at, std::vector<Game::IA::StateTransitionState> table = {},
                  Engine::Transform* start = nullptr, Game::IA::State state = Game::IA::State::Patrol,
                  const std::string& name = "Guard", bool walking = true) {
    Enemy e;
    Engine::Runtime::ConstructionScope scope(runtime);
    e.go = &Create(name);
    e.go->transform().SetPosition(at);
    e.agent = &e.go->AddComponent<Engine::NavMeshAgent>();
    e.agent->SetUpdateRotation(false);
    e.agent->SetAngularSpeed(360.0f);
    if (walking) {
      e.walker = &e.go->AddComponent<Game::IA::EnemyWalkerNavigation>();
      e.walker->SetAgent(e.agent);
      e.walker->Inject(&restarter);
    }
    e.paths = &e.go->AddComponent<Game::IA::PathCalculatorAbilityNavigation>();
    e.paths->SetAgent(e.agent);
    e.anim = &e.go->AddComponent<Engine::Animator>();
    e.anim->SetRuntimeAnimatorController(controller);
    if (minions) e.animator = &e.go->AddComponent<Game::IA::MinionsAnimatorAbility>();
    else e.animator = &e.go->AddComponent<Game::IA::EnemyAnimatorAbility>();
    e.animator->SetAnimator(e.anim);
    e.animator->Inject(&player, nullptr, &time, &tokens);
    e.disabler = &e.go->AddComponent<Game::IA::EnemyDisabler>();
    e.begin = &e.go->AddComponent<Game::IA::EnemyInitialStatePosition>();
    e.begin->SetState(state);
    e.begin->SetBeginInTransform(start ? start : &Waypoint(*zoneA, 0));
    e.detector = &e.go->AddComponent<Game::IA::EnemyZoneDetector>();
    e.detector->Inject(&restarter, &tokens);
    if (realSight) {
      Engine::GameObject& head = Create(name + "Eyes", &e.go->transform());
      head.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
      e.eyes = &e.go->AddComponent<Game::IA::SeeTargetAbility>();
      e.eyes->Inject(&player, &restarter);
      e.eyes->SetOrigin(&head.transform());
    } else {
      e.sight = &e.go->AddComponent<FakeSight>();
    }
    e.hearing = &e.go->AddComponent<FakeHearing>();
    e.catcher = &e.go->AddComponent<FakeCatcher>();
    if (mortal) {
      e.life = &e.go->AddComponent<Game::IA::KillableEnemy>();
      e.life->Inject(&player, &time, &restarter, &cutscenes);
      e.death = &e.go->AddComponent<Game::IA::EnemyDeathManager>();
      e.death->Inject(&time);
      e.hitter = &e.go->AddComponent<Game::IA::EnemyHitter>();
      e.hitter->Inject(&player, &time, &tokens);
      e.hitter->SetCollaborators(e.animator, e.disabler, e.life, e.death);
      e.disabling = &e.go->AddComponent<Game::IA::EnemyTemporarilyDisabler>();
      e.disabling->Inject(&player, &time, &restarter, &cutscenes);
      e.disabling->SetCollaborators(e.animator, e.disabler, e.life, 30.0f);
      e.ragdoll = &e.go->AddComponent<Game::IA::EnemyRagdoll>();
      for (float height : {0.5f, 1.5f}) {
        Engine::GameObject& bone = Create(name + "Bone", &e.go->transform());
        bone.transform().SetLocalPosition({0.0f, height, 0.0f});
        bone.AddComponent<Engine::SphereCollider>().SetRadius(0.2f);
        e.bones.push_back(&bone.AddComponent<Engine::Rigidbody>());
        bone.AddComponent<Game::Character::RagdollBone>();
      }
    } else {
      e.killable = &e.go->AddComponent<FakeKillable>();
    }
    if (pathPatrol) {
      auto& onPath = e.go->AddComponent<Game::IA::EnemyPatrolPathBehaviour>();
      onPath.SetPathProvider(pathPatrol);
      e.patrol = &onPath;
    } else if (defaultPatrol) {
      e.patrol = &e.go->AddComponent<Game::IA::EnemyPatrolBehaviour>();
    }
    if (e.patrol) e.patrol->Inject(&zones);
    if (fakeFollow) e.follow = &e.go->AddComponent<FakeFollow>();
    if (fakeRest) e.rest = &e.go->AddComponent<FakeRest>();
    if (fakeCheck) e.check = &e.go->AddComponent<FakeGoToCheck>();
    if (extraParts) extraParts(e);
    e.ai = &e.go->AddComponent<Game::IA::BasicAI>();
    e.ai->Inject(&time, nullptr);
    e.ai->SetCollaborators(e.begin, e.animator, e.disabler, std::move(table));
    return e;
  }

  // The same enemy with a real life, death step, hitter, disabler and ragdoll instead of the life
  // double.
  Enemy MakeMortalEnemy(glm::vec3 at, const std::string& name = "Guard") {
    mortal = true;
    Enemy e = MakeEnemy(at, {}, nullptr, Game::IA::State::Patrol, name);
    mortal = false;
    return e;
  }

  bool mortal = false;
  // Set, enemies see with the real sight (eyes 1.5 m up) and chase what it reports.
  bool realSight = false;
  // Set, enemies get the minions' animator.
  bool minions = false;
  // When set, enemies patrol along this path instead of the zone graph.
  Game::IA::WayPointsPathProvider* pathPatrol = nullptr;
  // Cleared, enemies get no counting rest or go-and-check behaviour, so real ones added by
  // extraParts serve those states.
  bool fakeRest = true;
  bool fakeCheck = true;
  // Adds parts to every enemy made, before its controller looks for them.
  std::function<void(Enemy&)> extraParts;
  // Off for enemies whose test adds its own follow or patrol behaviour (in `extraParts`).
  bool fakeFollow = true;
  bool defaultPatrol = true;

  // Starts the zone graph and the enemy with the life's token, and steps until the start is over
  // (a start place within 2 m is walked to smoothly).
  void Start(Enemy& e) {
    zones.OnStartGame();
    Engine::Task<> start = e.ai->StartAI(life.Token());
    StepUntil([&] { return start.IsCompleted(); }, 240);
  }
};

}  // namespace Orvalis::Testing
