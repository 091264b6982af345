#pragma once
// Draws the user interface of the current runtime over the frame: every active, enabled
// screen-space root canvas by sorting order (nested canvases that override sorting as canvases of
// their own), each object's graphics in hierarchy order. Images show their sprite (when the
// sprite source knows it; with preserveAspect in its proportions) or plain colour, cut by their
// fill; sliced and tiled images draw as simple ones. Texts are set in a TrueType font at the
// canvas's scale (with best fit, the largest size up to the maximum that fits), wrapped to their
// rectangle and aligned in it, with rich-text colour tags (bold, italic and size tags are left
// out). Every colour is multiplied by the renderer alpha and the canvas groups' alpha above it;
// world-space canvases are not drawn yet.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/math/Color.h"
#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextureCache.h"

namespace Engine {

class Canvas;
class GameObject;
class Image;
class Sprite;
class Text;
class Texture;

class UiRenderer {
 public:
  using SpriteSource = std::function<std::shared_ptr<Texture>(const Sprite&)>;

  // Needs a current OpenGL 3.3 core context; null, with `error` filled, without a usable font.
  static std::unique_ptr<UiRenderer> Create(std::string& error,
                                            const std::filesystem::path& font = FontAtlas::DefaultFontFile());
  ~UiRenderer();

  void SetSpriteSource(SpriteSource source) { sprites = std::move(source); }
  // Draws into the bound framebuffer's viewport of width x height (Display's size).
  void Draw(int width, int height);
  int QuadsLastFrame() const { return quads; }

 private:
  UiRenderer() = default;
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    float mode;  // 0 plain, 1 texture, 2 glyph coverage
  };
  struct Batch {
    unsigned texture;
    size_t first;
    size_t count;
  };
  void DrawCanvas(Canvas& canvas, std::vector<Canvas*>& nested);
  void Walk(GameObject& object, Canvas& canvas, std::vector<Canvas*>& nested, bool root);
  void AddImage(const Image& image, float alpha);
  void AddText(const Text& text, float alpha);
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, unsigned texture);

  GlProgram program;
  int uScreen = -1, uTex = -1;
  unsigned vao = 0, vbo = 0;
  std::unique_ptr<FontAtlas> font;
  GlTextureCache textures;
  SpriteSource sprites;
  std::vector<Vertex> vertices;
  std::vector<Batch> batches;
  int quads = 0;
};

}  // namespace Engine
