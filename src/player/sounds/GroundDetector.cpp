/*
 * Keeps the tag of the latest known floor in lastSurface and turns it into a step or crawl sound
 * at the character. Two sources write that tag: controller contacts as they happen, and a downward
 * ray at the moment of each step. The animation system calls the step handlers by the names
 * registered at the end.
 */
#include "player/sounds/GroundDetector.h"

#include "core/services/IAudioProvider.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Physics.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Player {

void GroundDetector::Inject(Engine::Resolver& resolver) { audioProvider = &resolver.Resolve<Audio::IAudioProvider>(); }

// A miss leaves lastSurface as it was, so a step over a gap after "TileSurface" still plays the
// tile sound.
void GroundDetector::ReadFloor() {
  Engine::RaycastHit hit;
  if (Engine::Physics::Raycast(transform().Position(), -transform().Up(), hit) && hit.collider)
    lastSurface = hit.collider->gameObject().Tag();
}

void GroundDetector::OnStep() {
  ReadFloor();
  // Stays null for a tag outside the chain, which is how an unknown floor ends up silent.
  const std::string* sound = nullptr;
  if (lastSurface == "CarpetSurface") sound = &carpetStep;
  else if (lastSurface == "TrashSurface") sound = &trashStep;
  else if (lastSurface == "CementSurface") sound = &cementStep;
  else if (lastSurface == "TileSurface") sound = &tileStep;
  else if (lastSurface == "MetallicSurface") sound = &metalStep;
  if (sound && audioProvider) audioProvider->Play3DSoundAtTransform(*sound, &transform());
}

void GroundDetector::OnCrawlStep() {
  ReadFloor();
  // Only metal has its own crawl sound; carpet, trash, cement, tile and unknown tags share the
  // normal one.
  const std::string& sound = lastSurface == "MetallicSurface" ? crouchMetalStep : crouchNormalStep;
  if (audioProvider) audioProvider->Play3DSoundAtTransform(sound, &transform());
}

// Walls count as well as floors here, but a ray that hits at the next step replaces the tag before
// a sound is chosen.
void GroundDetector::OnControllerColliderHit(const Engine::ControllerColliderHit& hit) {
  if (!hit.collider) return;
  lastColliderName = hit.collider->Name();
  lastSurface = hit.collider->gameObject().Tag();
}

void GroundDetector::Reflect(Engine::TypeBuilder<GroundDetector>& t) {
  t.Field("carpetStep", &GroundDetector::carpetStep).Names(Engine::NameKind::SoundGroup)
      .Field("cementStep", &GroundDetector::cementStep).Names(Engine::NameKind::SoundGroup)
      .Field("tileStep", &GroundDetector::tileStep).Names(Engine::NameKind::SoundGroup)
      .Field("metalStep", &GroundDetector::metalStep).Names(Engine::NameKind::SoundGroup)
      .Field("trashStep", &GroundDetector::trashStep).Names(Engine::NameKind::SoundGroup)
      .Field("crouchMetalStep", &GroundDetector::crouchMetalStep).Names(Engine::NameKind::SoundGroup)
      .Field("crouchNormalStep", &GroundDetector::crouchNormalStep).Names(Engine::NameKind::SoundGroup);
}

BRASK_REGISTER_COMPONENT(GroundDetector);

namespace {
// The variable exists to run the lambda during static initialization. The strings are the names
// that animation events use, so renaming one breaks the link to the clips.
const bool registered = [] {
  Engine::AnimationEvents::Register<GroundDetector>("OnStep", &GroundDetector::OnStep);
  Engine::AnimationEvents::Register<GroundDetector>("OnCrawlStep", &GroundDetector::OnCrawlStep);
  return true;
}();
}  // namespace

}  // namespace Orvalis::Game::Player
