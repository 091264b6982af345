#pragma once
// A plain view without behaviour of its own.
#include "core/views/View.h"

namespace Orvalis::Views {

class GameView : public View {
 public:
  static void Reflect(Engine::TypeBuilder<GameView>& t);
};

}  // namespace Orvalis::Views
