#pragma once
// The level's reactions to its cutscenes. Each joins one cutscene by its exact name, found in the
// manager's list when its object is created or when it starts (as each type says), and acts on that
// cutscene's own begin event (raised once the game is hidden and the sequence has started) or end
// event (raised at the very end of the request, after the game has been given back when asked).
// A name that matches no cutscene leaves the reaction idle. The two achieve reactions act once;
// every other acts on each play. A missing target of an effect is an error of that reaction only.
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Animator;
class AudioListener;
class GameObject;
class Rigidbody;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Analytics {
class IAnalyticsService;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
class ITimeAdapter;
}  // namespace Orvalis::Utils
namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Game::Audio {
class IAudioZone;
}
namespace Orvalis::Game::IA {
class BasicAI;
class IKillable;
}  // namespace Orvalis::Game::IA
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Cutscenes {

class ICutscene;
class ICutsceneManager;

class CutsceneReaction : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CutsceneReaction>& t);

 protected:
  enum class On { Begin, End };
  // Finds the cutscene and subscribes the effect to its event; `once` unsubscribes before acting.
  void Join(On on, bool once = false);
  virtual void React() = 0;

  std::string cutsceneName;
  ICutscene* cutscene = nullptr;
  ICutsceneManager* cutsceneManager = nullptr;  // injected

 private:
  Engine::Subscription subscription;
};

// Toggles objects: an object inactive in the hierarchy becomes active; an active one becomes
// inactive when unactiveIfActived, else stays.
void ToggleObject(Engine::GameObject& object, bool unactiveIfActived);

class AchieveCheckableEventOnBeginCutscene final : public CutsceneReaction {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnBeginCutscene>& t);

 protected:
  void Awake() override { Join(On::Begin, true); }
  void React() override;

 private:
  std::string checkableEvent;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

class AchieveCheckableEventOnEndCutscene final : public CutsceneReaction {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnEndCutscene>& t);

 protected:
  void Awake() override { Join(On::End, true); }
  void React() override;

 private:
  std::string checkableEvent;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

class ActiveObjectOnBeginCutscene final : public CutsceneReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveObjectOnBeginCutscene>& t);

 protected:
  void Awake() override { Join(On::Begin); }
  void React() override { ToggleObject(gameObject(), unactiveIfActived); }

 private:
  bool unactiveIfActived = true;
};

class ActiveObjectOnEndCutscene final : public CutsceneReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveObjectOnEndCutscene>& t);

 protected:
  void Start() override { Join(On::End); }
  void React() override { ToggleObject(gameObject(), unactiveIfActived); }

 private:
  bool unactiveIfActived = true;
};

class ActiveOtherObjectsOnBeginCutscene final : public CutsceneReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveOtherObjectsOnBeginCutscene>& t);

 protected:
  void Start() override { Join(On::Begin); }
  void React() override;

 private:
  bool unactiveIfActived = true;
  std::vector<Engine::Ref<Engine::GameObject>> objectsToActive;
};

class ActiveOtherObjectsOnEndCutscene final : public CutsceneReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveOtherObjectsOnEndCutscene>& t);

 protected:
  void Awake() override { Join(On::End); }
  void React() override;

 private:
  bool unactiveIfActived = true;
  std::vector<Engine::Ref<Engine::GameObject>> objectsToActive;
};

// Moves every direct child of the object to the named layer; the object itself and deeper
// descendants keep theirs. A name the level does not define is reported and changes nothing.
class ChangeLayerOfObjectOnBeginCutscene final : public CutsceneReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ChangeLayerOfObjectOnBeginCutscene>& t);

 protected:
  void Start() override { Join(On::Begin); }
  void React() override;

 private:
  Engine::Ref<Engine::GameObject> objectToChangeLayer;
  std::string changeLayerName;
};

class ChangeLayerOfObjectOnEndCutscene final : public CutsceneReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ChangeLayerOfObjectOnEndCutscene>& t);

 protected:
  void Awake() override { Join(On::End); }
  void React() override;

 private:
  Engine::Ref<Engine::GameObject> objectToChangeLayer;
  std::string changeLayerName;
};

// Ends the enemy's pending temporary death, then restarts its behaviour 200 ms of game time later.
class ResetEnemyOnEndCutscene final : public CutsceneReaction {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ResetEnemyOnEndCutscene>& t);

 protected:
  void Start() override { Join(On::End); }
  void React() override;

 private:
  Engine::Task<> Reset();

  Engine::Ref<IA::BasicAI> enemyAI;
  Engine::Ref<IA::IKillable> killableEnemy;
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

// "EndCutscene_" followed by the cutscene's name, with the game mode and the lives left.
class SendAnalyticEventOnEndCutscene final : public CutsceneReaction {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<SendAnalyticEventOnEndCutscene>& t);

 protected:
  void Start() override { Join(On::End); }
  void React() override;

 private:
  Data::ISettings* settings = nullptr;              // injected
  Analytics::IAnalyticsService* analytics = nullptr;  // injected
};

class SetBooleanAnimatorParameterOnEndCutscene final : public CutsceneReaction {
 public:
  static void Reflect(Engine::TypeBuilder<SetBooleanAnimatorParameterOnEndCutscene>& t);

 protected:
  void Start() override { Join(On::End); }
  void React() override;

 private:
  Engine::Ref<Engine::Animator> animator;
  std::string parameterName;
  bool valueToSet = true;
};

class MovePlayerToTransformOnBeginCutscene final : public CutsceneReaction {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<MovePlayerToTransformOnBeginCutscene>& t);

 protected:
  void Start() override { Join(On::Begin); }
  void React() override;

 private:
  Engine::Ref<Engine::Transform> targetTransform;
  Player::IPlayer* player = nullptr;  // injected
};

// The scene's audio zones controller enters the zone at once.
class PlayAmbienceSoundOnBeginCutscene final : public CutsceneReaction {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlayAmbienceSoundOnBeginCutscene>& t);

 protected:
  void Start() override { Join(On::Begin); }
  void React() override;

 private:
  Engine::Ref<Audio::IAudioZone> audioZone;
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
};

// Only the enemy's alive flag: no death, no events, no animation.
class KillEnemyOnBeginCutscene final : public CutsceneReaction {
 public:
  static void Reflect(Engine::TypeBuilder<KillEnemyOnBeginCutscene>& t);

 protected:
  void Awake() override { Join(On::Begin); }
  void React() override;

 private:
  Engine::Ref<IA::IKillable> killableEnemy;
};

class EnableRigidbodyOnBeginCutscene final : public CutsceneReaction {
 public:
  static void Reflect(Engine::TypeBuilder<EnableRigidbodyOnBeginCutscene>& t);

 protected:
  void Start() override { Join(On::Begin); }
  void React() override;

 private:
  Engine::Ref<Engine::Rigidbody> rb;
};

// The HUD's one-line message shows the localized text with the view's own duration, size and
// colour; nothing without such a view.
class ShowTextOnEndCutscene final : public CutsceneReaction {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ShowTextOnEndCutscene>& t);

 protected:
  void Start() override { Join(On::End); }
  void React() override;

 private:
  std::string textToShow;
  Views::ICanvasRoot* canvas = nullptr;                       // injected
  ILocalizationService* localizationService = nullptr;        // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;    // injected
};

// Switches the audio listener off from the manager's begin event to its end event of every
// cutscene; exactly one of its two handlers is subscribed at a time.
class DisableAudiolistenerOnCutscenes final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<DisableAudiolistenerOnCutscenes>& t);

 protected:
  void Start() override;

 private:
  void Disable();
  void Enable();

  Engine::Ref<Engine::AudioListener> audioListener;
  ICutsceneManager* cutsceneManager = nullptr;  // injected
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game::Cutscenes
