#pragma once
#include <string>

#include "flow/services/subtitles/ISubtitleText.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game {

// A line as the level data writes it: {"subtitleKey": "..."}.
class SubtitleText final : public ISubtitleText {
 public:
  SubtitleText() = default;
  explicit SubtitleText(std::string key) : subtitleKey(std::move(key)) {}
  const std::string& Key() const override { return subtitleKey; }

  static void Reflect(Engine::TypeBuilder<SubtitleText>& t);

 private:
  std::string subtitleKey;  // authored
};

}  // namespace Orvalis::Game
