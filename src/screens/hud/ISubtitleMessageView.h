#pragma once
// One lane of the subtitle view: a one-line message view.
#include "core/services/IGameMessageView.h"

namespace Orvalis::Views {

class ISubtitleMessageView : public virtual IGameMessageView {};

}  // namespace Orvalis::Views
