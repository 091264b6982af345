#pragma once
// Glyphs of one TrueType font rasterised with stb_truetype into atlases on the graphics card, one
// per pixel size, on first use. Covers Latin-1 and common punctuation; other characters draw as '?'.
// The default font is DejaVu Sans from the system's fonts-dejavu-core package.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class FontAtlas {
 public:
  struct Glyph {
    glm::vec2 min{0.0f}, max{0.0f};      // quad relative to the pen on the baseline, y up
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    float advance = 0.0f;
  };
  struct Face {
    unsigned texture = 0;
    float ascent = 0.0f;
    float descent = 0.0f;  // negative
    float lineHeight = 0.0f;
    std::map<char32_t, Glyph> glyphs;
    const Glyph& Find(char32_t c) const;
  };

  static std::filesystem::path DefaultFontFile();
  // Null, with `error` filled, when the file cannot be read as a font.
  static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& file, std::string& error);
  ~FontAtlas();

  // The face at a pixel size (rounded, at least 1, at most 256). Needs a current GL context.
  const Face& At(int pixelSize);

  // The width of a line of text at a pixel size.
  float Measure(const std::u32string& text, int pixelSize);

 private:
  FontAtlas() = default;
  std::vector<unsigned char> data;
  std::map<int, Face> faces;
};

// UTF-8 to code points; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace Engine
