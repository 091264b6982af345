#pragma once
// HUD overlays that responses look up among the control views, recording what they are asked.
#include <string>
#include <vector>

#include "core/views/View.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Sprite.h"
#include "screens/hud/IHudOverlayViews.h"

namespace Orvalis::Testing {

// The dazed overlay among the control views, counting its shows.
class DazedOverlay final : public Views::View, public Views::IStunPlayer2DEffectView {
 public:
  static void Reflect(Engine::TypeBuilder<DazedOverlay>&) {}
  int shows = 0;
  Engine::Task<> Show(Engine::CancellationToken) override {
    ++shows;
    return Engine::Task<>::CompletedTask();
  }
};

// The full-screen image the player looks through, among the control views: the sprites shown
// and the hides.
class VisionImage final : public Views::View, public Views::IThroughtImagePlayerVisionView {
 public:
  static void Reflect(Engine::TypeBuilder<VisionImage>&) {}
  using Views::View::Show;
  std::vector<std::string> shown;
  int hides = 0;
  Engine::Task<> Show(Engine::Sprite sprite, Engine::CancellationToken) override {
    shown.push_back(sprite.Name());
    return Engine::Task<>::CompletedTask();
  }
  Engine::Task<> Hide(Engine::CancellationToken) override {
    ++hides;
    return Engine::Task<>::CompletedTask();
  }
};

}  // namespace Orvalis::Testing
