/*
 * Writes small PNG files into a temporary folder, asks a SpriteTextures for them by sprite name,
 * and judges the outcome by the returned textures and the captured log. A file has to be in place
 * before the first request for its name, because both a loaded picture and a reported failure are
 * remembered. The level test goes through ForLevel instead, which searches several folders in
 * order.
 */
#include "platform/render/textures/SpriteTextures.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/render/textures/Texture2D.h"
#include "platform/ui/widgets/Sprite.h"
#include "support/PngImage.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

struct SpriteTexturesTest : testing::Test {
  // Declared before `sprites` so that the capture is already listening when the sprites are built;
  // `folder` must also come first, as its path is passed to them.
  LogCapture log;
  Testing::TempFolder folder;
  SpriteTextures sprites{folder.Path()};
};

TEST_F(SpriteTexturesTest, a_sprite_reads_the_png_named_after_it_with_its_bottom_row_as_row_zero) {
  // Top row red, bottom row blue, as the file stores them.
  std::ofstream(folder.Path() / "Icon.png", std::ios::binary)
      << Testing::EncodePng(2, 2, {{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 128}, {0, 0, 255, 128}});
  const std::shared_ptr<Texture2D> texture = sprites.Get(Sprite("Icon"));
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 2);
  // The file's second row is blue with alpha 128, so finding it at y = 0 shows that rows are
  // flipped on loading. 128 / 255 is about 0.502.
  EXPECT_EQ(texture->RenderedTexel(0, 0), Color(0, 0, 1, 128 / 255.0f));
  EXPECT_EQ(texture->RenderedTexel(1, 1), Color(1, 0, 0, 1));
  // Compares pointers, not pixels: the second request must hand back the same texture object.
  EXPECT_EQ(sprites.Get(Sprite("Icon")), texture);  // read once
}

TEST_F(SpriteTexturesTest, a_sprite_without_a_readable_picture_is_reported_once_and_has_none) {
  std::ofstream(folder.Path() / "Broken.png") << "not a png";
  for (const char* name : {"Missing", "Broken", "../Icon", "Missing", "Broken"}) EXPECT_FALSE(sprites.Get(Sprite(name)));
  EXPECT_FALSE(sprites.Get(Sprite()));
  // Five named requests give three reports, one per distinct name; the repeats and the nameless
  // sprite add none.
  EXPECT_EQ(log.Lines().size(), 3u) << log.Text();
  EXPECT_EQ(log.Count("Sprite 'Missing': no picture"), 1u);
  EXPECT_EQ(log.Count("Sprite 'Broken':"), 1u);
}

// A level that shares another level's folder takes each picture from its own sprites first.
TEST_F(SpriteTexturesTest, a_level_with_a_shared_folder_takes_its_own_picture_first_and_else_the_shared_one) {
  for (const char* level : {"own", "shared"}) std::filesystem::create_directories(folder.Path() / level / "sprites");
  // The three pictures differ in width (1, 2 and 3), so a width alone tells which file was taken.
  std::ofstream(folder.Path() / "own/sprites/Both.png", std::ios::binary) << Testing::SolidPng(1, 1, {255, 0, 0, 255});
  std::ofstream(folder.Path() / "shared/sprites/Both.png", std::ios::binary) << Testing::SolidPng(2, 2, {0, 0, 255, 255});
  std::ofstream(folder.Path() / "shared/sprites/Shared.png", std::ios::binary) << Testing::SolidPng(3, 1, {0, 255, 0, 255});
  // The order of the list is the order of the search, and pictures are looked for in the "sprites"
  // folder under each entry.
  SpriteTextures level = SpriteTextures::ForLevel({folder.Path() / "own", folder.Path() / "shared"});
  ASSERT_TRUE(level.Get(Sprite("Both")));
  EXPECT_EQ(level.Get(Sprite("Both"))->Width(), 1);
  ASSERT_TRUE(level.Get(Sprite("Shared")));
  EXPECT_EQ(level.Get(Sprite("Shared"))->Width(), 3);
  EXPECT_FALSE(level.Get(Sprite("Neither")));
  EXPECT_EQ(log.Count("Sprite 'Neither': no picture at"), 1u) << log.Text();
  // With no picture in either folder, the report gives the path in the level's own folder.
  EXPECT_EQ(log.Count("own/sprites/Neither.png"), 1u) << log.Text();
}

// Every sprite file is outside data: the level's file checks and the hardened decoders apply.
TEST_F(SpriteTexturesTest, hostile_sprite_files_are_refused_by_the_level_checks_and_the_decoders) {
  Testing::TempFolder outside;
  std::ofstream(outside.Path() / "Secret.png", std::ios::binary) << Testing::SolidPng(2, 2, {1, 2, 3, 255});
  std::filesystem::create_symlink(outside.Path() / "Secret.png", folder.Path() / "Linked.png");
  // A header that claims 100000 x 100000 pixels: refused before any pixel is decoded.
  std::string huge = Testing::SolidPng(1, 1, {0, 0, 0, 255});
  // A PNG starts with 8 signature bytes, then the header chunk's 4 length and 4 type bytes, so
  // width is at 16 to 19 and height at 20 to 23, high byte first. 0x000186A0 is 100000.
  for (int i = 0; i < 2; ++i) {
    huge[16 + i * 4] = 0;
    huge[17 + i * 4] = 1;
    huge[18 + i * 4] = static_cast<char>(0x86);
    huge[19 + i * 4] = static_cast<char>(0xA0);
  }
  // The checksum must match the changed header, or the file could be refused for a bad checksum
  // before its size matters.
  std::uint32_t crc = 0xFFFFFFFFu;  // the header chunk's CRC over its type and data
  for (int i = 12; i < 29; ++i) {
    crc ^= static_cast<unsigned char>(huge[i]);
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xFFFFFFFFu;
  for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  std::ofstream(folder.Path() / "Huge.png", std::ios::binary) << huge;
  const std::string whole = Testing::SolidPng(8, 8, {9, 9, 9, 255});
  std::ofstream(folder.Path() / "Cut.png", std::ios::binary) << whole.substr(0, whole.size() / 2);
  // The explicit length keeps the zero byte; without it the string would end after four bytes.
  std::ofstream(folder.Path() / "Jpeg.png", std::ios::binary) << std::string("\xFF\xD8\xFF\xDB\x00\x43", 6);

  for (const char* name : {"Linked", "Huge", "Cut", "Jpeg"}) {
    EXPECT_FALSE(sprites.Get(Sprite(name))) << name;
    EXPECT_EQ(log.Count(fmt::format("Sprite '{}':", name)), 1u) << log.Text();
  }
  EXPECT_EQ(log.Count("leads outside the level folder"), 1u) << log.Text();
  EXPECT_EQ(log.Count("100000"), 1u) << log.Text();
}

}  // namespace
}  // namespace Engine
