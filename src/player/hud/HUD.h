#pragma once
// One floating interaction icon: it pops in by scaling from 0 to 1 and out by scaling to 0.2 on
// game time (the durations passed by callers are not used), and its opacity is written directly.
// Icons are plain copies of their template, never injected: nothing here reads an injected
// service, so a copy works without them.
#include "core/views/View.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/hud/IHUD.h"

namespace Orvalis::Game::Player {

class HUD final : public Orvalis::Views::View, public IHUD {
 public:
  static void Reflect(Engine::TypeBuilder<HUD>& t);

  Engine::Image* Icon() const override { return icon.Get(); }
  void SetIcon(Engine::Image* value) override { icon = value; }
  Engine::Text* TextMesh() const override { return textMesh.Get(); }
  void SetTextMesh(Engine::Text* value) override { textMesh = value; }
  Engine::Transform* Transform() const override { return &transform(); }
  void SetOpacity(float value) override;

 protected:
  Engine::TweenHandle ShowTween(float duration) override;
  Engine::TweenHandle HideTween(float duration) override;

 private:
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Text> textMesh;
  Engine::Ease appearEase = Engine::Ease::OutBack;
  Engine::Ease disappearEase = Engine::Ease::InBack;
  float appearDuration = 0.2f;
  float disappearDuration = 0.2f;
};

}  // namespace Orvalis::Game::Player
