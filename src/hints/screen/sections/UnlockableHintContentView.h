#pragma once
// The base of the hint detail sections. Initialize shows the section locked or unlocked as its
// save module says (locked without one). While locked, its unlock button runs OnClickUnlock; an
// unlock that CanUnlock allows plays the unlock sound, sets the flag through the save module,
// raises OnClickUnlockEvent and shows the content. Refused unlocks and blocked uses answer with
// the first popup among the canvas root's game views.
#include <string>

#include "hints/screen/sections/IHintSections.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/reflection/TypeBuilder.h"

namespace Engine {
class Button;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Views {
class ICanvasRoot;
}

namespace Orvalis::Views::Hints {

class HintContentView : public Engine::Component, public IHintContentView {
 public:
  static void Reflect(Engine::TypeBuilder<HintContentView>& t) {}
};

class UnlockableHintContentView : public HintContentView, public IHintUnlockableView {
 public:
  IHintModuleSave* SaveModule() const override { return saveModule; }
  virtual void Initialize(Data::Hints::IHintData* record);
  void OnClickUnlock() override;
  Data::Hints::IHintData* CurrentData() const { return data; }
  // Every event of the record's first list achieved and none of its second (empty lists hold).
  bool CanCheat() const;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<UnlockableHintContentView>& t);

 protected:
  void Awake() override;
  void OnDestroy() override;
  virtual bool CanUnlock() = 0;
  virtual void OnLockContent();
  virtual void OnSuccessClickToUnlock();
  virtual void OnFailClickToUnlock() {}
  virtual void OnUnlocked();
  virtual void SetContentUnlocked();
  // The accept popup with one message key; nothing without a popup view.
  void ShowPopup(const std::string& messageKey) const;
  void PlaySound(const std::string& name) const;

  // Authored fields.
  Engine::Ref<Engine::Button> unlockButton;
  std::string unlockContentAudioName;

  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Game::Audio::IAudioProvider* audioProvider = nullptr;                          // injected
  ICanvasRoot* canvasRoot = nullptr;                                             // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;                       // injected
  Data::Hints::IHintData* data = nullptr;

 private:
  IHintModuleSave* saveModule = nullptr;
  Engine::Subscription unlockClicked;
};

}  // namespace Orvalis::Views::Hints
