#pragma once
// The painting steps the two texture components share: a fresh readable copy of a scene texture
// and writing an image into it. Writes that fall outside the texture are left out.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Engine {
class Texture;
class Texture2D;
}  // namespace Engine

namespace Orvalis::Data::LogoPainting {

// Downloads the image at `url`, stepped once per frame. Answers it, or null after writing the
// request's error text to the developer log, or null at once when the token is cancelled. The
// request is released in every case.
Engine::Task<std::shared_ptr<Engine::Texture2D>> DownloadImage(std::string url, Engine::CancellationToken token);

// Renders `source` into a temporary target of its size (no depth, default format, linear) and
// reads that back into a new texture; the active target is restored and the temporary released.
std::shared_ptr<Engine::Texture2D> MakeReadableCopy(const Engine::Texture& source);

// Sets the pixel (x + j, y + i) of `target` from the image's pixel (j, i) for every pixel of the
// image, multiplied channel by channel with the one already there or replacing it, then applies.
void WriteImage(Engine::Texture2D& target, const Engine::Texture2D& image, std::int32_t x, std::int32_t y,
                bool multiply);

}  // namespace Orvalis::Data::LogoPainting
