#pragma once
// One puzzle record of the hint catalogue: the puzzle asset and what every record has
// (HintRecord). A puzzle asset of the wrong kind reads as none.
#include <memory>

#include "core/data/hints/HintRecord.h"
#include "core/data/hints/IHintPuzleData.h"

namespace Orvalis::Data::Hints {

struct HintPuzleData final : HintRecord<IHintPuzleData> {
  std::shared_ptr<Engine::DataAsset> puzleData;  // authored

  Orvalis::Scriptables::Puzles::IPuzleData* PuzleData() const override;

  static void Reflect(Engine::TypeBuilder<HintPuzleData>& t);
};

}  // namespace Orvalis::Data::Hints
