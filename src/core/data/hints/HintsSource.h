#pragma once
// The hint catalogue loaded from the level's assets: a path is level-relative and names the asset
// file without its ".json". When nothing usable is found it says so and keeps what it had.
#include <memory>
#include <string_view>

#include "core/data/hints/IHintsSource.h"

namespace Engine {
class AssetDatabase;
class DataAsset;
}  // namespace Engine

namespace Orvalis::Data::Hints {

class HintsSource final : public IHintsSource {
 public:
  static constexpr std::string_view DefaultPath = "Assets/Hints/HintsDataAsset";

  explicit HintsSource(Engine::AssetDatabase& assets) : assets(assets) {}

  Orvalis::Scriptables::Hints::IHintsData* Data() const override { return data; }
  void Initialize() override { Initialize(DefaultPath); }
  void Initialize(std::string_view path) override;

 private:
  Engine::AssetDatabase& assets;
  std::shared_ptr<Engine::DataAsset> asset;
  Orvalis::Scriptables::Hints::IHintsData* data = nullptr;
};

}  // namespace Orvalis::Data::Hints
