// Frames drawn offscreen and probed at known pixels: the 3D view through a camera with light and
// fog, the user interface over it, and the layout following a resize.
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/lighting/RenderSettings.h"
#include "platform/render/textures/Texture2D.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Text.h"
#include "support/OffscreenRenderTest.h"

namespace Engine::Testing {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};

struct RenderFrameTest : OffscreenRenderTest {
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    camera = &Create("Camera").AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kBlue);
    // Light along +z: the box's face towards the camera is fully lit.
    sun = &Create("Sun").AddComponent<Light>();
  }

  // A unit box whose near face is 4.5 m before the camera.
  MeshRenderer& AddBox(Color color, glm::vec3 position = {0, 0, 5}) {
    GameObject& box = Create("Box");
    box.transform().SetPosition(position);
    box.AddComponent<MeshFilter>().SetMesh(Mesh::Box(glm::vec3(1.0f)));
    MeshRenderer& renderer = box.AddComponent<MeshRenderer>();
    auto material = Material::Create("Box");
    material->SetColor(color);
    renderer.SetSharedMaterial(material);
    return renderer;
  }

  Camera* camera = nullptr;
  Light* sun = nullptr;
};

TEST_F(RenderFrameTest, a_lit_box_before_the_camera_shows_on_the_clear_colour) {
  AddBox(kRed);
  Step();
  const FrameCapture frame = Frame();
  EXPECT_TRUE(Near(frame.At(160, 120), kRed));
  EXPECT_TRUE(Near(frame.At(5, 5), kBlue));
  EXPECT_TRUE(Near(frame.At(315, 235), kBlue));
  // The near face spans 1 m at 4.5 m under a 60 degree field of view: 240 / (2 * 4.5 * tan 30) px.
  const float halfHeight = 0.5f * 240.0f / (2.0f * 4.5f * std::tan(glm::radians(30.0f)));
  EXPECT_TRUE(Near(frame.At(160, static_cast<int>(120 + halfHeight - 2)), kRed));
  EXPECT_TRUE(Near(frame.At(160, static_cast<int>(120 + halfHeight + 2)), kBlue));
}

TEST_F(RenderFrameTest, fog_blends_surfaces_towards_the_fog_colour_by_distance_and_leaves_the_clear_alone) {
  AddBox(kRed);
  RenderSettings::SetFog(true);
  RenderSettings::SetFogMode(FogMode::Linear);
  RenderSettings::SetFogStartDistance(0.0f);
  RenderSettings::SetFogEndDistance(10.0f);
  RenderSettings::SetFogColor({0.5f, 0.5f, 0.5f, 1.0f});
  RenderSettings::SetAmbientLight(Color::Black());  // the lit face is exactly its colour
  Step();
  const FrameCapture frame = Frame();
  // At 4.5 m, 55% of the surface and 45% of the fog, mixed in linear light (the fog's 0.5 is
  // 0.214 there) and written as sRGB.
  EXPECT_TRUE(Near(frame.At(160, 120), {0.8246f, 0.3429f, 0.3429f, 1.0f}));
  EXPECT_TRUE(Near(frame.At(5, 5), kBlue));
}

TEST_F(RenderFrameTest, unlit_faces_take_the_ambient_light_and_textures_tint_the_colour) {
  MeshRenderer& box = AddBox(Color::White());
  auto texture = Texture2D::Create(1, 1);
  texture->SetPixel(0, 0, {0.0f, 1.0f, 0.0f, 1.0f});
  texture->Apply();
  box.SharedMaterial()->SetMainTexture(texture);
  RenderSettings::SetAmbientLight({0.25f, 0.25f, 0.25f, 1.0f});
  Step();
  EXPECT_TRUE(Near(Frame().At(160, 120), kGreen));
  // Turned away from the light, only the ambient light remains.
  sun->transform().SetEulerAngles({0, 180, 0});
  EXPECT_TRUE(Near(Frame().At(160, 120), {0.0f, 0.25f, 0.0f, 1.0f}));
}

TEST_F(RenderFrameTest, a_layer_left_out_of_the_culling_mask_is_not_drawn_and_a_deeper_camera_draws_over) {
  MeshRenderer& box = AddBox(kRed);
  box.gameObject().SetLayer(8);
  camera->SetCullingMask(~(1u << 8));
  Step();
  EXPECT_TRUE(Near(Frame().At(160, 120), kBlue));
  // An items camera: depth only, layer 8 only, drawn after the first.
  Camera& items = Create("ItemsCamera").AddComponent<Camera>();
  items.SetClearFlags(CameraClearFlags::Depth);
  items.SetCullingMask(1u << 8);
  items.SetDepth(1.0f);
  Step();
  const FrameCapture frame = Frame();
  EXPECT_EQ(renderer->CamerasLastFrame(), 2);
  EXPECT_TRUE(Near(frame.At(160, 120), kRed));
  EXPECT_TRUE(Near(frame.At(5, 5), kBlue));
}

TEST_F(RenderFrameTest, without_a_camera_the_frame_is_black) {
  camera->SetEnabled(false);
  AddBox(kRed);
  Step();
  EXPECT_TRUE(Near(Frame().At(160, 120), Color::Black()));
}

struct UiFrameTest : RenderFrameTest {
  Canvas& canvas = AddCanvas();
};

TEST_F(UiFrameTest, an_image_anchored_to_a_corner_and_a_line_of_text_draw_over_the_scene) {
  AddBox(kRed);
  Image& corner = AddImage("Corner", canvas.gameObject(), {{1, 1}, {1, 1}, {1, 1}, {40, 40}, {0, 0}});
  corner.SetColor(kGreen);
  RectTransform& label = AddRect("Label", canvas.gameObject(), At({10, 10}, {210, 40}));
  Text& text = label.gameObject().AddComponent<Text>();
  text.SetText("Hello");
  text.SetFontSize(24);
  text.SetColor(Color::White());
  text.SetAlignment(TextAnchor::MiddleLeft);
  Step();
  const FrameCapture frame = Frame();
  EXPECT_TRUE(Near(frame.At(300, 220), kGreen));
  EXPECT_TRUE(Near(frame.At(279, 220), kBlue));
  EXPECT_TRUE(Near(frame.At(160, 120), kRed));
  // Glyph pixels inside the label's left part, none beyond the word.
  int lit = 0, litBeyond = 0;
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 210; ++x) {
      const Color c = frame.At(x, y);
      if (c.r > 0.9f && c.g > 0.9f) (x < 90 ? lit : litBeyond)++;
    }
  EXPECT_GT(lit, 40);
  EXPECT_EQ(litBeyond, 0);
}

TEST_F(UiFrameTest, a_texts_layout_is_kept_until_its_text_size_colour_or_rectangle_changes) {
  RectTransform& label = AddRect("Label", canvas.gameObject(), At({10, 10}, {210, 40}));
  Text& text = label.gameObject().AddComponent<Text>();
  text.SetText("Hello");
  text.SetColor(Color::White());
  Step();
  const FrameCapture first = Frame();
  EXPECT_EQ(renderer->Ui().TextLayoutsLastFrame(), 1);
  EXPECT_EQ(Frame().rgba, first.rgba);
  EXPECT_EQ(renderer->Ui().TextLayoutsLastFrame(), 0);

  // Each change is laid out anew, and what it shows matches the change.
  text.SetText("Hello there");
  EXPECT_NE(Frame().rgba, first.rgba);
  EXPECT_EQ(renderer->Ui().TextLayoutsLastFrame(), 1);
  text.SetText("Hello");
  EXPECT_EQ(Frame().rgba, first.rgba);
  EXPECT_EQ(renderer->Ui().TextLayoutsLastFrame(), 1);
  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"size", [&] { text.SetFontSize(20); }},
      {"colour", [&] { text.SetColor(kGreen); }},
      {"rectangle", [&] { label.SetAnchoredPosition({10, 100}); }},
  };
  for (const auto& c : changes) {
    c.apply();
    (void)Frame();
    EXPECT_EQ(renderer->Ui().TextLayoutsLastFrame(), 1) << c.change;
  }
  // A text not drawn for a frame is laid out again when it comes back.
  text.SetEnabled(false);
  (void)Frame();
  (void)Frame();
  text.SetEnabled(true);
  (void)Frame();
  EXPECT_EQ(renderer->Ui().TextLayoutsLastFrame(), 1);
}

TEST_F(UiFrameTest, an_image_with_a_known_sprite_shows_its_picture_tinted_by_its_colour) {
  auto picture = Texture2D::Create(2, 1);
  picture->SetPixel(0, 0, {1.0f, 1.0f, 0.0f, 1.0f});
  picture->SetPixel(1, 0, {0.0f, 1.0f, 1.0f, 1.0f});
  picture->SetWrapMode(TextureWrapMode::Clamp);
  picture->Apply();
  renderer->Ui().SetSpriteSource([&](const Sprite& sprite) {
    return sprite.Name() == "Split" ? std::static_pointer_cast<Texture>(picture) : nullptr;
  });
  Image& image = AddImage("Picture", canvas.gameObject(), At({0, 0}, {200, 100}));
  image.SetSprite(Sprite("Split"));
  image.SetColor({1.0f, 0.5f, 1.0f, 1.0f});
  Image& unknown = AddImage("Unknown", canvas.gameObject(), At({200, 100}, {300, 200}));
  unknown.SetSprite(Sprite("Nowhere"));
  unknown.SetColor(kGreen);
  Step();
  const FrameCapture frame = Frame();
  EXPECT_TRUE(Near(frame.At(20, 50), {1.0f, 0.5f, 0.0f, 1.0f}));
  EXPECT_TRUE(Near(frame.At(180, 50), {0.0f, 0.5f, 1.0f, 1.0f}));
  EXPECT_TRUE(Near(frame.At(250, 150), kGreen));

  // Keeping the 2:1 picture's aspect in a 200x200 rectangle leaves bands above and below.
  image.gameObject().GetComponent<RectTransform>()->SetSizeDelta({200, 200});
  image.SetPreserveAspect(true);
  const FrameCapture kept = Frame();
  EXPECT_TRUE(Near(kept.At(20, 100), {1.0f, 0.5f, 0.0f, 1.0f}));
  EXPECT_TRUE(Near(kept.At(20, 40), kBlue));
  EXPECT_TRUE(Near(kept.At(20, 160), kBlue));
}

TEST_F(UiFrameTest, best_fit_sets_the_text_as_large_as_its_rectangle_allows_and_keeps_it_inside) {
  RectTransform& label = AddRect("Label", canvas.gameObject(), At({20, 100}, {300, 160}));
  Text& text = label.gameObject().AddComponent<Text>();
  text.SetText("HHHH HHHH");
  text.SetColor(Color::White());
  text.SetResizeTextForBestFit(true);
  text.SetResizeTextMaxSize(200);
  Step();
  const FrameCapture frame = Frame();
  int top = -1, bottom = Height, left = Width, right = -1;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      if (frame.At(x, y).r > 0.5f && frame.At(x, y).b > 0.5f && frame.At(x, y).g > 0.5f) {
        top = std::max(top, y);
        bottom = std::min(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
  // One line of capitals whose width bounds the size: wider than half the rectangle, never beyond it.
  EXPECT_GE(left, 20);
  EXPECT_LE(right, 300);
  EXPECT_GT(right - left, 140);
  EXPECT_GE(bottom, 100);
  EXPECT_LE(top, 160);
  EXPECT_GT(top - bottom, 16);  // far above the 14 px font size
}

TEST_F(UiFrameTest, canvas_group_alpha_and_fill_amount_show_in_the_frame) {
  Image& bar = AddImage("Bar", canvas.gameObject(), At({0, 0}, {100, 20}));
  bar.SetColor(Color::White());
  bar.SetType(ImageType::Filled);
  bar.SetFillMethod(FillMethod::Horizontal);
  bar.SetFillAmount(0.5f);
  CanvasGroup& group = bar.gameObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0.5f);
  Step();
  const FrameCapture frame = Frame();
  EXPECT_TRUE(Near(frame.At(25, 10), {0.5f, 0.5f, 1.0f, 1.0f}));
  EXPECT_TRUE(Near(frame.At(75, 10), kBlue));
}

TEST_F(UiFrameTest, a_resize_moves_an_anchored_image_to_its_new_place) {
  Image& corner = AddImage("Corner", canvas.gameObject(), {{1, 1}, {1, 1}, {1, 1}, {40, 40}, {0, 0}});
  corner.SetColor(kGreen);
  Step();
  EXPECT_TRUE(Near(Frame().At(300, 220), kGreen));
  window->SetSize(480, 320);
  EXPECT_EQ(Display::Width(), 480);
  Step();
  const FrameCapture frame = Frame();
  EXPECT_EQ(frame.width, 480);
  EXPECT_TRUE(Near(frame.At(460, 300), kGreen));
  EXPECT_TRUE(Near(frame.At(300, 220), kBlue));
}

}  // namespace
}  // namespace Engine::Testing
