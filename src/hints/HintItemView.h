#pragma once
// The hints screen's entry of an item; its record is an IHintItemData.
#include "hints/HintSelectableView.h"

namespace Orvalis::Views {

class HintItemView : public HintSelectableView {};

}  // namespace Orvalis::Views
