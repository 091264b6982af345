/*
 * Casts the puzzle asset afresh on each call; an unset asset gives null too, and the returned
 * pointer is borrowed from the record.
 */
#include "core/data/hints/HintPuzleData.h"

#include "core/scriptables/IPuzleData.h"

namespace Orvalis::Data::Hints {

Orvalis::Scriptables::Puzles::IPuzleData* HintPuzleData::PuzleData() const {
  return dynamic_cast<Orvalis::Scriptables::Puzles::IPuzleData*>(puzleData.get());
}

void HintPuzleData::Reflect(Engine::TypeBuilder<HintPuzleData>& t) {
  t.Field("puzleData", &HintPuzleData::puzleData).Base<HintRecord<IHintPuzleData>>();
}

}  // namespace Orvalis::Data::Hints
