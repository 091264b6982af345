/*
 * Gives weapon and trap tests a scene with a solid player in it, and doubles that note what the
 * game does to that player. Control enters through the bound service interfaces: game code asks
 * the player for its camera, movement or hands and gets whatever the test has put in the public
 * members. What comes back is read from plain counters and lists such as `made`, `deaths`,
 * `shakes` and `shown`. Template files have to be written with `Write` or `WriteBullet` before the
 * code that loads them runs.
 */
#pragma once
// The weapons fixture: the interaction fixture with a level folder for projectile and trap
// templates, the injecting factory, the game clock, the settings, and a player whose camera and
// capsule stand in the scene (real physics: rays, projectiles and triggers hit them).
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "InteractionSceneTest.h"
#include "core/data/Settings.h"
#include "core/services/IGameMessageView.h"
#include "core/utils/IOrvalisFactory.h"
#include "core/utils/TimeAdapter.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"
#include "player/camera/PlayerCameraStub.h"
#include "support/TempFolder.h"

namespace Orvalis::Testing {

// Passes each request on to the container it was built with and counts it, so a test can tell how
// many objects were spawned.
class InjectingFactory final : public Utils::IOrvalisFactory {
 public:
  explicit InjectingFactory(Engine::DiContainer& container) : container(container) {}
  Engine::GameObject& InstantiatePrefab(const Engine::ObjectTemplate& prefab) override {
    // Counted before the container is called, so an instantiation that throws is counted too.
    ++made;
    return container.InstantiatePrefab(prefab);
  }
  int made = 0;

 private:
  // Not owned: the container has to live as long as this factory. In the fixture it is the
  // `services` container.
  Engine::DiContainer& container;
};

// The camera is an object of the scene the test aims; it records its shakes.
class AimedCamera final : public PlayerCameraStub {
 public:
  // Not owned, and null until the fixture constructor points it at the "Eye" object. A test aims
  // by turning or moving that object.
  Engine::Transform* eye = nullptr;
  // Independent of `eye`: turning the transform leaves this value at zero. A test of code that
  // reads both has to set both.
  glm::vec3 rotation{0.0f};
  // One entry per call, in call order, so a strong shake followed by a soft one reads "strong",
  // "soft".
  std::vector<std::string> shakes;
  Engine::Transform* Transform() const override { return eye; }
  glm::vec3 GetCameraRotation() const override { return rotation; }
  void ShakeCameraStrong() override { shakes.push_back("strong"); }
  void ShakeCameraSoft() override { shakes.push_back("soft"); }
};

// Offers the capsule to game code but ignores every movement request. `CanMove` stays true after
// `SetCanMove(false)` and `Speed` stays 0 after `SetSpeed`, so a test can't observe those calls
// here.
class CapsuleMovement final : public Game::Player::IPlayerMovement {
 public:
  Engine::CharacterController* body = nullptr;
  void Move(Utils::BidimensionalInput) override {}
  void StopMovement() override {}
  bool CanMove() const override { return true; }
  void SetCanMove(bool) override {}
  float Speed() const override { return 0.0f; }
  void SetSpeed(float) override {}
  void SetSpeedModifier(float) override {}
  Engine::CharacterController* CharacterController() const override { return body; }
  Game::IA::IZoneDetector* ZoneDetector() const override { return nullptr; }
  void SetCharacterControllerPositionAndRotation(glm::vec3, glm::vec3) override {}
  void SetCharaterHeightAndStepOffset(float, float) override {}
};

// A player component on the capsule's object, so triggers find it in the collider's parents.
class WeaponsTestPlayer final : public Engine::Component, public Game::Player::IPlayer {
 public:
  // No field is registered for scene data; the fixture and the tests set the members below
  // directly.
  static void Reflect(Engine::TypeBuilder<WeaponsTestPlayer>&) {}
  AimedCamera* camera = nullptr;
  CapsuleMovement* movement = nullptr;
  // These three stay null unless a test supplies them, and the getters then return null. Set the
  // ones the tested code uses before it runs.
  Game::Player::IItemsGrabber* hands = nullptr;
  Game::Player::IWeaponsRecharger* recharger = nullptr;
  Game::IA::ITarget* target = nullptr;
  // `standing` and `canStandup` change only when a test writes them. `canMove` and `canLook` also
  // follow their setters, and `alive` is cleared by `ForceDeath`.
  bool alive = true, standing = true, canStandup = true, canMove = true, canLook = true;
  int deaths = 0;

  Game::Player::IPlayerCamera* PlayerCamera() const override { return camera; }
  Game::Player::IPlayerMovement* PlayerMovement() const override { return movement; }
  Game::Player::IPlayerAnimator* playerAnimator() const override { return nullptr; }
  Game::Player::IItemsGrabber* ItemsGrabber() const override { return hands; }
  Game::Player::IItemsSelector* ItemsSelector() const override { return nullptr; }
  Game::Player::IItemsInteractor* ItemsInteractor() const override { return nullptr; }
  Game::Player::IItemsCrafter* ItemsCrafter() const override { return nullptr; }
  Game::Player::IWeaponsRecharger* WeaponsRecharger() const override { return recharger; }
  bool CanMove() const override { return canMove; }
  // Changes the player's own flag only: `PlayerMovement()->CanMove()` still answers true
  // afterwards.
  void SetCanMove(bool value) override { canMove = value; }
  bool CanLook() const override { return canLook; }
  void SetCanLook(bool value) override { canLook = value; }
  bool IsStanding() const override { return standing; }
  bool Alive() const override { return alive; }
  float Speed() const override { return 0.0f; }
  void SetHeightModifier(float) override {}
  Game::IA::IZoneDetector* ZoneDetector() const override { return nullptr; }
  Game::IA::ITarget* TargetBehaviour() const override { return target; }
  // The interface wants a mutable transform from a const method. Casting const away is well
  // defined because `AddComponent` creates the player as a non-const object.
  Engine::Transform* PlayerTransform() const override { return &const_cast<WeaponsTestPlayer*>(this)->transform(); }
  Engine::Task<> Spawn(Engine::Transform*, bool, Engine::CancellationToken) override { return {}; }
  Engine::Task<> StandUp(Engine::CancellationToken) override { return {}; }
  Engine::Task<> BendDown(Engine::CancellationToken) override { return {}; }
  bool CanStandup() const override { return canStandup; }
  Engine::Task<> MoveTo(std::vector<Engine::Transform*>, Engine::CancellationToken) override { return {}; }
  Engine::Task<> MoveTo(glm::vec3, float, Engine::AnimationCurve, Engine::CancellationToken) override { return {}; }
  void Teleport(Engine::Transform*) override {}
  Engine::Task<> LookAt(glm::vec3, Engine::CancellationToken) override { return {}; }
  Engine::Task<> JumpScare(glm::vec3, Engine::CancellationToken) override { return {}; }
  // A hit leaves `alive` and `deaths` as they were; in this double only `ForceDeath` kills.
  void GetHit() override {}
  void Reset() override {}
  void Catch(Engine::Transform*, glm::vec3) override {}
  void Free() override {}
  void RestoreFall() override {}
  // Does not check whether the player is already dead, so two calls give `deaths == 2`. `Reset`
  // does nothing here, so a test that wants the player back sets `alive` itself.
  void ForceDeath() override {
    ++deaths;
    alive = false;
  }
  void Stun() override {}
  bool CanBeCatched() const override { return true; }
  void SetCanBeCatched(bool) override {}
};

// The one-line message view: it records each text.
class WeaponsMessageLine final : public Views::View, public Views::IGameMessageView {
 public:
  static void Reflect(Engine::TypeBuilder<WeaponsMessageLine>&) {}
  std::vector<std::string> shown;
  // Text set this way is dropped; `shown` holds only what came through the `ShowMessage`
  // overloads.
  void SetMessage(std::string) override {}
  // The three overloads differ in duration, integer and token arguments, all of which are ignored.
  // A test can check which texts were shown and in what order, but not for how long.
  Engine::Task<> ShowMessage(std::string text, float, int, Engine::CancellationToken, Engine::Color) override {
    return Record(std::move(text));
  }
  Engine::Task<> ShowMessage(std::string text, float, Engine::CancellationToken, Engine::Color) override {
    return Record(std::move(text));
  }
  Engine::Task<> ShowMessage(std::string text, Engine::CancellationToken, Engine::Color) override {
    return Record(std::move(text));
  }

 private:
  Engine::Task<> Record(std::string text) {
    shown.push_back(std::move(text));
    // Already completed, so code that awaits a message goes on at once and no display time has to
    // be stepped through.
    return Engine::Task<>::CompletedTask();
  }
};

class WeaponsSceneTest : public InteractionSceneTest {
 public:
  Engine::Testing::TempFolder folder;
  InjectingFactory factory{services};
  Data::Settings settings;
  AimedCamera camera;
  CapsuleMovement movement;
  // Member initializers run before the constructor body, so the adapter exists by the time it is
  // bound there.
  Utils::TimeAdapter& time = Add<Utils::TimeAdapter>();
  // Belongs to the "Player" object in the scene; the fixture only keeps a pointer to it.
  WeaponsTestPlayer* player = nullptr;

  WeaponsSceneTest() {
    // Replaces the loader so that it looks in the temporary folder, where `Write` puts its files.
    // Both therefore use the same relative paths.
    loader = Engine::LevelLoader(folder.Path());
    services.Bind<Utils::IOrvalisFactory>().FromInstance(factory);
    services.Bind<Utils::ITimeAdapter>().FromInstance(time);
    services.Bind<Data::ISettings>().FromInstance(settings);
    // The player: a standing capsule whose eye 1.6 above its feet looks along +z.
    Engine::GameObject& body = Create("Player");
    body.transform().SetPosition({0.0f, 1.0f, 0.0f});
    movement.body = &body.AddComponent<Engine::CharacterController>();
    player = &body.AddComponent<WeaponsTestPlayer>();
    Engine::GameObject& eye = Create("Eye", &body.transform());
    // Local to the body: the body's 1.0 plus 0.6 puts the eye at a world height of 1.6. Being a
    // child, the eye follows when a test moves the player.
    eye.transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    camera.eye = &eye.transform();
    player->camera = &camera;
    player->movement = &movement;
    // Bound last because the component has to be created before there is an instance to bind.
    services.Bind<Game::Player::IPlayer>().FromInstance(*player);
  }

  // Creates or overwrites a file below the level folder. A failure to create the directories
  // throws, but a file that can't be opened goes unreported here and shows up only when something
  // tries to load it.
  void Write(std::string_view relative, std::string_view text) const {
    const std::filesystem::path file = folder / std::string(relative);
    // An output stream does not create missing folders, so a path such as "prefabs/Bullet.json"
    // needs its parent made first.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before any
    // later load.
    std::ofstream(file) << text;
  }
  // A small fast ball that the guns fire, with the given extra components.
  void WriteBullet(std::string_view components = "") const {
    // Doubled braces are literal ones for `fmt`; the lone `{}` takes the extra components. The
    // comma is added only when there are some, which keeps the JSON array valid: pass `{"type":
    // "X"}` without a leading comma, and separate several with commas. A second call replaces the
    // first template.
    Write("prefabs/Bullet.json", fmt::format(R"({{"name": "Bullet", "components": [
      {{"type": "SphereCollider", "radius": 0.05}}, {{"type": "Rigidbody", "mass": 0.1}}{}]}})",
                                             components.empty() ? "" : ", " + std::string(components)));
  }
};

}  // namespace Orvalis::Testing
