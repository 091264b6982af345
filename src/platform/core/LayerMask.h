#pragma once
// The 32 object layers, named by the level manifest, and masks of them.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class LayerMask {
 public:
  static constexpr int Count = 32;
  static constexpr uint32_t Everything = 0xFFFFFFFFu;

  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static void SetLayerName(int layer, std::string name);
  // Back to the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
  static void ResetNames();
  static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < Count ? (1u << layer) : 0u; }
};

}  // namespace Engine
