#pragma once
// One subtitle lane: a one-line message view, found by the subtitle view as its lane.
#include "screens/hud/GameMessageView.h"
#include "screens/hud/ISubtitleMessageView.h"

namespace Orvalis::Views {

class SubtitleMessageView final : public GameMessageView, public virtual ISubtitleMessageView {
 public:
  static void Reflect(Engine::TypeBuilder<SubtitleMessageView>& t);
};

}  // namespace Orvalis::Views
