#pragma once
// A detail pane of the hints screen, for an item record or a puzzle record: it reports unlock
// changes (on which the record is saved) and turns its sections' requests into requests by name.
#include <string>

#include "platform/core/Event.h"

namespace Orvalis::Data::Hints {
class IHintData;
}
namespace Orvalis::Scriptables::Items {
class IItemData;
}
namespace Orvalis::Scriptables::Puzles {
class IPuzleData;
}
namespace Orvalis::Views {
class IWindow;
}

namespace Orvalis::Views::Hints {

class IHintModule {
 public:
  virtual ~IHintModule() = default;
  // A record of the other pane's kind is an error.
  virtual void UpdateData(Orvalis::Data::Hints::IHintData* data) = 0;
  // The pane itself, as the screen hides and shows it.
  virtual Orvalis::Views::IWindow* View() const = 0;
  // The player changed one of the element's unlock flags.
  Engine::Event<> OnGetDirtyEvent;
  // Each with the element's name; the radars also with whether to switch on.
  Engine::Event<const std::string&> OnCheatRequested;
  Engine::Event<const std::string&, bool> OnRadarRequested;
  Engine::Event<const std::string&, bool> OnAdvancedRadarRequested;
};

class IHintItemModule : public virtual IHintModule {
 public:
  Engine::Event<Orvalis::Scriptables::Puzles::IPuzleData*> OnClickedLinkedPuzleEvent;
};

class IHintPuzleModule : public virtual IHintModule {
 public:
  Engine::Event<Orvalis::Scriptables::Items::IItemData*> OnClickLinkedItemEvent;
  Engine::Event<Orvalis::Scriptables::Puzles::IPuzleData*> OnClickLinkedPuzleEvent;
};

}  // namespace Orvalis::Views::Hints
