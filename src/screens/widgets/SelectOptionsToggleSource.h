#pragma once
// An option picked when its toggle turns on (turning it off picks nothing). Its look also turns
// the toggle on when selected and off when deselected; turning it on so notifies the listener,
// which picks the option once more, and the nested pick finds the toggle already on.
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/widgets/SelectOption.h"

namespace Engine {
class Toggle;
}

namespace Orvalis::UI::Widgets {

class SelectOptionsToggleSource final : public SelectOption {
 public:
  void Init() override;
  void Dispose() override { changed.Reset(); }
  void Selected() override;
  void Deselected() override;

  static void Reflect(Engine::TypeBuilder<SelectOptionsToggleSource>& t);

 private:
  Engine::Ref<Engine::Toggle> checkbox;
  Engine::Subscription changed;
};

}  // namespace Orvalis::UI::Widgets
