// One frame of patrolling enemies on the demo level's mesh (its 40 x 12 m cement floor, its west
// and east zones with their waypoints): 4 and 32 guards with their controller, patrol, walker,
// path calculator, animator ability and zone detector, the whole frame including the navigation
// system. Hunting guards add a body, sight, hearing, a catcher and the chase, check and search
// behaviours; a player stands in the open where they see and chase it (it has no body to catch)
// and makes a step noise every half second. With doors, a wall parts the rooms and its two
// doorways are closed by doors that the patrolling half of the guards open and close behind them,
// while the other half wander on their own. Beside them, the raw Detour crowd update of as many
// agents walking the same mesh between the same waypoints, and of as many chasing the player from
// the guards' starts: the difference is what the enemy layer and the engine add.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "ai/animation/EnemyAnimatorAbility.h"
#include "ai/behaviours/EnemyFollowPlayerBehaviour.h"
#include "ai/behaviours/EnemyGoToCheckLocationBehaviour.h"
#include "ai/behaviours/EnemyLookForPlayerBehaviour.h"
#include "ai/behaviours/EnemyPatrolBehaviour.h"
#include "ai/catch/EnemyPlayerCatcher.h"
#include "ai/controller/BasicAI.h"
#include "ai/controller/EnemyDisabler.h"
#include "ai/controller/EnemyInitialStatePosition.h"
#include "ai/doors/DoorTriggers.h"
#include "ai/doors/EnemyInteractableDetectors.h"
#include "ai/doors/EnemyInteractor.h"
#include "ai/doors/InteractablesByEnemy.h"
#include "ai/movement/RandomWander.h"
#include "ai/movement/EnemyWalkerNavigation.h"
#include "ai/movement/PathCalculatorAbilityNavigation.h"
#include "ai/senses/EnemyListenNoiseAbility.h"
#include "ai/senses/SeeTargetAbility.h"
#include "ai/zones/ZoneConnector.h"
#include "ai/zones/ZoneDetector.h"
#include "ai/zones/ZoneTrigger.h"
#include "ai/zones/ZoneWaypointData.h"
#include "ai/zones/ZonesDataProvider.h"
#include "core/ServiceDoubles.h"
#include "core/services/INoiseManager.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "core/utils/TimeAdapter.h"
#include "platform/StandardSystems.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/async/CancellationToken.h"
#include "platform/core/math/AnimationCurve.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/level/LevelLoader.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/mesh/MeshFilter.h"
#include "player/IPlayer.h"
#include "player/TargetBehaviour.h"

namespace {

namespace IA = Orvalis::Game::IA;

// The demo's waypoints, west then east.
const glm::vec3 Waypoints[] = {{-7.0f, 0.0f, -3.0f}, {-4.0f, 0.0f, 4.0f}, {7.0f, 0.0f, 4.0f}, {8.0f, 0.0f, -4.0f}};

constexpr const char* GuardController = R"({"type": "AnimatorController",
  "parameters": [{"name": "walkSpeed", "type": "Float"}, {"name": "crouch", "type": "Bool"},
                 {"name": "attacking", "type": "Bool"}, {"name": "isAlive", "type": "Bool"}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [
    {"name": "Idle", "motion": {"name": "Idle", "length": 2.0, "loop": true}, "transitions": [
      {"destinationState": "Walk", "duration": 0.2, "conditions": [{"mode": "Greater", "parameter": "walkSpeed", "threshold": 0.1}]}]},
    {"name": "Walk", "motion": {"name": "Walk", "length": 1.0, "loop": true}, "transitions": [
      {"destinationState": "Idle", "duration": 0.2, "conditions": [{"mode": "Less", "parameter": "walkSpeed", "threshold": 0.1}]}]}]}]})";

// The wall between the demo's rooms (x = 3) with a doorway on each side of its middle, each
// closed by a door that swings east and a trigger across it. Built before the mesh, so the walls
// carve it.
constexpr const char* DoorsBetweenTheRooms = R"({"objects": [
  {"name": "WallSouth", "position": [3, 1.5, -5], "components": [{"type": "MeshFilter", "mesh": {"box": [0.2, 3, 2]}}, {"type": "NavMeshModifier"}]},
  {"name": "WallMiddle", "position": [3, 1.5, 0], "components": [{"type": "MeshFilter", "mesh": {"box": [0.2, 3, 4]}}, {"type": "NavMeshModifier"}]},
  {"name": "WallNorth", "position": [3, 1.5, 5], "components": [{"type": "MeshFilter", "mesh": {"box": [0.2, 3, 2]}}, {"type": "NavMeshModifier"}]},
  {"name": "SouthDoor", "id": "southDoor", "position": [3, 0, -4], "components": [
    {"type": "BoxCollider", "center": [0, 1, 1], "size": [0.1, 2, 2]},
    {"type": "InteractableByEnemyOpenClose", "rotationOpen": [0, 90, 0], "rotationClosed": [0, 0, 0],
     "positionOpen": [3, 0, -4], "positionClosed": [3, 0, -4], "applyPositionMotion": false}]},
  {"name": "SouthDoorway", "position": [3, 1, -3], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "EnemyDoorTrigger", "door": {"ref": "southDoor"}}]},
  {"name": "NorthDoor", "id": "northDoor", "position": [3, 0, 2], "components": [
    {"type": "BoxCollider", "center": [0, 1, 1], "size": [0.1, 2, 2]},
    {"type": "InteractableByEnemyOpenClose", "rotationOpen": [0, 90, 0], "rotationClosed": [0, 0, 0],
     "positionOpen": [3, 0, 2], "positionClosed": [3, 0, 2], "applyPositionMotion": false}]},
  {"name": "NorthDoorway", "position": [3, 1, 3], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "EnemyDoorTrigger", "door": {"ref": "northDoor"}}]}]})";

// Alive, nowhere in particular: what the guards ask of the player.
class BenchPlayer final : public Orvalis::Game::Player::IPlayer {
 public:
  using Token = Engine::CancellationToken;
  Orvalis::Game::Player::IPlayerCamera* PlayerCamera() const override { return nullptr; }
  Orvalis::Game::Player::IPlayerMovement* PlayerMovement() const override { return nullptr; }
  Orvalis::Game::Player::IPlayerAnimator* playerAnimator() const override { return nullptr; }
  Orvalis::Game::Player::IItemsGrabber* ItemsGrabber() const override { return nullptr; }
  Orvalis::Game::Player::IItemsSelector* ItemsSelector() const override { return nullptr; }
  Orvalis::Game::Player::IItemsInteractor* ItemsInteractor() const override { return nullptr; }
  Orvalis::Game::Player::IItemsCrafter* ItemsCrafter() const override { return nullptr; }
  Orvalis::Game::Player::IWeaponsRecharger* WeaponsRecharger() const override { return nullptr; }
  bool CanMove() const override { return true; }
  void SetCanMove(bool) override {}
  bool CanLook() const override { return true; }
  void SetCanLook(bool) override {}
  bool IsStanding() const override { return true; }
  bool Alive() const override { return true; }
  float Speed() const override { return 0.0f; }
  void SetHeightModifier(float) override {}
  IA::IZoneDetector* ZoneDetector() const override { return nullptr; }
  IA::ITarget* TargetBehaviour() const override { return target; }
  Engine::Transform* PlayerTransform() const override { return nullptr; }
  IA::ITarget* target = nullptr;
  Engine::Task<> Spawn(Engine::Transform*, bool, Token) override { return {}; }
  Engine::Task<> StandUp(Token) override { return {}; }
  Engine::Task<> BendDown(Token) override { return {}; }
  bool CanStandup() const override { return true; }
  Engine::Task<> MoveTo(std::vector<Engine::Transform*>, Token) override { return {}; }
  Engine::Task<> MoveTo(glm::vec3, float, Engine::AnimationCurve, Token) override { return {}; }
  void Teleport(Engine::Transform*) override {}
  Engine::Task<> LookAt(glm::vec3, Token) override { return {}; }
  Engine::Task<> JumpScare(glm::vec3, Token) override { return {}; }
  void GetHit() override {}
  void Reset() override {}
  void Catch(Engine::Transform*, glm::vec3) override {}
  void Free() override {}
  void RestoreFall() override {}
  void ForceDeath() override {}
  void Stun() override {}
  bool CanBeCatched() const override { return true; }
  void SetCanBeCatched(bool) override {}
};

Engine::NavMeshBuildSettings DemoSettings() {
  Engine::NavMeshBuildSettings s;
  s.agentRadius = 0.4f;
  s.agentHeight = 1.8f;
  s.cellSize = 0.1f;
  s.cellHeight = 0.1f;
  return s;
}

class BenchNoise final : public Orvalis::Game::Audio::INoiseManager {
 public:
  bool SilentMode() const override { return false; }
  void SetSilentMode(bool) override {}
  void AddNoise(glm::vec3, Orvalis::Game::Audio::NoiseIntensity, float) override {}
  void AddNoise(glm::vec3, Orvalis::Game::Audio::NoiseIntensity) override {}
  void SetToSilence() override {}
};

// The demo floor and zones, with `count` guards started on them.
struct PatrolLevel {
  Engine::LogCapture log;  // the patrol's own lines stay out of the report
  Engine::Runtime runtime;
  Engine::StandardSystems systems{runtime};
  Engine::Scene& scene = runtime.CreateScene("Game");
  Engine::LevelLoader loader;
  BenchPlayer player;
  Orvalis::Utils::MainCancellationTokenProvider tokens;
  Engine::CancellationTokenSource life;
  Orvalis::Utils::TimeAdapter* time = nullptr;
  IA::ZonesDataProvider* zones = nullptr;
  std::shared_ptr<Engine::AnimatorController> controller =
      std::dynamic_pointer_cast<Engine::AnimatorController>(loader.AssetFromString(GuardController, "Guard.json"));

  BenchNoise noise;
  bool hunting = false;
  bool withDoors = false;
  // The doors' services.
  Orvalis::Testing::FakeAudioProvider audio;
  Engine::DiContainer services{"Bench"};
  std::vector<IA::InteractableByEnemyOpenClose*> doors;

  enum class Kind { Patrol, Hunt, DoorsAndWanderers };
  explicit PatrolLevel(int count, Kind kind = Kind::Patrol)
      : hunting(kind == Kind::Hunt), withDoors(kind == Kind::DoorsAndWanderers) {
    Engine::Random::InitState(3);
    Engine::GameObject& floor = Engine::GameObject::CreateInScene(scene, "CementFloor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Engine::MeshFilter>().mesh = Engine::Mesh::Box({40.0f, 1.0f, 12.0f});
    floor.AddComponent<Engine::NavMeshModifier>();
    if (withDoors) Doors();
    auto& surface = Engine::GameObject::CreateInScene(scene, "Navigation").AddComponent<Engine::NavMeshSurface>();
    surface.SetBuildSettings(DemoSettings());
    surface.BuildNavMesh();
    time = &Engine::GameObject::CreateInScene(scene, "Time").AddComponent<Orvalis::Utils::TimeAdapter>();
    zones = &Engine::GameObject::CreateInScene(scene, "Zones").AddComponent<IA::ZonesDataProvider>();
    IA::ZoneTrigger& west = Zone("ZoneWest", {Waypoints[0], Waypoints[1]});
    IA::ZoneTrigger& east = Zone("ZoneEast", {Waypoints[2], Waypoints[3]});
    auto& connector = Engine::GameObject::CreateInScene(scene, "Connector").AddComponent<IA::ZoneConnector>();
    connector.SetConnections({{&west, &east}});
    connector.SetConnectorEnabled(true);
    zones->OnStartGame();
    if (hunting) Player();
    for (int i = 0; i < count; ++i) {
      if (withDoors && i % 4 >= 2)
        Wanderer(i, i % 2 ? east : west);
      else
        Guard(i, i % 2 ? east : west);
    }
    runtime.RunFrames(120);  // past the starts and the first plans
  }
  ~PatrolLevel() { life.Cancel(); }

  void Doors() {
    Engine::Runtime::ConstructionScope scope(runtime);
    services.Bind<Orvalis::Game::Audio::IAudioProvider>().FromInstance(static_cast<Orvalis::Game::Audio::IAudioProvider&>(audio));
    services.Bind<Orvalis::Game::Audio::INoiseManager>().FromInstance(static_cast<Orvalis::Game::Audio::INoiseManager&>(noise));
    services.Bind<Orvalis::Utils::ICancellationTokenProvider>().FromInstance(
        static_cast<Orvalis::Utils::ICancellationTokenProvider&>(tokens));
    services.Build();
    Engine::Scene& built = runtime.CreateScene("Doors");
    loader.BuildSceneFromString(built, DoorsBetweenTheRooms, "Doors.json");
    for (Engine::GameObject* root : built.GetRootGameObjects()) {
      services.InjectGameObject(*root);
      if (auto* door = root->GetComponent<IA::InteractableByEnemyOpenClose>()) doors.push_back(door);
    }
  }

  // A kinematic body for the doorways' triggers, the forward probe 0.4 m ahead at 1 m, the
  // door-close detector and the interactor.
  void DoorParts(Engine::GameObject& go, Engine::NavMeshAgent& agent) {
    agent.SetUpdateRotation(true);
    auto& capsule = go.AddComponent<Engine::CapsuleCollider>();
    capsule.SetCenter({0.0f, 0.9f, 0.0f});
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1.8f);
    go.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    Engine::GameObject& eyes = Engine::GameObject::Create("Probe", &go.transform());
    eyes.transform().SetLocalPosition({0.0f, 1.0f, 0.4f});
    auto& probe = go.AddComponent<IA::EnemyInteractableDetector>();
    probe.Inject(time);
    probe.Set(&eyes.transform(), 0xffffffffu);
    go.AddComponent<IA::EnemyInteractableDoorCloseDetector>().Inject(time);
    go.AddComponent<IA::EnemyInteractor>();
  }

  // A character that walks to random points within 2 m and idles between them, without a controller.
  void Wanderer(int index, IA::ZoneTrigger& zone) {
    Engine::Runtime::ConstructionScope scope(runtime);
    Engine::GameObject& go = Engine::GameObject::CreateInScene(scene, "Wanderer" + std::to_string(index));
    Engine::Transform& near = zone.Waypoints()[static_cast<size_t>(index / 2) % zone.Waypoints().size()]->transform();
    go.transform().SetPosition(near.Position() + glm::vec3(0.3f * static_cast<float>(index % 5), 0.0f, 1.0f));
    auto& agent = go.AddComponent<Engine::NavMeshAgent>();
    agent.SetRadius(0.4f);
    auto& walker = go.AddComponent<IA::EnemyWalkerNavigation>();
    walker.SetAgent(&agent);
    auto& paths = go.AddComponent<IA::PathCalculatorAbilityNavigation>();
    paths.SetAgent(&agent);
    auto& animator = go.AddComponent<Engine::Animator>();
    animator.SetRuntimeAnimatorController(controller);
    auto& wander = go.AddComponent<IA::RandomWander>();
    wander.Set(&animator, &walker, &paths, 3, 2.0f);
    wander.Inject(time);
  }

  void Player() {
    Engine::GameObject& go = Engine::GameObject::CreateInScene(scene, "Player");
    go.transform().SetPosition({0.0f, 0.9f, 0.0f});
    auto& body = go.AddComponent<Engine::CapsuleCollider>();
    body.SetRadius(0.3f);
    body.SetHeight(1.8f);
    auto& target = go.AddComponent<IA::TargetBehaviour>();
    target.SetParts(&body, &go.transform(), &go.transform());
    player.target = &target;
  }

  IA::ZoneTrigger& Zone(const std::string& name, std::vector<glm::vec3> points) {
    Engine::Runtime::ConstructionScope scope(runtime);
    Engine::GameObject& go = Engine::GameObject::CreateInScene(scene, name);
    for (glm::vec3 at : points) {
      Engine::GameObject& wp = Engine::GameObject::Create(name + "Waypoint", &go.transform());
      wp.transform().SetPosition(at);
      wp.AddComponent<IA::ZoneWaypointData>();
    }
    auto& zone = go.AddComponent<IA::ZoneTrigger>();
    zone.SetZoneLocation(IA::Location::Initial);
    return zone;
  }

  void Guard(int index, IA::ZoneTrigger& zone) {
    Engine::Runtime::ConstructionScope scope(runtime);
    Engine::GameObject& go = Engine::GameObject::CreateInScene(scene, "Guard" + std::to_string(index));
    Engine::Transform& start = zone.Waypoints()[static_cast<size_t>(index / 2) % zone.Waypoints().size()]->transform();
    go.transform().SetPosition(start.Position() + glm::vec3(0.3f * static_cast<float>(index % 5), 0.0f, 0.0f));
    auto& agent = go.AddComponent<Engine::NavMeshAgent>();
    agent.SetRadius(0.4f);
    agent.SetUpdateRotation(false);
    auto& walker = go.AddComponent<IA::EnemyWalkerNavigation>();
    walker.SetAgent(&agent);
    go.AddComponent<IA::PathCalculatorAbilityNavigation>().SetAgent(&agent);
    if (withDoors) DoorParts(go, agent);
    auto& animator = go.AddComponent<Engine::Animator>();
    animator.SetRuntimeAnimatorController(controller);
    auto& ability = go.AddComponent<IA::EnemyAnimatorAbility>();
    ability.SetAnimator(&animator);
    ability.SetDamping(0.1f, 1.0f);
    ability.Inject(&player, nullptr, time, &tokens);
    auto& disabler = go.AddComponent<IA::EnemyDisabler>();
    auto& begin = go.AddComponent<IA::EnemyInitialStatePosition>();
    begin.SetBeginInTransform(&start);
    go.AddComponent<IA::EnemyZoneDetector>().Inject(nullptr, &tokens);
    auto& patrol = go.AddComponent<IA::EnemyPatrolBehaviour>();
    patrol.Inject(zones);
    patrol.SetIdleTimes(0.5f, 1.5f);
    std::vector<IA::StateTransitionState> table;
    if (hunting) table = Hunter(go);
    auto& ai = go.AddComponent<IA::BasicAI>();
    ai.Inject(time, nullptr);
    ai.SetCollaborators(&begin, &ability, &disabler, std::move(table));
  }

  // Body, senses, catcher and hunting behaviours; the table of the demo's guard.
  std::vector<IA::StateTransitionState> Hunter(Engine::GameObject& go) {
    using IA::State;
    using IA::Transition;
    go.SetLayer(10);
    auto& capsule = go.AddComponent<Engine::CapsuleCollider>();
    capsule.SetCenter({0.0f, 0.9f, 0.0f});
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1.8f);
    Engine::GameObject& eyes = Engine::GameObject::Create("Eyes", &go.transform());
    eyes.transform().SetLocalPosition({0.0f, 1.6f, 0.25f});
    const std::uint32_t layers = ~(1u << 10) & ~(1u << 2);
    auto& sight = go.AddComponent<IA::SeeTargetAbility>();
    sight.Inject(&player, nullptr);
    sight.SetOrigin(&eyes.transform());
    sight.SetLayersToCheck(layers);
    auto& ears = go.AddComponent<IA::EnemyListenNoiseAbility>();
    ears.Inject(&noise, nullptr);
    ears.SetEars(&eyes.transform());
    auto& catcher = go.AddComponent<IA::EnemyPlayerCatcher>();
    catcher.Inject(&player, nullptr);
    catcher.SetParts(&eyes.transform(), &go.transform(), layers);
    go.AddComponent<IA::EnemyFollowPlayerBehaviour>().Inject(&player, time);
    go.AddComponent<IA::EnemyGoToCheckLocationBehaviour>().Inject(time);
    go.AddComponent<IA::EnemyLookForPlayerBehaviour>().Inject(zones);
    return {{State::Patrol, Transition::SeePlayer, State::FollowPlayer},
            {State::Patrol, Transition::HearNoise, State::GoToCheckLocation},
            {State::FollowPlayer, Transition::EndState, State::LookForPlayer},
            {State::FollowPlayer, Transition::TargetReached, State::LookForPlayer},
            {State::GoToCheckLocation, Transition::SeePlayer, State::FollowPlayer},
            {State::GoToCheckLocation, Transition::HearNoise, State::GoToCheckLocation},
            {State::LookForPlayer, Transition::SeePlayer, State::FollowPlayer},
            {State::LookForPlayer, Transition::HearNoise, State::GoToCheckLocation}};
  }
};

void StartGuards(PatrolLevel& level) {
  for (auto* ai : level.runtime.FindObjectsOfType<IA::BasicAI>()) ai->StartAI(level.life.Token()).Forget();
}

void BM_PatrollingEnemiesFrame(benchmark::State& state) {
  PatrolLevel level(static_cast<int>(state.range(0)));
  StartGuards(level);
  level.runtime.RunFrames(60);
  // Waypoints reached per simulated minute, to show the guards do patrol.
  int reached = 0;
  std::vector<Engine::Subscription> counting;
  for (auto* patrol : level.runtime.FindObjectsOfType<IA::EnemyPatrolBehaviour>())
    counting.push_back(patrol->OnReachPatrolWaypoint.Add([&reached] { ++reached; }));
  for (auto _ : state) level.runtime.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["waypointsPerMinute"] = 3600.0 * reached / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PatrollingEnemiesFrame)->Arg(4)->Arg(32)->Unit(benchmark::kMicrosecond);

// The frame's time per enemy: flat when the cost is linear in their number.
benchmark::Counter PerEnemy(const benchmark::State& state) {
  return benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Hunting guards: each frame every guard looks (one ray for a candidate) and tests its catch; a
// step noise every 30 frames reaches every guard's ears; chasing guards re-plan every half second.
void BM_HuntingEnemiesFrame(benchmark::State& state) {
  PatrolLevel level(static_cast<int>(state.range(0)), PatrolLevel::Kind::Hunt);
  StartGuards(level);
  level.runtime.RunFrames(60);
  int chasing = 0;
  long frame = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0)
      level.noise.OnNoise.Raise({0.0f, 0.0f, 0.0f}, IA::Location::Initial, Orvalis::Game::Audio::NoiseIntensity::Medium);
    level.runtime.Step();
  }
  for (auto* ai : level.runtime.FindObjectsOfType<IA::BasicAI>())
    chasing += ai->EnemyBehaviour() && ai->EnemyBehaviour()->MyState() == IA::State::FollowPlayer ? 1 : 0;
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["chasingAtEnd"] = chasing;
  state.counters["per_enemy"] = PerEnemy(state);
}
BENCHMARK(BM_HuntingEnemiesFrame)->RangeMultiplier(2)->Range(1, 128)->Unit(benchmark::kMicrosecond);

// Half the guards patrol through the two doors of the wall between the rooms, opening each door
// in their way and closing it behind them; the other half wander near their start.
void BM_EnemiesWithDoorsAndWanderersFrame(benchmark::State& state) {
  PatrolLevel level(static_cast<int>(state.range(0)), PatrolLevel::Kind::DoorsAndWanderers);
  StartGuards(level);
  level.runtime.RunFrames(60);
  int reached = 0;
  int openings = 0;
  std::vector<Engine::Subscription> counting;
  for (auto* patrol : level.runtime.FindObjectsOfType<IA::EnemyPatrolBehaviour>())
    counting.push_back(patrol->OnReachPatrolWaypoint.Add([&reached] { ++reached; }));
  for (auto* door : level.doors) counting.push_back(door->OnOpen.Add([&openings] { ++openings; }));
  for (auto _ : state) level.runtime.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["waypointsPerMinute"] = 3600.0 * reached / static_cast<double>(state.iterations());
  state.counters["doorOpeningsPerMinute"] = 3600.0 * openings / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EnemiesWithDoorsAndWanderersFrame)->Arg(4)->Arg(32)->Unit(benchmark::kMicrosecond);

// Detour's crowd alone on the same mesh: as many agents, each sent on to the next waypoint when
// it comes within 0.6 m of the one it walks to.
void BM_RawDetourCrowdUpdate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  PatrolLevel level(0);
  Engine::NavMeshData* data = level.systems.navigation.Data();
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(count, 0.4f, data->Mesh());
  const dtQueryFilter* filter = crowd->getFilter(0);
  const float extents[3] = {1.0f, 2.0f, 1.0f};
  std::vector<int> targets(static_cast<size_t>(count));
  auto nearest = [&](glm::vec3 p, dtPolyRef& ref, float* out) {
    data->Query()->findNearestPoly(&p.x, extents, filter, &ref, out);
  };
  for (int i = 0; i < count; ++i) {
    dtCrowdAgentParams p{};
    p.radius = 0.4f;
    p.height = 1.8f;
    p.maxAcceleration = 8.0f;
    p.maxSpeed = 1.0f;
    p.collisionQueryRange = 0.4f * 12.0f;
    p.pathOptimizationRange = 0.4f * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 3;
    dtPolyRef ref = 0;
    float at[3];
    nearest(Waypoints[i % 4] + glm::vec3(0.3f * static_cast<float>(i % 5), 0.0f, 0.0f), ref, at);
    const int agent = crowd->addAgent(at, &p);
    targets[static_cast<size_t>(i)] = (i + 2) % 4;
    float goal[3];
    nearest(Waypoints[targets[static_cast<size_t>(i)]], ref, goal);
    crowd->requestMoveTarget(agent, ref, goal);
  }
  const float dt = 1.0f / 60.0f;
  for (auto _ : state) {
    crowd->update(dt, nullptr);
    for (int i = 0; i < count; ++i) {
      const dtCrowdAgent* a = crowd->getAgent(i);
      const glm::vec3 goal = Waypoints[targets[static_cast<size_t>(i)]];
      const float dx = a->npos[0] - goal.x, dz = a->npos[2] - goal.z;
      if (dx * dx + dz * dz > 0.36f) continue;
      targets[static_cast<size_t>(i)] = (targets[static_cast<size_t>(i)] + 1) % 4;
      dtPolyRef ref = 0;
      float next[3];
      nearest(Waypoints[targets[static_cast<size_t>(i)]], ref, next);
      crowd->requestMoveTarget(i, ref, next);
    }
  }
  dtFreeCrowd(crowd);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RawDetourCrowdUpdate)->Arg(4)->Arg(32)->Unit(benchmark::kMicrosecond);

// Detour's crowd alone with the plans of the hunting guards: as many agents from the guards' start
// points, with the parameters the navigation system gives a guard's agent (radius 0.4 m, run
// speed, high-quality avoidance, no separation), all sent to the player and sent again every half
// second as a chase re-plans. Beside BM_HuntingEnemiesFrame, the difference is what the senses,
// the behaviours and the engine add to the crowd.
void BM_RawDetourCrowdHunt(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  PatrolLevel level(0);
  Engine::NavMeshData* data = level.systems.navigation.Data();
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(128, 0.4f, data->Mesh());
  dtObstacleAvoidanceParams quality = *crowd->getObstacleAvoidanceParams(0);
  quality.velBias = 0.5f;
  quality.adaptiveDivs = 7;
  quality.adaptiveRings = 3;
  quality.adaptiveDepth = 3;
  crowd->setObstacleAvoidanceParams(3, &quality);
  const dtQueryFilter* filter = crowd->getFilter(0);
  const float extents[3] = {1.0f, 2.0f, 1.0f};
  auto nearest = [&](glm::vec3 p, dtPolyRef& ref, float* out) {
    data->Query()->findNearestPoly(&p.x, extents, filter, &ref, out);
  };
  dtPolyRef playerRef = 0;
  float player[3];
  nearest({0.0f, 0.0f, 0.0f}, playerRef, player);
  for (int i = 0; i < count; ++i) {
    dtCrowdAgentParams p{};
    p.radius = 0.4f;
    p.height = 2.0f;
    p.maxAcceleration = 8.0f;
    p.maxSpeed = 3.5f;
    p.collisionQueryRange = 0.4f * 12.0f;
    p.pathOptimizationRange = 0.4f * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 3;
    dtPolyRef ref = 0;
    float at[3];
    // A guard's start: its zone's waypoint (west for even, east for odd), spread along x.
    const glm::vec3 start = Waypoints[(i % 2) * 2 + (i / 2) % 2] + glm::vec3(0.3f * static_cast<float>(i % 5), 0.0f, 0.0f);
    nearest(start, ref, at);
    crowd->addAgent(at, &p);
    crowd->requestMoveTarget(i, playerRef, player);
  }
  const float dt = 1.0f / 60.0f;
  long frame = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0)
      for (int i = 0; i < count; ++i) crowd->requestMoveTarget(i, playerRef, player);
    crowd->update(dt, nullptr);
  }
  dtFreeCrowd(crowd);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["per_enemy"] = PerEnemy(state);
}
BENCHMARK(BM_RawDetourCrowdHunt)->RangeMultiplier(2)->Range(1, 128)->Unit(benchmark::kMicrosecond);

}  // namespace
