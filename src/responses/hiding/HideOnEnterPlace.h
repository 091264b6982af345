#pragma once
// A hiding place (a wardrobe, a box, a bed): when the player's body enters its volume, the player
// is walked along `hiddenTransforms` into it, the door parts close behind in 0.3 s, enemies stop
// seeing the player and the controls shrink to looking around. The door interactable opens it
// again (movement, controls and visibility come back; in Ghost the player stays unseen), and
// walking out of the volume makes the place usable again. A player who is not alive when entering
// is not hidden. A game that ends during the walk ends the sequence there; nothing is restored.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Collider;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}
namespace Orvalis::Game::IA {
class ITarget;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Interaction {

class Interactable;

class HideOnEnterPlace final : public Engine::Component {
 public:
  struct DoorAndHiddenTransform {
    Engine::Ref<Engine::Transform> doorTransform;
    glm::vec3 hiddenPosition{0.0f};
    glm::vec3 hiddenRotation{0.0f};
    Engine::Transform* DoorTransform() const { return doorTransform.Get(); }
    glm::vec3 HiddenPosition() const { return hiddenPosition; }
    glm::vec3 HiddenRotation() const { return hiddenRotation; }
    static void Reflect(Engine::TypeBuilder<DoorAndHiddenTransform>& t);
  };
  static constexpr float DoorsTime = 0.3f;

  static void Reflect(Engine::TypeBuilder<HideOnEnterPlace>& t);
  void Inject(Engine::Resolver& resolver) override;

  bool Hidden() const { return hidden; }
  void SetHidden(bool value) { hidden = value; }
  // Starts the hiding sequence; it returns once the walk has begun.
  void HidePlayer(Player::IPlayer& player);
  void OpenHidingPlace();
  // For a player who begins the life already inside.
  void PlayerStartInside(Player::IPlayer& player);

  Engine::Event<> OnBeginHide;
  Engine::Event<> OnEndHidding;
  Engine::Event<> OnExit;

  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Engine::Task<> HideSequence(Player::IPlayer* player);
  void SetInteractableEnabled();
  void SetDoorEnabled(bool value);
  void SetOwnInteractableEnabled(bool value);
  void HideUIButtons(Player::IPlayer& player);
  void ShowPostureAndTrapButtons(Player::IPlayer& player);
  void Reveal(IA::ITarget* who);
  static Player::IPlayer* PlayerOf(Engine::Collider& collider);

  // Authored fields.
  std::vector<Engine::Ref<Engine::Transform>> hiddenTransforms;
  Engine::Ref<Interactable> interactableDoor;
  std::vector<DoorAndHiddenTransform> doors;
  std::string eventToAchieveOnEnter;
  std::string eventToAchieveOnExit;
  std::string hideAudioName;
  bool canEnterStandingUp = true;
  bool playerCanMoveHidden = false;
  bool automaticYPosition = true;
  bool reverbEffect = false;

  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;      // injected
  Audio::IAudioProvider* audioProvider = nullptr;                                // injected
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Data::ISettings* settings = nullptr;                                           // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;                       // injected

  Player::IPlayer* player = nullptr;
  IA::ITarget* target = nullptr;
  bool hidden = false;
  Engine::Subscription doorEnablesPlace;
  Engine::Subscription doorOpensPlace;
  Engine::Subscription killedInside;
};

}  // namespace Orvalis::Game::Interaction
