/*
 * Keeps a texture's editable pixels apart from what renderers see. `pixels` is what the Get and
 * Set methods use, `uploaded` what RenderedTexel reads. Apply makes both point to one buffer, and
 * the next write goes to a fresh buffer, so edits stay invisible until Apply is called again.
 * Pixels come from the caller, an image file, the active RenderTexture or a scaled copy of another
 * texture.
 */
#include "platform/render/textures/Texture2D.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/level/LevelContext.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/render/textures/RenderTexture.h"
#include "platform/web/ImageDecoder.h"

namespace Engine {
namespace {

// Does not clamp t; the caller here passes fractions from 0 up to 1.
Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::Create(std::int32_t width, std::int32_t height, TextureFormat format,
                                             bool mipChain, std::string name) {
  auto texture = std::make_shared<Texture2D>();
  ObjectAccess::SetSelf(*texture, texture);
  texture->SetName(std::move(name));
  // Checked before Allocate, so an oversized request never reserves memory.
  if (!WithinSizeLimit(width, height)) {
    Debug::LogError(fmt::format("Texture '{}': {}x{} pixels is over the limit of {} a side and {} in all; made empty",
                                texture->Name(), width, height, MaxSide, MaxPixels));
    width = height = 0;
  }
  texture->SetSize(std::max(width, 0), std::max(height, 0));
  texture->format = format;
  texture->mipChain = mipChain;
  // Allocate reads the size and format, so both must be set by now.
  texture->Allocate();
  return texture;
}

// Takes over the caller's vector as the byte store instead of copying it pixel by pixel.
std::shared_ptr<Texture2D> Texture2D::FromPixels32(std::int32_t width, std::int32_t height,
                                                   std::vector<Color32> pixels, std::string name) {
  const size_t expected = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
  if (width < 0 || height < 0 || pixels.size() != expected) {
    // The name is moved into the texture here, so the message takes it from there.
    auto empty = Create(0, 0, TextureFormat::RGBA32, false, std::move(name));
    Debug::LogError(fmt::format("Texture '{}': {}x{} pixels need {} colours, got {}; made empty", empty->Name(), width,
                                height, expected, pixels.size()));
    return empty;
  }
  // Create repeats the limit check, logs the error and returns the empty texture.
  if (!WithinSizeLimit(width, height)) return Create(width, height, TextureFormat::RGBA32, false, std::move(name));
  // Starts at 0x0 so that no white buffer of the full size is filled just to be replaced.
  auto texture = Create(0, 0, TextureFormat::RGBA32, false, std::move(name));
  texture->SetSize(width, height);
  texture->pixels = std::make_shared<PixelBuffer>(PixelBuffer::FromPixels32(width, height, std::move(pixels)));
  texture->Apply();
  return texture;
}

// Replaces both buffers with one shared white one, discarding earlier pixels. It does not raise
// the revision.
void Texture2D::Allocate() {
  const auto storage = format == TextureFormat::RGBAFloat ? PixelBuffer::Storage::Floats : PixelBuffer::Storage::Bytes;
  pixels = std::make_shared<PixelBuffer>(Width(), Height(), storage, Color::White());
  uploaded = pixels;
}

// Every in-place write goes through here. A use count above 1 means `uploaded` shares the buffer,
// so it is copied first. After an Apply the first SetPixel pays for that copy and later ones write
// in place.
PixelBuffer& Texture2D::Writable() {
  if (pixels.use_count() > 1) pixels = std::make_shared<PixelBuffer>(*pixels);
  return *pixels;
}

void Texture2D::OnLoaded() {
  // The base corrects negative and oversized dimensions first; Allocate would otherwise reserve
  // memory for the bad size.
  Texture::OnLoaded();
  Allocate();
}

std::int32_t Texture2D::MipmapCount() const {
  if (!mipChain) return 1;
  std::int32_t levels = 1;
  // Halves the longer side down to 1: 256x64 gives 9 levels, and 5x5 gives 3 (5, 2, 1).
  for (std::int32_t size = std::max(Width(), Height()); size > 1; size /= 2) ++levels;
  return levels;
}

// Moves a coordinate into the texture by the wrap mode. False means there are no pixels, so
// nothing may be read.
bool Texture2D::Resolve(std::int32_t& x, std::int32_t& y) const {
  const std::int32_t w = Width();
  const std::int32_t h = Height();
  if (w <= 0 || h <= 0) return false;
  if (wrapMode == TextureWrapMode::Clamp) {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
  } else {
    // In C++ the remainder of a negative number is negative, hence the added w: with w = 4, x = -1
    // gives -1, then 3, the last column.
    x = ((x % w) + w) % w;
    y = ((y % h) + h) % h;
  }
  return true;
}

Color Texture2D::GetPixel(std::int32_t x, std::int32_t y) const {
  if (!Resolve(x, y)) return Color::Clear();
  return pixels->Get(x, y);
}

void Texture2D::SetPixel(std::int32_t x, std::int32_t y, Color value) {
  // Unlike GetPixel, a write outside the texture is dropped, not wrapped or clamped. The check
  // comes first so that a dropped write causes no buffer copy.
  if (pixels->Contains(x, y)) Writable().Set(x, y, value);
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> all;
  all.reserve(static_cast<size_t>(Width()) * static_cast<size_t>(Height()));
  for (std::int32_t y = 0; y < Height(); ++y)
    for (std::int32_t x = 0; x < Width(); ++x) all.push_back(pixels->Get(x, y));
  return all;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
  const size_t expected = static_cast<size_t>(Width()) * static_cast<size_t>(Height());
  if (colors.size() != expected) {
    Debug::LogError(fmt::format("Texture '{}': SetPixels needs {} colours, got {}", Name(), expected, colors.size()));
    return;
  }
  // Fetched once, so a shared buffer is copied at most once for the whole call.
  PixelBuffer& target = Writable();
  size_t i = 0;
  for (std::int32_t y = 0; y < Height(); ++y)
    for (std::int32_t x = 0; x < Width(); ++x) target.Set(x, y, colors[i++]);
}

std::vector<Color32> Texture2D::GetPixels32() const {
  // A byte store already has this layout and is returned as a copy; floats are rounded one by one
  // below.
  if (pixels->GetStorage() == PixelBuffer::Storage::Bytes) return pixels->Pixels32();
  std::vector<Color32> all;
  all.reserve(static_cast<size_t>(Width()) * static_cast<size_t>(Height()));
  for (std::int32_t y = 0; y < Height(); ++y) {
    for (std::int32_t x = 0; x < Width(); ++x) {
      all.push_back(PixelBuffer::ToColor32(pixels->Get(x, y)));
    }
  }
  return all;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
  const size_t expected = static_cast<size_t>(Width()) * static_cast<size_t>(Height());
  if (colors.size() != expected) {
    Debug::LogError(fmt::format("Texture '{}': SetPixels32 needs {} colours, got {}", Name(), expected, colors.size()));
    return;
  }
  // A byte store keeps exactly the bytes given; a float one their values over 255.
  if (pixels.use_count() > 1 && pixels->GetStorage() == PixelBuffer::Storage::Bytes) {
    // Every pixel is replaced, so a new buffer is built directly; Writable would first copy the
    // old pixels only to overwrite them.
    pixels = std::make_shared<PixelBuffer>(PixelBuffer::FromPixels32(Width(), Height(), colors));
    return;
  }
  Writable().SetPixels32(colors);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  if (Width() <= 0 || Height() <= 0) return Color::Clear();
  // Texel centres lie at half positions, hence the 0.5. With width 4, u = 0.5 gives x = 1.5, an
  // equal blend of texels 1 and 2.
  const float x = u * static_cast<float>(Width()) - 0.5f;
  const float y = v * static_cast<float>(Height()) - 0.5f;
  // floor, not a cast: at u = 0, x is -0.5, and a cast would round it to 0 and make the fraction
  // negative.
  const float x0 = std::floor(x);
  const float y0 = std::floor(y);
  const float fx = x - x0;
  const float fy = y - y0;
  const auto ix = static_cast<std::int32_t>(x0);
  const auto iy = static_cast<std::int32_t>(y0);
  // The neighbours may lie outside the texture; GetPixel resolves them, so Repeat blends across
  // the edges and Clamp repeats the border texel.
  const Color bottom = Lerp(GetPixel(ix, iy), GetPixel(ix + 1, iy), fx);
  const Color top = Lerp(GetPixel(ix, iy + 1), GetPixel(ix + 1, iy + 1), fx);
  return Lerp(bottom, top, fy);
}

std::shared_ptr<Texture2D> Texture2D::ScaledCopy(std::int32_t width, std::int32_t height) const {
  auto scaled = Create(width, height, format, true);
  const std::int32_t w = scaled->Width();
  const std::int32_t h = scaled->Height();
  std::vector<Color> colors(static_cast<size_t>(w) * static_cast<size_t>(h));
  // With a width of 0 the list is empty, so the divisions by w never run.
  for (size_t i = 0; i < colors.size(); ++i) {
    const auto x = static_cast<std::int32_t>(i % static_cast<size_t>(w));
    const auto y = static_cast<std::int32_t>(i / static_cast<size_t>(w));
    // Samples at x / w, the texel's lower edge. From width 4 to 2, target column 1 reads u = 0.5
    // and averages source columns 1 and 2.
    colors[i] = GetPixelBilinear(static_cast<float>(x) / static_cast<float>(w), static_cast<float>(y) / static_cast<float>(h));
  }
  scaled->SetPixels(colors);
  scaled->Apply();
  return scaled;
}

// Copies a rectangle of the active target into `pixels`; renderers see it only after Apply.
void Texture2D::ReadPixels(RectInt source, std::int32_t destX, std::int32_t destY) {
  const std::shared_ptr<RenderTexture> target = RenderTexture::Active();
  if (!target) {
    Debug::LogError(fmt::format("Texture '{}': ReadPixels without an active render target", Name()));
    return;
  }
  for (std::int32_t row = 0; row < source.height; ++row) {
    for (std::int32_t column = 0; column < source.width; ++column) {
      const std::int32_t sx = source.x + column;
      const std::int32_t sy = source.y + row;
      // Parts of the rectangle outside the target leave the texture's pixels as they were.
      // SetPixel drops those that fall outside the texture.
      if (sx < 0 || sy < 0 || sx >= target->Width() || sy >= target->Height()) continue;
      SetPixel(destX + column, destY + row, target->GetTexel(sx, sy));
    }
  }
}

// Shares the buffer rather than copying it; Writable makes the copy if a write follows. The
// argument is ignored.
void Texture2D::Apply(bool) {
  uploaded = pixels;
  MarkChanged();
}

Color Texture2D::RenderedTexel(std::int32_t x, std::int32_t y) const { return uploaded->Get(x, y); }

const std::vector<Color32>* Texture2D::RenderedPixels32() const {
  // The pointer leads into the uploaded buffer, which an Apply after further edits can free, so it
  // must not be kept. Null means floats, to be read through RenderedTexel.
  return uploaded->GetStorage() == PixelBuffer::Storage::Bytes ? &uploaded->Pixels32() : nullptr;
}

const ImageLimits& Texture2D::FileLimits() {
  // Surfaces of a level: 4096 pixels a side is past any sensible size for them.
  static const ImageLimits limits{32u * 1024u * 1024u, 4096, 4096};
  return limits;
}

void Texture2D::OnLoadedFrom(const LevelContext& level) {
  if (file.empty()) return;
  std::string error;
  const std::string normalized = LevelContext::NormalizePath(file, error);
  DecodedPixels decoded;
  // An empty result means the path was rejected, with the reason in `error`.
  if (normalized.empty()) {
    decoded.error = error;
  } else {
    try {
      const std::filesystem::path path = level.FileOf(normalized);
      const std::string bytes = ReadLevelFile(path, normalized, level.RootOf(normalized));
      decoded = DecodePixels(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), FileLimits());
    } catch (const LevelDataError& e) {
      decoded.error = e.what();
    }
  }
  if (decoded.pixels.empty()) {
    Debug::LogError(fmt::format("Texture '{}': {} cannot be used ({}); drawn white", Name(), file, decoded.error));
    // Size and pixels stay as they were before the load.
    return;
  }
  // The picture's own size replaces the declared one, and must be set before Allocate and
  // SetPixels32, which both depend on it.
  SetSize(decoded.width, decoded.height);
  if (format == TextureFormat::RGBA32) {
    // The decoded bytes already have this format's layout, so the buffer takes them over.
    pixels = std::make_shared<PixelBuffer>(
        PixelBuffer::FromPixels32(decoded.width, decoded.height, std::move(decoded.pixels)));
  } else {
    // Other formats need a store of their own kind first; SetPixels32 then converts into it.
    Allocate();
    SetPixels32(decoded.pixels);
  }
  Apply();
}

BRASK_REGISTER_ENUM(TextureWrapMode, {{"Repeat", TextureWrapMode::Repeat}, {"Clamp", TextureWrapMode::Clamp}});

void Texture2D::Reflect(TypeBuilder<Texture2D>& t) {
  // Base adds the width and height fields of Texture.
  t.Base<Texture>().Field("file", &Texture2D::file).Field("wrapMode", &Texture2D::wrapMode);
}

BRASK_REGISTER_ASSET(Texture2D);

}  // namespace Engine
