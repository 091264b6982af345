#pragma once
// The hints screen's entry of a puzzle; its record is an IHintPuzleData.
#include "core/views/hints/HintSelectableView.h"

namespace Orvalis::Views {

class HintPuzleView : public HintSelectableView {};

}  // namespace Orvalis::Views
