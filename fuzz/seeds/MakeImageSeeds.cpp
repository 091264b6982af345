// Writes small real PNG and JPEG files into a folder, as seeds for the image decoder's fuzz target:
// each colour type and bit depth of PNG (interlaced too), baseline, progressive, greyscale and
// subsampled JPEG. Run by scripts/make-image-seeds; the files are kept in fuzz/corpus/.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

// A small picture with edges and gradients, so every filter and coefficient path has work.
unsigned char Sample(int x, int y, int channel) {
  // The last term adds 128 in alternate blocks 3 wide and 2 high, which makes the edges. In row 0,
  // channel 0, x = 2 gives 74, while x = 3 gives 111 + 128 = 239.
  return static_cast<unsigned char>((x * 37 + y * 91 + channel * 53 + ((x / 3 + y / 2) % 2) * 128) & 0xFF);
}

// The depth is in bits per channel, or per palette index. False means the file could not be
// opened, libpng reported an error, or closing failed.
bool WritePng(const std::string& file, int width, int height, int colorType, int depth, bool interlaced) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // With no error handlers given above, libpng reports a failure by jumping back here with a
  // non-zero value; the first pass returns zero and goes on.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, width, height, depth, colorType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    std::vector<png_color> palette(1u << depth);
    // The casts keep the low byte, so colours wrap: with 16 entries, entry 15 is 600, -45 and 105,
    // stored as 88, 211 and 105.
    for (size_t i = 0; i < palette.size(); ++i)
      palette[i] = {static_cast<png_byte>(i * 40), static_cast<png_byte>(255 - i * 20), static_cast<png_byte>(i * 7)};
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    // Entry 0 is fully transparent and entry 1 about half; palette entries beyond the list count
    // as opaque.
    png_byte alpha[2] = {0, 128};
    png_set_tRNS(png, info, alpha, 2, nullptr);
  }
  // Writes the chunks that precede the pixels, so the palette and transparency have to be set by
  // now.
  png_write_info(png, info);
  const int channels = colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : colorType == PNG_COLOR_TYPE_RGB ? 3
                       : colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
  // Rounded up to whole bytes: 13 grey pixels of 2 bits are 26 bits, which take 4 bytes.
  const size_t rowBytes = (static_cast<size_t>(width) * channels * depth + 7) / 8;
  std::vector<std::vector<png_byte>> rows(height, std::vector<png_byte>(rowBytes));
  // Fills bytes, not pixels: at depth 2 one byte holds four pixels, at depth 16 two bytes make one
  // channel value.
  for (int y = 0; y < height; ++y)
    for (size_t i = 0; i < rowBytes; ++i) rows[y][i] = Sample(static_cast<int>(i), y, 0);
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  // Takes all rows at once and makes the interlace passes itself.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered data, so a full disk can first show here.
  return std::fclose(out) == 0;
}

bool WriteJpeg(const std::string& file, int width, int height, bool grey, bool progressive, int sampling) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  // The standard handler prints the message and exits the process, so a libjpeg error never comes
  // back as false. It is set before the compressor is created because creation can already report
  // errors.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, out);
  info.image_width = width;
  info.image_height = height;
  info.input_components = grey ? 1 : 3;
  info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  // Reads the input colour space, so that must be set first, and overwrites settings, so the
  // changes below must follow.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 75, TRUE);
  // Component 0 is brightness, as RGB is stored as YCbCr by default. A factor of 2 halves the
  // colour components both ways; 1 keeps them at full size. Grey ignores the argument.
  if (!grey) {
    info.comp_info[0].h_samp_factor = sampling;
    info.comp_info[0].v_samp_factor = sampling;
  }
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(width) * info.input_components);
  // The write call advances next_scanline, which ends the loop.
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < info.input_components; ++c) row[x * info.input_components + c] = Sample(x, info.next_scanline, c);
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(out) == 0;
}

}  // namespace

// Exits with 2 for wrong usage and 1 if a file failed. The folder must already exist, as fopen
// creates none.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: MakeImageSeeds FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = true;
  // The &= does not short-circuit, so one failed file does not stop the others from being written.
  ok &= WritePng(folder + "/image-rgba.png", 7, 5, PNG_COLOR_TYPE_RGB_ALPHA, 8, false);
  ok &= WritePng(folder + "/image-rgb16-interlaced.png", 9, 9, PNG_COLOR_TYPE_RGB, 16, true);
  ok &= WritePng(folder + "/image-grey2.png", 13, 3, PNG_COLOR_TYPE_GRAY, 2, false);
  ok &= WritePng(folder + "/image-grey-alpha.png", 4, 6, PNG_COLOR_TYPE_GRAY_ALPHA, 8, true);
  ok &= WritePng(folder + "/image-palette4.png", 10, 4, PNG_COLOR_TYPE_PALETTE, 4, false);
  ok &= WriteJpeg(folder + "/image-baseline.jpg", 16, 8, false, false, 1);
  // 19 by 13 is no multiple of the 16 by 16 blocks that halved colour uses, so the edge blocks are
  // partly padding.
  ok &= WriteJpeg(folder + "/image-subsampled.jpg", 19, 13, false, false, 2);
  ok &= WriteJpeg(folder + "/image-progressive.jpg", 24, 17, false, true, 2);
  ok &= WriteJpeg(folder + "/image-grey.jpg", 9, 11, true, false, 1);
  if (!ok) std::fprintf(stderr, "MakeImageSeeds: could not write every seed into '%s'\n", folder.c_str());
  return ok ? 0 : 1;
}
