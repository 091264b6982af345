/*
 * Rasterises a TrueType font into one texture per pixel size and measures text with the resulting
 * glyphs. Loading only reads and checks the file; the glyphs and texture of a size are made when
 * it is first asked for, then kept. That first request and the destructor issue GL calls, so both
 * need a current context. Text reaches the glyph lookup as code points, which the UTF-8 decoder
 * produces from bytes.
 */
#include "platform/render/gl/FontAtlas.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Engine {
namespace {

struct Range {
  char32_t first;
  int count;
};
// First code point and count: 0x20 with 0x5f entries ends at 0x7e. Packing and the glyph loop both
// walk this table, so their indices agree.
constexpr Range kRanges[] = {{0x20, 0x5f}, {0xa0, 0x60}, {0x2010, 0x18}, {0x20ac, 1}};

}  // namespace

const FontAtlas::Glyph& FontAtlas::Face::Find(char32_t c) const {
  auto it = glyphs.find(c);
  if (it != glyphs.end()) return it->second;
  // A missing character shows as a question mark; if the font lacks that too, an empty glyph is
  // returned.
  it = glyphs.find(U'?');
  static const Glyph none;
  return it != glyphs.end() ? it->second : none;
}

std::filesystem::path FontAtlas::DefaultFontFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = fmt::format("font '{}' cannot be read (is fonts-dejavu-core installed?)", file.string());
    return nullptr;
  }
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  // The bytes stay with the atlas because stb_truetype reads from the caller's buffer and keeps no
  // copy.
  atlas->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // Emptiness is tested first, since the stb calls take no buffer length.
  if (atlas->data.empty() || stbtt_GetFontOffsetForIndex(atlas->data.data(), 0) < 0 ||
      !stbtt_InitFont(&info, atlas->data.data(), stbtt_GetFontOffsetForIndex(atlas->data.data(), 0))) {
    error = fmt::format("'{}' is not a TrueType font", file.string());
    return nullptr;
  }
  return atlas;
}

FontAtlas::~FontAtlas() {
  for (auto& [size, face] : faces) glDeleteTextures(1, &face.texture);
}

const FontAtlas::Face& FontAtlas::At(int pixelSize) {
  // Clamped before the lookup, so sizes 300 and 256 share one face.
  pixelSize = std::clamp(pixelSize, 1, 256);
  auto found = faces.find(pixelSize);
  if (found != faces.end()) return found->second;
  Face& face = faces[pixelSize];

  stbtt_fontinfo info;
  stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0));
  const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  face.ascent = ascent * scale;
  face.descent = descent * scale;
  // Descent is negative below the baseline, so subtracting it adds its depth.
  face.lineHeight = (ascent - descent + gap) * scale;

  // An atlas side that holds every glyph: grown until packing succeeds.
  int side = 128;
  while (side < pixelSize * 16) side *= 2;
  std::vector<unsigned char> pixels;
  std::vector<std::vector<stbtt_packedchar>> packed;
  for (;; side *= 2) {
    // Each attempt starts afresh, because packed positions hold only for the side they were made
    // with.
    pixels.assign(static_cast<size_t>(side) * side, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels.data(), side, side, 0, 1, nullptr)) break;
    stbtt_PackSetOversampling(&pack, pixelSize < 24 ? 2 : 1, 1);
    packed.clear();
    bool ok = true;
    for (const Range& r : kRanges) {
      packed.emplace_back(static_cast<size_t>(r.count));
      // After one failure the remaining ranges are not packed, but each still gets its entry,
      // keeping the list parallel to the table.
      ok = ok && stbtt_PackFontRange(&pack, data.data(), 0, static_cast<float>(pixelSize), static_cast<int>(r.first),
                                     r.count, packed.back().data());
    }
    stbtt_PackEnd(&pack);
    if (ok || side >= 4096) break;
  }
  for (size_t i = 0; i < packed.size(); ++i) {
    for (int k = 0; k < kRanges[i].count; ++k) {
      const char32_t code = kRanges[i].first + static_cast<char32_t>(k);
      // Characters the font lacks are left out so that lookup falls back. Both spaces stay in
      // regardless, for their advance.
      if (code != U' ' && code != 0xa0 && !stbtt_FindGlyphIndex(&info, static_cast<int>(code))) continue;
      float x = 0.0f, y = 0.0f;
      stbtt_aligned_quad q;
      stbtt_GetPackedQuad(packed[i].data(), side, side, k, &x, &y, &q, 0);
      Glyph g;
      // stb counts y downwards and this face upwards: y0 of -10 and y1 of 2 become a top of 10 and
      // a bottom of -2. The texture rows swap likewise, keeping the glyph upright.
      g.min = {q.x0, -q.y1};
      g.max = {q.x1, -q.y0};
      g.uvMin = {q.s0, q.t1};
      g.uvMax = {q.s1, q.t0};
      // The call above moved x from 0 to the next pen position.
      g.advance = x;
      face.glyphs[code] = g;
    }
  }
  glGenTextures(1, &face.texture);
  glBindTexture(GL_TEXTURE_2D, face.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // One byte of coverage per pixel, stored in the red channel. The texture is still bound on
  // return, so the first use of a size changes GL state, even through Measure.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return face;
}

float FontAtlas::Measure(const std::u32string& text, int pixelSize) {
  const Face& face = At(pixelSize);
  float width = 0.0f;
  // Sums advances without kerning. A line break is not special: it is outside the table and
  // measures as the fallback glyph.
  for (char32_t c : text) width += face.Find(c).advance;
  return width;
}

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for one to three extra bytes. E2
    // 82 AC starts as 2, becomes 0x82, then 0x20ac.
    char32_t code = extra == 0 ? c : c & (0x3f >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) {
        ok = false;
        break;
      }
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
    }
    if (!ok) {
      // Only the lead byte is skipped, so a valid character right after a broken sequence
      // survives: E2 41 gives the replacement character and then A.
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    out.push_back(code);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace Engine
