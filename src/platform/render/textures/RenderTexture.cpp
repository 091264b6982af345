/*
 * Creates render targets, lends temporary ones from a pool and copies textures onto them. The pool
 * and the active target live in the current RuntimeContext, so GetTemporary, ReleaseTemporary and
 * SetActive work on the state of that context. A temporary moves between free and in use through
 * its `inUse` flag while the pool keeps owning it. Blit writes through SetTexel, reading its
 * source through RenderedTexel.
 */
#include "platform/render/textures/RenderTexture.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/RuntimeContext.h"

namespace Engine {
namespace {

// Both members are owning pointers, so a pooled or active target stays alive after callers drop
// theirs.
struct TargetState {
  std::vector<std::shared_ptr<RenderTexture>> pool;  // every temporary made, in use or free
  std::shared_ptr<RenderTexture> active;
};

TargetState& State() { return RuntimeContext::Current().Get<TargetState>(); }

// Only ARGBFloat stores floats; Default and ARGB32 both use bytes.
PixelBuffer::Storage StorageOf(RenderTextureFormat format) {
  return format == RenderTextureFormat::ARGBFloat ? PixelBuffer::Storage::Floats : PixelBuffer::Storage::Bytes;
}

}  // namespace

std::shared_ptr<RenderTexture> RenderTexture::Create(std::int32_t width, std::int32_t height, std::int32_t depthBuffer,
                                                     RenderTextureFormat format, RenderTextureReadWrite readWrite) {
  auto target = std::make_shared<RenderTexture>();
  ObjectAccess::SetSelf(*target, target);
  target->SetName("RenderTexture");
  target->SetSize(std::max(width, 0), std::max(height, 0));
  target->depth = depthBuffer;
  target->format = format;
  target->readWrite = readWrite;
  // Comes after SetSize, since the buffer takes its size from the clamped Width() and Height().
  target->pixels = PixelBuffer(target->Width(), target->Height(), StorageOf(format), Color::Clear());
  return target;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(std::int32_t width, std::int32_t height,
                                                           std::int32_t depthBuffer, RenderTextureFormat format,
                                                           RenderTextureReadWrite readWrite) {
  auto& pool = State().pool;
  for (const auto& target : pool) {
    // The requested size is clamped as Create clamps it, so asking for width -5 can match a pooled
    // target of width 0.
    if (target->inUse || target->Width() != std::max(width, 0) || target->Height() != std::max(height, 0) ||
        target->depth != depthBuffer || target->format != format || target->readWrite != readWrite)
      continue;
    // A reused target still holds the pixels of its last use; only a newly created one starts
    // transparent. Callers that don't overwrite it all should Clear it.
    target->inUse = true;
    return target;
  }
  auto target = Create(width, height, depthBuffer, format, readWrite);
  target->temporary = true;
  target->inUse = true;
  pool.push_back(target);
  return target;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& target) {
  // Also catches a second release of the same target, and targets made directly with Create.
  if (!target || !target->temporary || !target->inUse) {
    Debug::LogWarning("RenderTexture.ReleaseTemporary: not a temporary render texture in use");
    return;
  }
  // The target stays in the pool, ready for the next matching GetTemporary.
  target->inUse = false;
}

int RenderTexture::TemporariesInUse() {
  const auto& pool = State().pool;
  return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const auto& t) { return t->inUse; }));
}

std::shared_ptr<RenderTexture> RenderTexture::Active() { return State().active; }

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) { State().active = std::move(target); }

void RenderTexture::SetTexel(std::int32_t x, std::int32_t y, Color value) {
  // Writes outside the target are dropped.
  if (pixels.Contains(x, y)) pixels.Set(x, y, value);
}

void RenderTexture::Clear(Color value) {
  for (std::int32_t y = 0; y < Height(); ++y)
    for (std::int32_t x = 0; x < Width(); ++x) pixels.Set(x, y, value);
}

namespace Graphics {

void Blit(const Texture& source, RenderTexture& target) {
  const std::int32_t sw = source.Width();
  const std::int32_t sh = source.Height();
  // An empty source has no texel to read, so the target becomes transparent.
  if (sw <= 0 || sh <= 0) {
    target.Clear(Color::Clear());
    return;
  }
  const std::int32_t tw = target.Width();
  const std::int32_t th = target.Height();
  for (std::int32_t y = 0; y < th; ++y) {
    // The centre of target row y, (y + 0.5) * sh / th, in whole numbers. From 4 rows to 2, rows 0
    // and 1 read 1 and 3; with equal sizes row y reads y. The result stays below sh, and 64 bits
    // keep the products from overflowing.
    const auto sy = static_cast<std::int32_t>((2 * static_cast<std::int64_t>(y) + 1) * sh / (2 * std::int64_t{th}));
    for (std::int32_t x = 0; x < tw; ++x) {
      const auto sx = static_cast<std::int32_t>((2 * static_cast<std::int64_t>(x) + 1) * sw / (2 * std::int64_t{tw}));
      target.SetTexel(x, y, source.RenderedTexel(sx, sy));
    }
  }
}

}  // namespace Graphics

}  // namespace Engine
