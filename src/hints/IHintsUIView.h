#pragma once
// The hints screen: it lists the level's puzzles and items, shows the selected element's detail
// pane and raises the solve-it and radar requests that the solve-it manager and the radars carry out.
#include <string>
#include <vector>

#include "hints/IUIView.h"
#include "platform/core/Event.h"

namespace Orvalis::Scriptables::Items {
class IItemData;
}
namespace Orvalis::Scriptables::Puzles {
class IPuzleData;
}

namespace Orvalis::Views {

namespace Hints {
class IHintModule;
}

class IHintsUIView : public virtual IUIView {
 public:
  // The puzzle pane, then the item pane; empty until Init.
  virtual const std::vector<Hints::IHintModule*>& Modules() const = 0;
  // The pane in use; null until an entry has been shown.
  virtual Hints::IHintModule* SelectedModule() const = 0;
  // Select the element's entry, switching tabs when needed; the first two also show the screen.
  virtual void SelectItemAndShow(Orvalis::Scriptables::Items::IItemData* item) = 0;
  virtual void SelectPuzleAndShow(Orvalis::Scriptables::Puzles::IPuzleData* puzle) = 0;
  virtual void SelectItem(Orvalis::Scriptables::Items::IItemData* item) = 0;
  virtual void SelectPuzle(Orvalis::Scriptables::Puzles::IPuzleData* puzle) = 0;
  // With the element's name; raised once the screen has hidden, while the game is still paused.
  Engine::Event<const std::string&> OnCheat;
  // With the element's name and whether to switch the radar on.
  Engine::Event<const std::string&, bool> OnRadar;
  Engine::Event<const std::string&, bool> OnAdvancedRadar;
  // Called once by the hints mediator: builds the panes and lists from its catalogue.
  virtual void Init() = 0;
};

}  // namespace Orvalis::Views
