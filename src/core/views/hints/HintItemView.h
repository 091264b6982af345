#pragma once
// The hints screen's entry of an item; its record is an IHintItemData.
#include "core/views/hints/HintSelectableView.h"

namespace Orvalis::Views {

class HintItemView : public HintSelectableView {};

}  // namespace Orvalis::Views
