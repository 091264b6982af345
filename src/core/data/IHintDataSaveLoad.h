#pragma once
// The hint progress record as its users see it: which help sections of each item and puzzle the
// player has unlocked, stored as one JSON text under "HintsData". Element entries are matched to
// assets by Name and created on first request; callers change an entry's flags and then save.
#include "core/data/HintSaveData.h"

namespace Orvalis::Scriptables::Hints {
class IHintsData;
}
namespace Orvalis::Scriptables::Items {
class IItemData;
}
namespace Orvalis::Scriptables::Puzles {
class IPuzleData;
}
namespace Orvalis::Views {
class ISelectableHintView;
}

namespace Orvalis::Data {

class IHintDataSaveLoad {
 public:
  virtual ~IHintDataSaveLoad() = default;
  // Writes the record in memory; nothing while there is none.
  virtual void Save() = 0;
  // Reads the stored record; a text that gives no record is replaced by a fresh one.
  virtual void Load() = 0;
  // Remembers the catalogue and, when nothing is stored yet, stores a record listing every element.
  virtual void Init(Orvalis::Scriptables::Hints::IHintsData* source) = 0;
  // A HintSavePuzleData or HintSaveItemData, appended when missing (stored with the next save).
  // Null for a null asset or while no record is in memory; valid until the next Load.
  virtual IHintSaveBaseData* GetPuzle(Orvalis::Scriptables::Puzles::IPuzleData* puzle) = 0;
  virtual IHintSaveBaseData* GetItem(Orvalis::Scriptables::Items::IItemData* item) = 0;
  // Null until a record has been loaded or made.
  virtual HintSaveData* CurrentData() const = 0;
  // Whether a list entry of the hints screen shows as completed.
  virtual bool IsCompleted(Orvalis::Views::ISelectableHintView* entry) = 0;
  // Unlock the element's description and save.
  virtual void UnlockItemDescription(Orvalis::Scriptables::Items::IItemData* item) = 0;
  virtual void UnlockPuzleDescription(Orvalis::Scriptables::Puzles::IPuzleData* puzle) = 0;
};

}  // namespace Orvalis::Data
