#pragma once
// What the detail panes see of their sections: each hides its content behind an unlock button,
// remembers its unlock through a save module on its own object, and offers its content's setter.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/widgets/Sprite.h"

namespace Orvalis::Data::Hints {
class IHintData;
}
namespace Orvalis::Scriptables::Items {
class IItemData;
}
namespace Orvalis::Scriptables::Puzles {
class IPuzleData;
}

namespace Orvalis::Views::Hints {

class IHintContentView {
 public:
  virtual ~IHintContentView() = default;
};

// Reads and sets one unlock flag of the element's entry in the hint progress record, in memory.
class IHintModuleSave {
 public:
  virtual ~IHintModuleSave() = default;
  virtual void OnSave(Data::Hints::IHintData* data) = 0;
  virtual bool Unlocked(Data::Hints::IHintData* data) = 0;
};

class IHintUnlockableView {
 public:
  virtual ~IHintUnlockableView() = default;
  virtual IHintModuleSave* SaveModule() const = 0;
  virtual void OnClickUnlock() = 0;
  // Raised once per unlock, after the flag is set.
  Engine::Event<> OnClickUnlockEvent;
};

class IHintTextView {
 public:
  virtual ~IHintTextView() = default;
  virtual void SetText(const std::string& value) = 0;
};

class IHintImagesView {
 public:
  virtual ~IHintImagesView() = default;
  virtual void SetIcons(const std::vector<Engine::Sprite>& sprites) = 0;
};

class IHintItemsView {
 public:
  virtual ~IHintItemsView() = default;
  virtual void SetItems(const std::vector<Scriptables::Items::IItemData*>& items) = 0;
  Engine::Event<Scriptables::Items::IItemData*> OnClickItemEvent;
};

class IHintPuzlesView {
 public:
  virtual ~IHintPuzlesView() = default;
  virtual void SetPuzles(const std::vector<Scriptables::Puzles::IPuzleData*>& puzles) = 0;
  Engine::Event<Scriptables::Puzles::IPuzleData*> OnClickPuzleEvent;
};

class IHintCheatView {
 public:
  virtual ~IHintCheatView() = default;
  Engine::Event<> OnCheatRequested;
};

class IHintRadarView {
 public:
  virtual ~IHintRadarView() = default;
  // With whether the radar is to be on.
  Engine::Event<bool> OnRadarRequested;
  // Sets the checkbox without raising anything.
  virtual void UpdateEnableView(bool on) = 0;
  // Checkbox off and a request to switch the radar off.
  virtual void StopAndDisable() = 0;
};

}  // namespace Orvalis::Views::Hints
