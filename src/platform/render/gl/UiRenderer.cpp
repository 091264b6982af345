/*
 * Turns the canvases of the current runtime into coloured triangles and draws them with one shader
 * program, over the screen in pixels or on a canvas's own plane in the world. Draw and DrawWorld
 * pick the canvases and set toPlane and planeScale, then LayOut sorts and walks them. The walk
 * hands graphics to AddImage and AddText, which append to the shared vertices and batches through
 * Triangle, and Submit uploads and draws the result in that order. Both lists must be cleared
 * before LayOut. Text layouts are kept between frames and aged by the counter that Draw advances.
 */
#include "platform/render/gl/UiRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/textures/Texture.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Text.h"

namespace Engine {
namespace {

// Screen positions are pixels from the bottom left: on an 800 pixel wide target x = 200 becomes
// 200 / 800 * 2 - 1 = -0.5. World positions lie in the canvas's plane at z = 0 and go through
// uMatrix. The mode travels as a float attribute, so it is rounded before the cast.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
uniform int uWorld;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = int(aMode + 0.5);
  if (uWorld != 0) gl_Position = uMatrix * vec4(aPos, 0.0, 1.0);
  else gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 1 multiplies the tint by the picture, mode 2 takes the glyph's coverage from the red
// channel as alpha, and any other mode is the plain colour without a texture read.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
  if (vMode == 1) outColor = vColor * texture(uTex, vUv);
  else if (vMode == 2) outColor = vec4(vColor.rgb, vColor.a * texture(uTex, vUv).r);
  else outColor = vColor;
}
)";

constexpr float kPi = 3.14159265358979f;

// Colours that rich text names.
bool NamedColor(const std::string& name, glm::vec4& out) {
  // Names match exactly, case included. When nothing matches, the result is false and `out` is
  // left as it was.
  static const std::pair<const char*, glm::vec4> names[] = {
      {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},       {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},      {"lime", {0, 1, 0, 1}},        {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}}, {"cyan", {0, 1, 1, 1}},       {"magenta", {1, 0, 1, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}}};
  for (const auto& [n, c] : names)
    if (name == n) {
      out = c;
      return true;
    }
  // Besides the names, only a hash with 6 or 8 digits passes; 6 digits mean full alpha.
  if (name.size() != 7 && name.size() != 9) return false;
  if (name[0] != '#') return false;
  char* end = nullptr;
  const unsigned long v = std::strtoul(name.c_str() + 1, &end, 16);
  if (*end) return false;
  // "#FF8000" gives v = 0xFF8000, whose bytes 255, 128 and 0 become 1.0, 0.502 and 0.0. With 8
  // digits alpha is the lowest byte, so each colour byte sits 8 bits higher.
  if (name.size() == 7) out = {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1.0f};
  else out = {((v >> 24) & 255) / 255.0f, ((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
  return true;
}

// One character with its final colour, alpha included. Newlines and spaces stay in the list, since
// the line breaking in AddText works on indices into it.
struct Run {
  char32_t c;
  glm::vec4 color;
};

// The characters to draw with their colours; markup of rich text is taken out.
std::vector<Run> Parse(const std::u32string& text, glm::vec4 base, bool rich) {
  std::vector<Run> out;
  // A stack of the open colour tags. The base at the bottom is never popped, so back() is valid
  // even after a stray closing tag.
  std::vector<glm::vec4> colors{base};
  for (size_t i = 0; i < text.size(); ++i) {
    if (rich && text[i] == U'<') {
      // A '<' that is never closed is ordinary text.
      const size_t close = text.find(U'>', i);
      if (close != std::u32string::npos) {
        std::string tag;
        // Characters outside ASCII become '?', which keeps the tag a plain byte string for the
        // comparisons below.
        for (size_t k = i + 1; k < close; ++k) tag.push_back(text[k] < 128 ? static_cast<char>(text[k]) : '?');
        bool known = true;
        if (tag.rfind("color=", 0) == 0) {
          std::string value = tag.substr(6);
          if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
          glm::vec4 c;
          // The tag replaces the colour but multiplies the alpha by the base's, so fading the
          // element fades its coloured words too: a tag alpha of 0.5 on a base of 0.5 gives 0.25.
          if (NamedColor(value, c)) colors.push_back(glm::vec4(glm::vec3(c), c.a * base.a));
          else known = false;
        } else if (tag == "/color") {
          if (colors.size() > 1) colors.pop_back();
        } else if (tag != "b" && tag != "/b" && tag != "i" && tag != "/i" && tag.rfind("size=", 0) != 0 &&
                   tag != "/size") {
          // Bold, italic and size tags are taken out without effect; an unrecognised tag stays
          // visible as typed.
          known = false;
        }
        if (known) {
          // Lands on the '>', and the loop's increment then steps past it.
          i = close;
          continue;
        }
      }
    }
    out.push_back({text[i], colors.back()});
  }
  return out;
}

// The point where a ray from `c` at `angle` leaves the rectangle.
glm::vec2 RayToEdge(glm::vec2 c, float angle, glm::vec2 lo, glm::vec2 hi) {
  // The direction has unit length, so t is a distance. Each edge the ray heads for gives one, and
  // the smallest is the edge met first. Components near zero are skipped to avoid dividing by
  // them. From (0.5, 0.5) at angle 0 in the unit square, t = 0.5 and the answer is (1, 0.5).
  const glm::vec2 d(std::cos(angle), std::sin(angle));
  float t = INFINITY;
  if (d.x > 1e-6f) t = std::min(t, (hi.x - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (lo.x - c.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (hi.y - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (lo.y - c.y) / d.y);
  if (!std::isfinite(t)) t = 0.0f;
  return c + d * t;
}

}  // namespace

// Needs a current OpenGL context. The font loads before the shaders are built; if either fails the
// result is null and the half-built object is released by its unique_ptr.
std::unique_ptr<UiRenderer> UiRenderer::Create(std::string& error, const std::filesystem::path& fontFile) {
  std::unique_ptr<UiRenderer> self(new UiRenderer());
  self->font = FontAtlas::Load(fontFile, error);
  if (!self->font) return nullptr;
  if (!self->program.Build(kVertex, kFragment, error)) return nullptr;
  self->uScreen = self->program.Uniform("uScreen");
  self->uTex = self->program.Uniform("uTex");
  self->uWorld = self->program.Uniform("uWorld");
  self->uMatrix = self->program.Uniform("uMatrix");
  glGenVertexArrays(1, &self->vao);
  glGenBuffers(1, &self->vbo);
  // The vertex array must be bound before the attributes are set, and the buffer before the
  // pointers, because each pointer call records the buffer bound at that moment. Locations 0 to 3
  // and their sizes must agree with kVertex and with Vertex.
  glBindVertexArray(self->vao);
  glBindBuffer(GL_ARRAY_BUFFER, self->vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, mode)));
  glBindVertexArray(0);
  return self;
}

// Needs the context that owns these names to be current; names still zero are skipped.
UiRenderer::~UiRenderer() {
  if (vbo) glDeleteBuffers(1, &vbo);
  if (vao) glDeleteVertexArrays(1, &vao);
}

// toPlane is the identity for screen canvases and the canvas's world-to-local matrix for world
// ones, so callers can drop z and work in two dimensions in both cases.
std::array<glm::vec3, 4> UiRenderer::PlaneCorners(const RectTransform& rect) const {
  std::array<glm::vec3, 4> corners = rect.GetWorldCorners();
  for (glm::vec3& c : corners) c = glm::vec3(toPlane * glm::vec4(c, 1.0f));
  return corners;
}

void UiRenderer::Triangle(const Vertex& a, const Vertex& b, const Vertex& c, unsigned texture) {
  // A batch grows only while the texture stays the same. Earlier batches are never reopened, as
  // that would change which triangle blends over which: textures 5, 5, 7, 5 make three batches.
  // The start is taken before the vertices are pushed.
  if (batches.empty() || batches.back().texture != texture) batches.push_back({texture, vertices.size(), 0});
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  batches.back().count += 3;
}

void UiRenderer::AddImage(const Image& image, float alpha) {
  const RectTransform* rect = image.rectTransform();
  if (!rect) return;
  const Color tint = image.Color();
  const glm::vec4 color(tint.r, tint.g, tint.b, tint.a * alpha);
  if (color.a <= 0.0f) return;
  // Texture 0 means a plain tinted rectangle in mode 0. The picture is read further down only when
  // the texture is not 0.
  unsigned texture = 0;
  std::shared_ptr<Texture> picture;
  if (sprites && image.Sprite()) {
    picture = sprites(image.Sprite());
    texture = textures.Get(picture);
  }
  const float mode = texture ? 1.0f : 0.0f;
  // Corners: bottom left, top left, top right, bottom right; the fill works in the rectangle's
  // own axes, so a rotated image keeps its cut.
  const auto corners = PlaneCorners(*rect);
  // Three corners are enough: p0 is the origin, and p3 and p1 end the horizontal and vertical
  // axes.
  glm::vec2 p0(corners[0]), p1(corners[1]), p3(corners[3]);
  if (texture && image.PreserveAspect()) {
    // The picture's proportions kept, as large as fits, centred in the rectangle.
    const glm::vec2 across = p3 - p0, up = p1 - p0;
    const float w = glm::length(across), h = glm::length(up);
    const float aspect = static_cast<float>(picture->Width()) / static_cast<float>(picture->Height());
    if (w > 0.0f && h > 0.0f) {
      // The two ratios are reciprocals, so at least one factor is 1. A square picture in a 200 by
      // 100 rectangle gives sx = 0.5 and sy = 1; p0 moves 50 along the width and the picture is
      // 100 wide.
      const float sx = std::min(1.0f, h * aspect / w), sy = std::min(1.0f, w / aspect / h);
      p0 += across * (1.0f - sx) * 0.5f + up * (1.0f - sy) * 0.5f;
      p3 = p0 + across * sx;
      p1 = p0 + up * sy;
    }
  }
  // The fraction across the rectangle is also the texture coordinate, so a partial fill cuts the
  // picture instead of squeezing it.
  auto at = [&](glm::vec2 f) { return Vertex{p0 + (p3 - p0) * f.x + (p1 - p0) * f.y, f, color, mode}; };
  float fill = image.Type() == ImageType::Filled ? image.FillAmount() : 1.0f;
  if (fill <= 0.0f) return;
  ++quads;
  // A complete fill is a plain quad whatever the method, so the fan below only sees fills under 1.
  if (fill >= 1.0f || image.FillMethod() == FillMethod::Horizontal || image.FillMethod() == FillMethod::Vertical) {
    glm::vec2 lo(0.0f), hi(1.0f);
    if (fill < 1.0f) {
      const int axis = image.FillMethod() == FillMethod::Horizontal ? 0 : 1;
      // Origin 1 keeps the right or top end: a horizontal fill of 0.25 covers x from 0.75 to 1,
      // and from 0 to 0.25 with another origin.
      if (image.FillOrigin() == 1) lo[axis] = 1.0f - fill;
      else hi[axis] = fill;
    }
    const Vertex a = at(lo), b = at({lo.x, hi.y}), c = at(hi), d = at({hi.x, lo.y});
    Triangle(a, b, c, texture);
    Triangle(a, c, d, texture);
    return;
  }
  // Radial fills: a fan from the centre (360), an edge's middle (180) or a corner (90), swept from
  // the origin's side, clockwise unless told otherwise.
  glm::vec2 centre(0.5f);
  // Angles are measured in the unit square, counterclockwise from its right-hand axis; range is
  // the sweep of a complete fill.
  float start = 0.0f, range = 2.0f * kPi;
  const int origin = image.FillOrigin();
  switch (image.FillMethod()) {
    case FillMethod::Radial360: {
      const float starts[] = {-kPi / 2, 0.0f, kPi / 2, kPi};  // origins: bottom, right, top, left
      // The origin indexes a table of four, so it is clamped first.
      start = starts[std::clamp(origin, 0, 3)];
      break;
    }
    case FillMethod::Radial180: {
      range = kPi;
      const glm::vec2 centres[] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
      const float starts[] = {kPi, kPi / 2, 0.0f, -kPi / 2};
      centre = centres[std::clamp(origin, 0, 3)];
      start = starts[std::clamp(origin, 0, 3)];
      break;
    }
    default: {
      range = kPi / 2;
      const glm::vec2 centres[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      const float starts[] = {kPi / 2, 0.0f, -kPi / 2, kPi};
      centre = centres[std::clamp(origin, 0, 3)];
      start = starts[std::clamp(origin, 0, 3)];
      break;
    }
  }
  // Angles grow counterclockwise with y upward, so a clockwise sweep subtracts.
  const float dir = image.FillClockwise() ? -1.0f : 1.0f;
  // Sample the sweep finely, plus the exact corners it passes, so edges stay straight.
  std::vector<float> angles;
  const int steps = 48;
  for (int i = 0; i <= steps; ++i) angles.push_back(fill * range * i / steps);
  for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)}) {
    const glm::vec2 d = corner - centre;
    // A quarter fill is centred on a corner, which has no direction from itself.
    if (glm::length(d) < 1e-6f) continue;
    // Turns the corner's angle into a distance along the sweep, wrapped into one turn; adding two
    // turns first keeps fmod's argument positive. For a clockwise full circle from the bottom, the
    // bottom left corner is at -3π/4 and gives (-3π/4 + π/2) * -1 = π/4, so it is added once the
    // fill exceeds one eighth.
    float a = (std::atan2(d.y, d.x) - start) * dir;
    a = std::fmod(a + 4.0f * kPi, 2.0f * kPi);
    if (a < fill * range) angles.push_back(a);
  }
  // The corners were appended last, and the fan joins neighbouring angles. Equal angles only give
  // triangles without area.
  std::sort(angles.begin(), angles.end());
  const Vertex c = at(centre);
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    const glm::vec2 a = RayToEdge(centre, start + dir * angles[i], glm::vec2(0), glm::vec2(1));
    const glm::vec2 b = RayToEdge(centre, start + dir * angles[i + 1], glm::vec2(0), glm::vec2(1));
    Triangle(c, at(a), at(b), texture);
  }
}

void UiRenderer::AddText(const Text& text, float alpha) {
  const RectTransform* rect = text.rectTransform();
  if (!rect || text.GetText().empty()) return;
  const Color tint = text.Color();
  const glm::vec4 color(tint.r, tint.g, tint.b, tint.a * alpha);
  if (color.a <= 0.0f) return;
  const auto corners = PlaneCorners(*rect);
  // Text is laid out in the upright box around the corners, unlike images, which follow the
  // rectangle's own axes.
  glm::vec2 lo(corners[0]), hi(corners[0]);
  for (const glm::vec3& c : corners) {
    lo = glm::min(lo, glm::vec2(c));
    hi = glm::max(hi, glm::vec2(c));
  }
  // Converts font units to units of the plane. A text of world scale 0.01 on a canvas of scale
  // 0.01 has planeScale 100 and ends at 1. A zero or non-finite scale falls back to 1.
  const float lossy = std::abs(text.transform().LossyScale().x) * planeScale;
  const float scale = lossy > 0.0f && std::isfinite(lossy) ? lossy : 1.0f;
  // Holds the inputs from the text and its placement that shape the kept vertices, with the faded
  // colour and the box. A new property that affects the layout must be added here, or stale
  // triangles are drawn.
  TextKey key{text.GetText(), color, lo, hi, scale, text.FontSize(), text.ResizeTextMaxSize(),
              static_cast<int>(text.Alignment()), text.ResizeTextForBestFit(), text.RichText()};
  TextLayout& kept = layouts[&text];
  // Stamped on reuse as well as on a new layout, since Draw drops entries whose stamp is too old.
  kept.frame = frame;
  // Text that made no triangles, such as spaces only, also counts as kept. Reused vertices still
  // go through Triangle, so they join the current batches.
  if (kept.key == key && (kept.texture || kept.vertices.empty())) {
    ++quads;
    for (size_t i = 0; i + 2 < kept.vertices.size(); i += 3)
      Triangle(kept.vertices[i], kept.vertices[i + 1], kept.vertices[i + 2], kept.texture);
    return;
  }
  ++textLayouts;
  // Marks where this text's vertices begin, for the copy at the end.
  const size_t first = vertices.size();
  const std::vector<Run> runs = Parse(DecodeUtf8(text.GetText()), color, text.RichText());
  const float maxWidth = hi.x - lo.x;

  // Lines broken at newlines and, where a word would cross the right edge, at the last space;
  // answers whether every line fits the width.
  std::vector<std::pair<size_t, size_t>> lines;  // [first, last) into runs
  auto layout = [&](const FontAtlas::Face& face, float k) {
    lines.clear();
    bool fits = true;
    size_t lineStart = 0, lastSpace = std::string::npos;
    float width = 0.0f;
    for (size_t i = 0; i < runs.size(); ++i) {
      if (runs[i].c == U'\n') {
        // The newline belongs to no line; two in a row give an empty line that still takes its
        // height.
        lines.emplace_back(lineStart, i);
        lineStart = i + 1;
        lastSpace = std::string::npos;
        width = 0.0f;
        continue;
      }
      if (runs[i].c == U' ') lastSpace = i;
      width += face.Find(runs[i].c).advance * k;
      // The space at the break is dropped, and a space at the line's start is no break, as it
      // would leave an empty line. With advances of 10 and a width of 45, "ab cd" overflows at 'd'
      // with 50: the first line is [0, 2), the next starts at 3 and its width is measured again as
      // 20.
      if (width > maxWidth && lastSpace != std::string::npos && lastSpace > lineStart) {
        lines.emplace_back(lineStart, lastSpace);
        lineStart = lastSpace + 1;
        lastSpace = std::string::npos;
        width = 0.0f;
        for (size_t j = lineStart; j <= i; ++j) width += face.Find(runs[j].c).advance * k;
      }
      // A word without a space to break at runs past the edge and makes the answer false. The half
      // unit forgives rounding.
      if (width > maxWidth + 0.5f) fits = false;
    }
    // The last line is always added, even if empty, so blockHeight can subtract one from the
    // count.
    lines.emplace_back(lineStart, runs.size());
    return fits;
  };
  auto blockHeight = [&](const FontAtlas::Face& face, float k) {
    // Reads the lines of the latest layout call, so that must come first.
    return (face.lineHeight * static_cast<float>(lines.size() - 1) + (face.ascent - face.descent)) * k;
  };

  int pixelSize = std::max(1, static_cast<int>(std::lround(text.FontSize() * scale)));
  if (text.ResizeTextForBestFit()) {
    // The largest size up to the maximum whose lines fit the rectangle. Glyph metrics scale
    // linearly with the size (no hinting), so one reference size measures them all.
    constexpr int reference = 64;
    const FontAtlas::Face& measure = font->At(reference);
    int low = 1, high = std::max(1, static_cast<int>(std::lround(text.ResizeTextMaxSize() * scale)));
    while (low < high) {
      // Rounding up makes the search end: with low 1 and high 2, rounding down would try 1 again
      // and again. If no size fits, the result is 1.
      const int mid = (low + high + 1) / 2;
      const float k = static_cast<float>(mid) / reference;
      if (layout(measure, k) && blockHeight(measure, k) <= hi.y - lo.y + 0.5f) low = mid;
      else high = mid - 1;
    }
    pixelSize = low;
  }
  const FontAtlas::Face& face = font->At(pixelSize);
  // The search leaves the lines of its last trial, often another size, so they are broken again
  // with the real face.
  layout(face, 1.0f);

  const int anchor = static_cast<int>(text.Alignment());
  // Alignment 5, for example, is column 2 and row 1: right, middle.
  const int column = anchor % 3, row = anchor / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  const float block = blockHeight(face, 1.0f);
  float top = hi.y;
  // With y upward, a block of 40 in a box from 0 to 100 starts at 70 and ends at 30.
  if (row == 1) top = (lo.y + hi.y + block) * 0.5f;
  else if (row == 2) top = lo.y + block;
  float baseline = std::round(top - face.ascent);
  ++quads;
  for (const auto& [first, last] : lines) {
    float lineWidth = 0.0f;
    for (size_t i = first; i < last; ++i) lineWidth += face.Find(runs[i].c).advance;
    float pen = lo.x;
    if (column == 1) pen = (lo.x + hi.x - lineWidth) * 0.5f;
    else if (column == 2) pen = hi.x - lineWidth;
    pen = std::round(pen);
    for (size_t i = first; i < last; ++i) {
      const FontAtlas::Glyph& g = face.Find(runs[i].c);
      // Glyphs without width, such as a space, draw nothing but still move the pen.
      if (g.max.x > g.min.x) {
        const glm::vec2 o(pen, baseline);
        const Vertex a{o + g.min, g.uvMin, runs[i].color, 2.0f};
        const Vertex b{o + glm::vec2(g.min.x, g.max.y), {g.uvMin.x, g.uvMax.y}, runs[i].color, 2.0f};
        const Vertex c{o + g.max, g.uvMax, runs[i].color, 2.0f};
        const Vertex d{o + glm::vec2(g.max.x, g.min.y), {g.uvMax.x, g.uvMin.y}, runs[i].color, 2.0f};
        Triangle(a, b, c, face.texture);
        Triangle(a, c, d, face.texture);
      }
      pen += g.advance;
    }
    baseline -= face.lineHeight;
  }
  kept.key = std::move(key);
  kept.texture = face.texture;
  // Copied out because the shared list is cleared for the next canvas or frame.
  kept.vertices.assign(vertices.begin() + static_cast<long>(first), vertices.end());
}

// Depth first, parents before children and siblings in order, so later objects blend over earlier
// ones. An inactive object hides its whole subtree.
void UiRenderer::Walk(GameObject& object, Canvas& canvas, std::vector<Canvas*>& nested, bool root) {
  if (!object.ActiveInHierarchy()) return;
  // A nested canvas with its own sorting is put off together with its subtree. The root is exempt,
  // or a postponed canvas would postpone itself again when its turn comes.
  if (!root)
    if (Canvas* own = object.GetComponent<Canvas>(); own && own->Enabled() && own->OverrideSorting()) {
      nested.push_back(own);
      return;
    }
  float alpha = -1.0f;  // computed once per object that has graphics
  for (const auto& component : object.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (!graphic || !graphic->Enabled()) continue;
    if (alpha < 0.0f) alpha = CanvasGroup::EffectiveAlpha(object);
    const float a = alpha * graphic->RendererAlpha();
    if (a <= 0.0f) continue;
    if (auto* image = dynamic_cast<Image*>(graphic)) AddImage(*image, a);
    else if (auto* text = dynamic_cast<Text*>(graphic)) AddText(*text, a);
  }
  const Transform& t = object.transform();
  for (size_t i = 0; i < t.ChildCount(); ++i) Walk(t.GetChild(i)->gameObject(), canvas, nested, false);
}

void UiRenderer::DrawCanvas(Canvas& canvas, std::vector<Canvas*>& nested) {
  Walk(canvas.gameObject(), canvas, nested, true);
}

void UiRenderer::LayOut(std::vector<Canvas*>& order) {
  // Roots and sorting canvases draw by sorting order, ties in the order they were found.
  std::vector<Canvas*> nested;
  std::stable_sort(order.begin(), order.end(), [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
  // Walks by index because the body changes the vector, which would invalidate iterators.
  for (size_t i = 0; i < order.size(); ++i) {
    nested.clear();
    DrawCanvas(*order[i], nested);
    if (!nested.empty()) {
      // Nested sorting canvases join the remaining queue in their place by order.
      std::vector<Canvas*> rest(order.begin() + static_cast<long>(i) + 1, order.end());
      // Only canvases still waiting are sorted again: if order 0 finds a nested 3 while 5 waits,
      // the queue becomes 0, 3, 5. Nested ones go in last, so they follow waiting canvases of
      // equal order.
      rest.insert(rest.end(), nested.begin(), nested.end());
      std::stable_sort(rest.begin(), rest.end(),
                       [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
      order.resize(i + 1);
      order.insert(order.end(), rest.begin(), rest.end());
    }
  }
}

void UiRenderer::Submit(bool world, const glm::mat4& matrix, int width, int height) {
  if (vertices.empty()) return;
  glViewport(0, 0, width, height);
  glDisable(GL_CULL_FACE);
  // World canvases are hidden by nearer geometry but write no depth, so they do not cut into one
  // another.
  if (world) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glEnable(GL_BLEND);
  // Alpha has its own factors so the target's coverage builds up: 0.5 over 0.5 gives 0.75, where
  // the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program.Id());
  glUniform2f(uScreen, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(uWorld, world ? 1 : 0);
  glUniformMatrix4fv(uMatrix, 1, GL_FALSE, &matrix[0][0]);
  glUniform1i(uTex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STREAM_DRAW);
  for (const Batch& batch : batches) {
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
  }
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  if (world) {
    // Depth writes must be on again, since a masked depth buffer is not cleared by glClear either.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
  }
}

void UiRenderer::Draw(int width, int height) {
  quads = 0;
  textLayouts = 0;
  vertices.clear();
  batches.clear();
  // Layouts drawn neither by this frame's overlay nor by its cameras (just before) are let go.
  ++frame;
  // A layout stamped 7 survives the Draw that counts to 8 and goes at 9 unless drawn again. Only
  // the stamp is read, never the Text pointer. This runs before the early return, so layouts age
  // even when nothing can be drawn.
  std::erase_if(layouts, [&](const auto& entry) { return frame - entry.second.frame > 1; });
  if (width < 1 || height < 1 || !Runtime::HasCurrent()) return;
  toPlane = glm::mat4(1.0f);
  planeScale = 1.0f;
  std::vector<Canvas*> order;
  for (Canvas* canvas : Runtime::Current().FindObjectsOfType<Canvas>())
    if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas() && canvas->IsScreenSpace()) order.push_back(canvas);
  LayOut(order);
  Submit(false, glm::mat4(1.0f), width, height);
}

void UiRenderer::DrawWorld(const glm::mat4& viewProj, glm::vec3 eye, uint32_t cullingMask, int width, int height) {
  worldQuads = 0;
  if (width < 1 || height < 1 || !Runtime::HasCurrent()) return;
  worldCanvases.clear();
  for (Canvas* canvas : Runtime::Current().FindObjectsOfType<Canvas>()) {
    if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas() || canvas->IsScreenSpace()) continue;
    const int layer = canvas->gameObject().Layer();
    // The range is checked first because shifting by a negative or too large amount is undefined.
    if (layer < 0 || layer > 31 || !(cullingMask & (1u << layer))) continue;
    worldCanvases.push_back(canvas);
  }
  // Far to near, so translucent canvases blend over those behind them.
  std::stable_sort(worldCanvases.begin(), worldCanvases.end(), [&](Canvas* a, Canvas* b) {
    return glm::length(a->transform().Position() - eye) > glm::length(b->transform().Position() - eye);
  });
  // AddImage and AddText count into quads, so it is borrowed here and put back below.
  const int before = quads;
  for (Canvas* canvas : worldCanvases) {
    const Transform& t = canvas->transform();
    const float scale = std::abs(t.LossyScale().x);
    // A scale of zero cannot be inverted for planeScale; the negated test also rejects NaN.
    if (!(scale > 0.0f) || !std::isfinite(scale)) continue;
    toPlane = t.WorldToLocalMatrix();
    planeScale = 1.0f / scale;
    // Each canvas has its own plane and matrix, so it is laid out and submitted alone.
    vertices.clear();
    batches.clear();
    std::vector<Canvas*> order{canvas};
    LayOut(order);
    Submit(true, viewProj * t.LocalToWorldMatrix(), width, height);
  }
  worldQuads = quads - before;
  quads = before;
  // Returns the shared state to screen space, where plane and world coordinates are the same.
  toPlane = glm::mat4(1.0f);
  planeScale = 1.0f;
}

}  // namespace Engine
