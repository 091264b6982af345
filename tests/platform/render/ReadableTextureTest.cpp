// Readable textures, render targets and blits of the headless rendering model: where pixel writes
// land, what a byte texture keeps, bilinear samples and scaled copies worked out by hand.
#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/render/textures/RenderTexture.h"
#include "platform/render/textures/Texture2D.h"

namespace Engine::Testing {
namespace {

// Compares channel by channel with EXPECT_FLOAT_EQ, which allows 4 units in the last place, so
// byte fractions such as 128 / 255 need not match to the bit. The checks are not fatal: every
// channel that differs is reported and the test goes on.
void ExpectColor(Color actual, Color expected) {
  EXPECT_FLOAT_EQ(actual.r, expected.r);
  EXPECT_FLOAT_EQ(actual.g, expected.g);
  EXPECT_FLOAT_EQ(actual.b, expected.b);
  EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// 2 x 2 float texture whose red channel is the column and green the row.
std::shared_ptr<Texture2D> Ramp(TextureWrapMode wrap) {
  auto texture = Texture2D::Create(2, 2, TextureFormat::RGBAFloat, false);
  // Pixels run along row 0 first, then row 1: entry y * 2 + x is {x, y, 0, 1}. A blended sample
  // therefore reads back as its own position, red across and green up.
  texture->SetPixels({{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}});
  texture->SetWrapMode(wrap);
  texture->Apply();
  return texture;
}

TEST(ReadableTextureTest, writes_outside_the_texture_are_ignored_and_reads_outside_follow_the_wrap_mode) {
  auto texture = Texture2D::Create(3, 2, TextureFormat::RGBAFloat);
  const Color red{1, 0, 0, 1};
  // None of these writes may wrap as reads do: under Repeat, (3, 0) would land on (0, 0) and (-1,
  // 0) on (2, 0). The check below relies on a new texture being white.
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}, {-100000, 100000}}) texture->SetPixel(x, y, red);
  for (const Color& c : texture->GetPixels()) ExpectColor(c, Color::White());

  texture->SetPixel(2, 1, red);
  ExpectColor(texture->GetPixel(2, 1), red);
  ExpectColor(texture->GetPixel(-1, -1), red);  // Repeat: column 2, row 1
  // 5 mod 3 is column 2 and 3 mod 2 is row 1, the red pixel again.
  ExpectColor(texture->GetPixel(5, 3), red);
  texture->SetWrapMode(TextureWrapMode::Clamp);
  ExpectColor(texture->GetPixel(9, 9), red);
  // Clamped, (-1, -1) is the corner (0, 0), which was never written; under Repeat the same read
  // gave red.
  ExpectColor(texture->GetPixel(-1, -1), Color::White());
}

TEST(ReadableTextureTest, a_byte_texture_keeps_each_channel_to_the_nearest_255th_and_float_keeps_it_all) {
  auto bytes = Texture2D::Create(1, 1, TextureFormat::RGBA32);
  // 0.5 * 255 is 127.5 and is kept as 128, 0.1 * 255 is 25.5 and is kept as 26; 1.5 and -0.2 are
  // held to the ends, 255 and 0.
  bytes->SetPixel(0, 0, {0.5f, 1.5f, -0.2f, 0.1f});
  ExpectColor(bytes->GetPixel(0, 0), {128 / 255.0f, 1.0f, 0.0f, 26 / 255.0f});
  EXPECT_EQ(bytes->GetPixels32()[0], (Color32{128, 255, 0, 26}));

  auto floats = Texture2D::Create(1, 1, TextureFormat::RGBAFloat);
  floats->SetPixel(0, 0, {0.5f, 1.5f, -0.2f, 0.1f});
  ExpectColor(floats->GetPixel(0, 0), {0.5f, 1.5f, -0.2f, 0.1f});
}

TEST(ReadableTextureTest, renderers_see_written_pixels_only_after_apply_and_a_wrong_pixel_count_changes_nothing) {
  LogCapture log;
  auto texture = Texture2D::Create(2, 1);
  texture->SetPixels32({{10, 20, 30, 255}, {40, 50, 60, 255}});
  // Before the first Apply renderers see the white a texture is created with, not the pixels just
  // set.
  ExpectColor(texture->RenderedTexel(0, 0), Color::White());
  texture->Apply();
  ExpectColor(texture->RenderedTexel(1, 0), {40 / 255.0f, 50 / 255.0f, 60 / 255.0f, 1.0f});

  // One pixel for a texture of two: the call is refused whole and logs an error, so pixel 0 is not
  // turned black either.
  texture->SetPixels({Color::Black()});
  ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(texture->GetPixels32()[0], (Color32{10, 20, 30, 255}));
}

TEST(ReadableTextureTest, a_texture_made_of_decoded_pixels_is_applied_and_later_writes_wait_for_the_next_apply) {
  auto texture = Texture2D::FromPixels32(2, 1, {{10, 20, 30, 255}, {40, 50, 60, 128}}, "decoded");
  EXPECT_EQ(texture->Width(), 2);
  EXPECT_EQ(texture->MipmapCount(), 1);
  ExpectColor(texture->RenderedTexel(1, 0), {40 / 255.0f, 50 / 255.0f, 60 / 255.0f, 128 / 255.0f});
  // Fatal on null, because the next line dereferences the pointer.
  ASSERT_NE(texture->RenderedPixels32(), nullptr);
  EXPECT_EQ((*texture->RenderedPixels32())[0], (Color32{10, 20, 30, 255}));

  // Each kind of write after an upload leaves the uploaded pixels as they were.
  texture->SetPixel(0, 0, Color::Black());
  texture->SetPixels32({{1, 2, 3, 4}, {5, 6, 7, 8}});
  ExpectColor(texture->RenderedTexel(0, 0), {10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1.0f});
  EXPECT_EQ(texture->GetPixels32()[1], (Color32{5, 6, 7, 8}));
  texture->Apply();
  // Apply has just published {5, 6, 7, 8} as pixel 1. If it left the written and the rendered
  // pixels sharing one buffer, this write would show through before the next Apply.
  texture->SetPixels({Color::White(), Color::White()});
  EXPECT_EQ((*texture->RenderedPixels32())[1], (Color32{5, 6, 7, 8}));
  texture->Apply();
  EXPECT_EQ((*texture->RenderedPixels32())[1], (Color32{255, 255, 255, 255}));
  // A float texture has no byte pixels to hand out, so callers must be ready for null.
  EXPECT_EQ(Texture2D::Create(1, 1, TextureFormat::RGBAFloat)->RenderedPixels32(), nullptr);
}

TEST(ReadableTextureTest, decoded_pixels_of_the_wrong_count_give_an_empty_texture_and_say_so) {
  LogCapture log;
  // 2 x 2 needs four pixels and gets one. The result is still an object that can be asked its
  // size, 0 x 0, rather than null.
  auto texture = Texture2D::FromPixels32(2, 2, {{1, 2, 3, 4}}, "short");
  EXPECT_EQ(texture->Width(), 0);
  EXPECT_EQ(texture->Height(), 0);
  ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find("'short'"), std::string::npos) << log.Text();
}

struct BilinearCase {
  TextureWrapMode wrap;
  float u, v;
  float red, green;  // column and row blend
};
class BilinearTest : public testing::TestWithParam<BilinearCase> {};

TEST_P(BilinearTest, samples_between_texel_centres) {
  const BilinearCase& c = GetParam();
  ExpectColor(Ramp(c.wrap)->GetPixelBilinear(c.u, c.v), {c.red, c.green, 0, 1});
}

// A sample lies at texel coordinate u * 2 - 0.5: 0.375 gives 0.25, a quarter of the way from
// column 0 to 1, and 0.625 gives 0.75. At u = 0 it is -0.5, halfway between column 0 and its outer
// neighbour, which is column 1 under Repeat (0.5) and column 0 again under Clamp (0).
INSTANTIATE_TEST_SUITE_P(
    Samples, BilinearTest,
    testing::Values(BilinearCase{TextureWrapMode::Repeat, 0.25f, 0.25f, 0.0f, 0.0f},    // centre of texel (0, 0)
                    BilinearCase{TextureWrapMode::Repeat, 0.75f, 0.75f, 1.0f, 1.0f},    // centre of texel (1, 1)
                    BilinearCase{TextureWrapMode::Repeat, 0.5f, 0.25f, 0.5f, 0.0f},     // halfway between columns
                    BilinearCase{TextureWrapMode::Repeat, 0.375f, 0.625f, 0.25f, 0.75f},
                    BilinearCase{TextureWrapMode::Repeat, 0.0f, 0.0f, 0.5f, 0.5f},      // half the far edge
                    BilinearCase{TextureWrapMode::Repeat, 1.0f, 1.0f, 0.5f, 0.5f},
                    BilinearCase{TextureWrapMode::Clamp, 0.0f, 0.0f, 0.0f, 0.0f},       // edge texel only
                    BilinearCase{TextureWrapMode::Clamp, 1.0f, 1.0f, 1.0f, 1.0f}));

TEST(ReadableTextureTest, a_scaled_copy_samples_at_x_over_width_without_a_half_pixel_offset) {
  auto scaled = Ramp(TextureWrapMode::Repeat)->ScaledCopy(4, 4);
  ASSERT_EQ(scaled->Width(), 4);
  ASSERT_EQ(scaled->Height(), 4);
  EXPECT_EQ(scaled->Format(), TextureFormat::RGBAFloat);
  // A full chain for 4 x 4: levels of 4, 2 and 1 pixels a side.
  EXPECT_EQ(scaled->MipmapCount(), 3);
  // Source column coordinate x / 4 * 2 - 0.5: -0.5 (wraps: half of column 1), 0, 0.5, 1.
  const float expected[] = {0.5f, 0.0f, 0.5f, 1.0f};
  // One table serves both axes because the ramp is the same across and up. The copy is read
  // through RenderedTexel with no Apply here, so it must arrive applied.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) ExpectColor(scaled->RenderedTexel(x, y), {expected[x], expected[y], 0, 1});
}

TEST(ReadableTextureTest, a_scaled_byte_texture_rounds_each_blended_channel) {
  auto source = Texture2D::Create(2, 1);
  source->SetPixels32({{0, 0, 0, 255}, {255, 0, 255, 255}});
  // Under Repeat the first column would blend half of column 1 and give 128 instead of 0.
  source->SetWrapMode(TextureWrapMode::Clamp);
  // The source was never applied, so the copy is made from its written pixels.
  auto scaled = source->ScaledCopy(4, 1);
  // Columns at -0.5 (clamped to column 0), 0, 0.5 and 1: the halfway blend 127.5 keeps 128.
  EXPECT_EQ(scaled->GetPixels32(),
            (std::vector<Color32>{{0, 0, 0, 255}, {0, 0, 0, 255}, {128, 0, 128, 255}, {255, 0, 255, 255}}));
}

// A texture's pixels are held in memory: sizes past the limits are refused, naming the texture.
TEST(ReadableTextureTest, a_size_over_the_limits_makes_an_empty_texture_and_says_so) {
  LogCapture log;
  EXPECT_EQ(Texture2D::Create(200000, 200000, TextureFormat::RGBA32, true, "Huge")->Width(), 0);
  // One over the side limit though only 16385 pixels in all; the height is cleared along with the
  // width.
  EXPECT_EQ(Texture2D::Create(16385, 1)->Height(), 0);
  EXPECT_TRUE(Texture::WithinSizeLimit(16384, 4096));  // at both limits
  // Each side is allowed, but 16384 * 4097 is 67125248, over the limit in all.
  EXPECT_FALSE(Texture::WithinSizeLimit(16384, 4097));
  EXPECT_TRUE(log.Contains("Texture 'Huge': 200000x200000 pixels is over the limit of 16384 a side and 67108864 in all"))
      << log.Text();
  EXPECT_EQ(log.Lines().size(), 2u) << log.Text();
  // Both sides are under 16384; the product, 81000000, is what exceeds the limit.
  auto declared = Texture::Create("Declared", 9000, 9000);  // as level data declares one
  EXPECT_EQ(declared->Width(), 0);
  EXPECT_TRUE(log.Contains("Texture 'Declared': 9000x9000 pixels is over the limit")) << log.Text();
}

TEST(RenderTargetTest, temporaries_are_pooled_by_description_and_counted_until_released) {
  LogCapture log;
  // The count is shared by the whole process, so the test measures from where it stands instead of
  // assuming zero.
  const int before = RenderTexture::TemporariesInUse();
  auto a = RenderTexture::GetTemporary(8, 4, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Linear);
  auto b = RenderTexture::GetTemporary(8, 4, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Linear);
  EXPECT_NE(a, b);
  EXPECT_EQ(RenderTexture::TemporariesInUse(), before + 2);
  RenderTexture::ReleaseTemporary(a);
  EXPECT_EQ(RenderTexture::GetTemporary(8, 4, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Linear), a);
  EXPECT_NE(RenderTexture::GetTemporary(8, 4, 24), a);  // another depth: another target
  RenderTexture::ReleaseTemporary(a);
  RenderTexture::ReleaseTemporary(a);  // twice
  // A second release and the release of a target that is no temporary each log a line and leave
  // the count alone. From before + 3 with a, b and the depth-24 target out, a's one valid release
  // gives + 2 and b's gives + 1.
  RenderTexture::ReleaseTemporary(RenderTexture::Create(2, 2));
  EXPECT_EQ(log.Lines().size(), 2u) << log.Text();
  RenderTexture::ReleaseTemporary(b);
  EXPECT_EQ(RenderTexture::TemporariesInUse(), before + 1);  // the depth-24 one is still out
}

TEST(RenderTargetTest, a_blit_copies_applied_pixels_and_read_pixels_copies_the_active_target_clipped) {
  LogCapture log;
  auto source = Texture2D::Create(2, 2);
  source->SetPixels32({{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 9, 9, 9}});
  source->Apply();
  source->SetPixel(1, 1, Color::Black());  // not applied: not drawn
  auto target = RenderTexture::Create(2, 2);
  Graphics::Blit(*source, *target);
  // Alpha arrives as 9 / 255 and the colour is not scaled by it: a blit copies and does not blend.
  ExpectColor(target->GetTexel(1, 1), {9 / 255.0f, 9 / 255.0f, 9 / 255.0f, 9 / 255.0f});

  auto copy = Texture2D::Create(3, 3);
  copy->ReadPixels({0, 0, 2, 2}, 0, 0);  // no active target
  ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
  // The active target is global state, so it is put back after the read for whatever runs next.
  const auto previous = RenderTexture::Active();
  RenderTexture::SetActive(target);
  // The 2 x 2 block is placed at (2, 1) in a 3 x 3 texture, so its right column would fall on
  // column 3 and is dropped. Source (0, 0), red, lands on (2, 1) and source (0, 1), blue, on (2,
  // 2).
  copy->ReadPixels({0, 0, 2, 2}, 2, 1);  // only the left column fits
  RenderTexture::SetActive(previous);
  ExpectColor(copy->GetPixel(2, 1), {1, 0, 0, 1});
  ExpectColor(copy->GetPixel(2, 2), {0, 0, 1, 1});
  // The first ReadPixels would have covered this pixel, so white also shows that it wrote nothing
  // without an active target.
  ExpectColor(copy->GetPixel(1, 1), Color::White());

  auto plain = Texture::Create("plain", 2, 2);
  Graphics::Blit(*plain, *target);  // a texture known by size only draws white
  ExpectColor(target->GetTexel(0, 0), Color::White());
}

}  // namespace
}  // namespace Engine::Testing
