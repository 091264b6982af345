/*
 * Writes PNG files into a temporary folder and asks a sprite loader rooted there for their
 * textures. Rows come back flipped against the file, a repeated request returns the same texture,
 * and a name that gives no picture yields null and a single log line.
 */
#include "platform/render/SpriteTextures.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Sprite.h"
#include "support/PngImage.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

struct SpriteTexturesTest : testing::Test {
  LogCapture log;
  Testing::TempFolder folder;
  // Must follow the folder: members are built in declaration order and this one needs its path.
  SpriteTextures sprites{folder.Path()};
};

TEST_F(SpriteTexturesTest, a_sprite_reads_the_png_named_after_it_with_its_bottom_row_as_row_zero) {
  // Top row red, bottom row blue, as the file stores them.
  std::ofstream(folder.Path() / "Icon.png", std::ios::binary)
      << Testing::EncodePng(2, 2, {{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 128}, {0, 0, 255, 128}});
  const std::shared_ptr<Texture2D> texture = sprites.Get(Sprite("Icon"));
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 2);
  EXPECT_EQ(texture->RenderedTexel(0, 0), Color(0, 0, 1, 128 / 255.0f));
  EXPECT_EQ(texture->RenderedTexel(1, 1), Color(1, 0, 0, 1));
  EXPECT_EQ(sprites.Get(Sprite("Icon")), texture);  // read once
}

TEST_F(SpriteTexturesTest, a_sprite_without_a_readable_picture_is_reported_once_and_has_none) {
  std::ofstream(folder.Path() / "Broken.png") << "not a png";
  for (const char* name : {"Missing", "Broken", "../Icon", "Missing", "Broken"}) EXPECT_FALSE(sprites.Get(Sprite(name)));
  EXPECT_FALSE(sprites.Get(Sprite()));
  // Five named requests hold three distinct names, so three lines; the nameless sprite adds none.
  EXPECT_EQ(log.Lines().size(), 3u) << log.Text();
  EXPECT_EQ(log.Count("Sprite 'Missing': no picture"), 1u);
  EXPECT_EQ(log.Count("Sprite 'Broken':"), 1u);
}

}  // namespace
}  // namespace Engine
