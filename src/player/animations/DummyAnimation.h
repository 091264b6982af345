#pragma once
// A scripted animation played by an animated double of the player (a dummy rig in the level): the
// camera glides to the dummy's anchor over preparePlayerForAnimationTime and stays attached, the
// dummy's clip plays for its length of game time (a cancelled token cuts it short and the end
// still follows), and the player is put down where the camera ended. The dummy's animator is
// enabled only while the clip plays.
#include <memory>

#include "platform/core/Ref.h"
#include "player/animations/PlayAnimation.h"

namespace Engine {
class AnimationClip;
class Animator;
}  // namespace Engine

namespace Orvalis::Game::Player {

class DummyAnimation final : public PlayAnimation, public IDummyAnimation {
 public:
  static void Reflect(Engine::TypeBuilder<DummyAnimation>& t);
  Engine::Task<> Play(Engine::CancellationToken token) override;
  // Takes the camera's world position and rotation as the end pose first.
  Engine::Task<> EndAnimation(Engine::CancellationToken token) override;
  void Set(Engine::Animator* dummy, std::shared_ptr<Engine::AnimationClip> clip) {
    animator = dummy;
    customAnimation = std::move(clip);
  }
  void SetPrepareTime(float seconds) { preparePlayerForAnimationTime = seconds; }

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::Animator> animator;
  std::shared_ptr<Engine::AnimationClip> customAnimation;
};

}  // namespace Orvalis::Game::Player
