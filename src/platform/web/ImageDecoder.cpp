/*
 * Turns PNG or JPEG bytes into pixels and then into a texture. DecodePixels checks the byte limit
 * and picks a decoder by the leading bytes; the decoder checks the header's size, fills a
 * top-first RGBA buffer and has FlipInto reverse its rows. Failures travel as an error text with
 * no pixels, which MakeTexture turns into a null texture.
 */
#include "platform/web/ImageDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <fmt/format.h>
#include <jpeglib.h>
#include <png.h>

namespace Engine {
namespace {

// The length is tested first, so short input is never read past its end.
bool IsPng(const unsigned char* data, std::size_t size) {
  static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return size >= sizeof(signature) && std::memcmp(data, signature, sizeof(signature)) == 0;
}

bool IsJpeg(const unsigned char* data, std::size_t size) {
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

DecodedPixels Failure(std::string error) {
  DecodedPixels failed;
  failed.error = std::move(error);
  return failed;
}

// Sizes are compared as unsigned 64-bit values, so a huge header value cannot turn negative and
// slip through. With the default limits 4096x4096 passes and 4097x1 does not; a zero side is
// refused with the same message. The width and height are stored only on success, when they are
// known to fit 32 bits.
bool WithinLimits(std::uint64_t width, std::uint64_t height, const ImageLimits& limits, DecodedPixels& out) {
  if (width == 0 || height == 0 || width > static_cast<std::uint64_t>(limits.maxWidth) ||
      height > static_cast<std::uint64_t>(limits.maxHeight)) {
    out.error = fmt::format("Image of {}x{} pixels exceeds the limit of {}x{} pixels", width, height, limits.maxWidth,
                            limits.maxHeight);
    return false;
  }
  out.width = static_cast<std::int32_t>(width);
  out.height = static_cast<std::int32_t>(height);
  return true;
}

// Rows arrive top first; the texture wants the bottom row first.
void FlipInto(const std::vector<unsigned char>& rgba, DecodedPixels& out) {
  const auto width = static_cast<std::size_t>(out.width);
  const auto height = static_cast<std::size_t>(out.height);
  out.pixels.resize(width * height);
  for (std::size_t row = 0; row < height; ++row) {
    // For a height of 3, output row 0 comes from source row 2, row 1 from row 1 and row 2 from row
    // 0.
    const unsigned char* source = rgba.data() + (height - 1 - row) * width * 4;
    std::memcpy(out.pixels.data() + row * width, source, width * 4);
  }
}

// FlipInto steps through the output in Color32 units but copies four bytes per pixel, so the two
// sizes must agree.
static_assert(sizeof(Color32) == 4, "pixels are copied as RGBA bytes");

// libpng's simplified reader: it checks chunk lengths and checksums, inflates into buffers of the
// header's size and reports its own reason in `message`.
DecodedPixels DecodePng(const unsigned char* data, std::size_t size, const ImageLimits& limits) {
  // libpng expects the structure zeroed and its version set before the first call.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // Frees the reader's state on every way out; the return for an over-limit picture would
  // otherwise leak it.
  struct Release {
    png_image& image;
    ~Release() { png_image_free(&image); }
  } release{image};
  if (!png_image_begin_read_from_memory(&image, data, size))
    return Failure(fmt::format("Image could not be decoded (PNG: {})", image.message));
  DecodedPixels out;
  if (!WithinLimits(image.width, image.height, limits, out)) return out;
  // Asking for RGBA makes libpng convert grey, palette and opaque pictures too. It must be set
  // before the buffer is sized, because PNG_IMAGE_SIZE depends on the format.
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
    return Failure(fmt::format("Image could not be decoded (PNG: {})", image.message));
  FlipInto(rgba, out);
  return out;
}

// libjpeg-turbo ends a fatal error by a long jump; every warning of damaged data counts as fatal
// too, so no picture is ever made of a part of a file.
struct JpegError {
  // Must stay the first member: libjpeg hands back a pointer to the manager, and the callbacks
  // cast it to the whole JpegError.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that its fatal error handler does not return, so this stores the reason and
// jumps back to the setjmp in ReadJpeg.
void JpegFail(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, error->message);
  std::longjmp(error->jump, 1);
}

void JpegMessage(j_common_ptr info, int level) {
  // Levels of 0 and above are trace messages and are dropped.
  if (level < 0) JpegFail(info);  // a warning: corrupt or truncated data
}

// Progressive files with thousands of scans take minutes to decode: a real picture needs few.
constexpr int kMaxJpegScans = 100;
void JpegProgress(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  // Scan 100 is still accepted; reaching scan 101 ends the decode.
  if (decompress->input_scan_number > kMaxJpegScans) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    std::snprintf(error->message, sizeof error->message, "more than %d scans", kMaxJpegScans);
    std::longjmp(error->jump, 1);
  }
}

// Only plain data lives in this frame, which the long jump may cross; the buffers belong to the
// caller's frame.
bool ReadJpeg(jpeg_decompress_struct& info, JpegError& error, const unsigned char* data, std::size_t size,
              const ImageLimits& limits, DecodedPixels& out, std::vector<unsigned char>& rgba,
              std::vector<JSAMPROW>& rows) {
  // Must come before the first libjpeg call, since even creating the decompressor can fail and
  // jump. It yields 0 when set and 1 when a callback jumps back here.
  if (setjmp(error.jump)) return false;
  jpeg_create_decompress(&info);
  // Attached only after jpeg_create_decompress, which clears the structure except for a few fields
  // such as the error manager.
  jpeg_progress_mgr progress{};
  progress.progress_monitor = &JpegProgress;
  info.progress = &progress;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  // Checked between the header and jpeg_start_decompress, so an oversized picture never gets its
  // pixel buffers.
  if (!WithinLimits(info.image_width, info.image_height, limits, out)) {
    std::snprintf(error.message, sizeof error.message, "%s", out.error.c_str());
    return false;
  }
  // A libjpeg-turbo extension that writes four bytes per pixel with opaque alpha, the same layout
  // as the PNG path. It takes effect only if set before decompression starts.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  rows.resize(static_cast<std::size_t>(out.height));
  // The row pointers lead into rgba, which must not be resized from here on.
  for (std::size_t row = 0; row < rows.size(); ++row) rows[row] = rgba.data() + row * static_cast<std::size_t>(out.width) * 4;
  // One call may deliver fewer rows than asked for, so each round continues at output_scanline.
  while (info.output_scanline < info.output_height) {
    const JDIMENSION read = jpeg_read_scanlines(&info, rows.data() + info.output_scanline, info.output_height - info.output_scanline);
    if (read == 0) {
      std::snprintf(error.message, sizeof error.message, "no scanlines");
      return false;
    }
  }
  // Finishing reads to the end of the image and can still report damage, which jumps to the
  // failure path even though all rows have arrived.
  jpeg_finish_decompress(&info);
  return true;
}

DecodedPixels DecodeJpeg(const unsigned char* data, std::size_t size, const ImageLimits& limits) {
  // Zeroed so that jpeg_destroy_decompress works even when creating the decompressor failed.
  jpeg_decompress_struct info;
  std::memset(&info, 0, sizeof info);
  JpegError error;
  std::memset(&error, 0, sizeof error);
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = &JpegFail;
  error.manager.emit_message = &JpegMessage;
  DecodedPixels out;
  std::vector<unsigned char> rgba;
  std::vector<JSAMPROW> rows;
  const bool read = ReadJpeg(info, error, data, size, limits, out, rgba, rows);
  // The one cleanup for success, plain failure and long jump alike, which is why ReadJpeg returns
  // without freeing anything.
  jpeg_destroy_decompress(&info);
  if (!read) {
    // Only the limit check fills out.error; libjpeg's own reasons are in error.message.
    if (!out.error.empty()) return Failure(std::move(out.error));  // over the pixel limit
    return Failure(fmt::format("Image could not be decoded (JPEG: {})", error.message));
  }
  FlipInto(rgba, out);
  return out;
}

}  // namespace

DecodedPixels DecodePixels(const unsigned char* data, std::size_t size, const ImageLimits& limits) {
  // Exactly maxBytes is still accepted. This runs before the data is looked at, so an oversized
  // block is refused whatever it holds.
  if (size > limits.maxBytes)
    return Failure(fmt::format("Image data of {} bytes exceeds the limit of {} bytes", size, limits.maxBytes));
  if (!data) return Failure("Received data is not a PNG or JPEG image");
  if (IsPng(data, size)) return DecodePng(data, size, limits);
  if (IsJpeg(data, size)) return DecodeJpeg(data, size, limits);
  return Failure("Received data is not a PNG or JPEG image");
}

DecodedImage MakeTexture(DecodedPixels decoded) {
  // Missing pixels are the sign of failure, and the caller gets a general text when no reason was
  // given.
  if (decoded.pixels.empty()) return {nullptr, decoded.error.empty() ? "Image could not be decoded" : decoded.error};
  return {Texture2D::FromPixels32(decoded.width, decoded.height, std::move(decoded.pixels)), {}};
}

// Decodes on the calling thread and makes the texture there too, so it belongs on the main thread.
DecodedImage DecodeImage(const unsigned char* data, std::size_t size, const ImageLimits& limits) {
  return MakeTexture(DecodePixels(data, size, limits));
}

}  // namespace Engine
