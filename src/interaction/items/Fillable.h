#pragma once
// A container that counts its fills per listed content (the first item of a name counts) and
// tints nothing itself: its fill responses do. A name no item lists is only logged.
#include <string>
#include <vector>

#include "interaction/items/IFillable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class MeshRenderer;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::Interaction {

class Fillable final : public Engine::Component, public IFillable {
 public:
  static void Reflect(Engine::TypeBuilder<Fillable>& t);
  void Inject(Engine::Resolver& resolver) override;

  std::vector<FillItem>& FillEvents() override { return fillEvents; }
  void SetFillEvents(std::vector<FillItem> value) override { fillEvents = std::move(value); }
  void Fill(const std::string& fillEventName) override;
  void UnFill() override;
  Engine::Color StartColor() const override { return startColor; }
  // The liquid material's colour; the start colour without a liquid renderer.
  Engine::Color GetColor() const override;

 private:
  // Authored fields.
  std::vector<FillItem> fillEvents;
  std::string soundToPlayOnUnfill = "EmptyLiquid";
  Engine::Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
  Engine::Ref<Engine::MeshRenderer> liquidRenderer;

  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
