/*
 * Keeps one shared table of layer names, filled on first use, and turns names into layer numbers
 * and bit masks. Layers without a name hold an empty string.
 */
#include "platform/core/LayerMask.h"

namespace Engine {
namespace {
std::array<std::string, LayerMask::Count>& Names() {
  static std::array<std::string, LayerMask::Count> names = [] {
    std::array<std::string, LayerMask::Count> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers are empty strings, so without this test an empty name would match the first of
  // them, layer 3 by default.
  if (name.empty()) return -1;
  for (int i = 0; i < Count; ++i)
    if (Names()[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= Count) return none;
  return Names()[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // An unknown name gives -1 and Bit(-1) is 0, so it adds nothing; "Water" and "UI" give 16 | 32 =
  // 48.
  for (auto n : names) mask |= Bit(NameToLayer(n));
  return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < Count) Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetNames() {
  for (auto& n : Names()) n.clear();
  Names()[0] = "Default";
  Names()[1] = "TransparentFX";
  Names()[2] = "Ignore Raycast";
  Names()[4] = "Water";
  Names()[5] = "UI";
}

}  // namespace Engine
