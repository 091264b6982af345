#pragma once
// Draws the user interface of the current runtime over the frame: every active, enabled
// screen-space root canvas by sorting order (nested canvases that override sorting as canvases of
// their own), each object's graphics in hierarchy order. Images show their sprite (when the
// sprite source knows it; with preserveAspect in its proportions) or plain colour, cut by their
// fill; sliced and tiled images draw as simple ones. Texts are set in a TrueType font at the
// canvas's scale (with best fit, the largest size up to the maximum that fits), wrapped to their
// rectangle and aligned in it, with rich-text colour tags (bold, italic and size tags are left
// out). Every colour is multiplied by the renderer alpha and the canvas groups' alpha above it.
// A text's layout is kept from frame to frame until its text, size, colour, settings or rectangle
// change; a text not drawn in a frame loses it.
//
// World-space canvases are drawn into the scene through each camera whose culling mask holds
// their layer, far to near: laid out in the plane of the canvas's own transform (so their units
// are the canvas's, and a text's size is in those units), hidden by nearer meshes, seen from
// either side.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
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
class RectTransform;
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
  // Draws the world-space canvases seen by a camera at `eye` whose view is `viewProj` into the
  // bound framebuffer, over the scene already drawn there (its depth kept).
  void DrawWorld(const glm::mat4& viewProj, glm::vec3 eye, uint32_t cullingMask, int width, int height);
  // Quads of world-space canvases drawn by the last DrawWorld.
  int WorldQuadsLastFrame() const { return worldQuads; }
  // Texts laid out anew by the last Draw (those whose kept layout no longer matched).
  int TextLayoutsLastFrame() const { return textLayouts; }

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
  // Lays out the given roots and the nested canvases that sort by their own order.
  void LayOut(std::vector<Canvas*>& order);
  void Submit(bool world, const glm::mat4& matrix, int width, int height);
  // A rectangle's corners in the plane being drawn: screen pixels, or a world canvas's own units.
  std::array<glm::vec3, 4> PlaneCorners(const RectTransform& rect) const;
  void Walk(GameObject& object, Canvas& canvas, std::vector<Canvas*>& nested, bool root);
  void AddImage(const Image& image, float alpha);
  void AddText(const Text& text, float alpha);
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, unsigned texture);

  GlProgram program;
  int uScreen = -1, uTex = -1, uWorld = -1, uMatrix = -1;
  glm::mat4 toPlane{1.0f};  // world to the plane being drawn
  float planeScale = 1.0f;   // how much larger the plane's units are than world units
  std::vector<Canvas*> worldCanvases;
  // What a text's layout depends on, and the glyph quads it gave.
  struct TextKey {
    std::string text;
    glm::vec4 color;
    glm::vec2 lo, hi;
    float scale;
    int fontSize, maxSize, alignment;
    bool bestFit, rich;
    bool operator==(const TextKey&) const = default;
  };
  struct TextLayout {
    TextKey key;
    unsigned texture = 0;
    std::vector<Vertex> vertices;
    unsigned frame = 0;  // the last frame it was drawn in
  };
  std::unordered_map<const Text*, TextLayout> layouts;
  unsigned frame = 0;
  int textLayouts = 0;
  unsigned vao = 0, vbo = 0;
  std::unique_ptr<FontAtlas> font;
  GlTextureCache textures;
  SpriteSource sprites;
  std::vector<Vertex> vertices;
  std::vector<Batch> batches;
  int quads = 0;
  int worldQuads = 0;
};

}  // namespace Engine
