/*
 * Supplies the steps of a logo paint in the order they are used: a cancellable download, a copy
 * whose pixels can be read and set, and a clipped write into that copy. Nothing is kept between
 * calls.
 */
#include "flow/services/easter_eggs/LogoPainting.h"

#include "platform/core/Debug.h"
#include "platform/render/textures/RenderTexture.h"
#include "platform/render/textures/Texture2D.h"
#include "platform/web/WebImageRequest.h"

namespace Orvalis::Data::LogoPainting {

Engine::Task<std::shared_ptr<Engine::Texture2D>> DownloadImage(std::string url, Engine::CancellationToken token) {
  const std::shared_ptr<Engine::WebImageRequest> request = Engine::WebImageRequest::Get(std::move(url));
  const bool canceled = co_await request->SendWebRequest(token);
  std::shared_ptr<Engine::Texture2D> image;
  // A cancelled request is neither read nor logged, and image stays null.
  if (!canceled) {
    // The texture is taken before Dispose, and image holds its own share of it.
    if (request->GetResult() == Engine::WebImageRequest::Result::Success) image = request->Texture();
    else Engine::Debug::Log(request->Error());
  }
  request->Dispose();
  co_return image;
}

std::shared_ptr<Engine::Texture2D> MakeReadableCopy(const Engine::Texture& source) {
  const std::int32_t width = source.Width();
  const std::int32_t height = source.Height();
  auto target = Engine::RenderTexture::GetTemporary(width, height, 0, Engine::RenderTextureFormat::Default,
                                                    Engine::RenderTextureReadWrite::Linear);
  Engine::Graphics::Blit(source, *target);
  const std::shared_ptr<Engine::RenderTexture> previous = Engine::RenderTexture::Active();
  // ReadPixels reads from the active target, so the temporary one is active just for the read and
  // is replaced by the previous one before its release.
  Engine::RenderTexture::SetActive(target);
  auto copy = Engine::Texture2D::Create(width, height);
  copy->ReadPixels({0, 0, width, height}, 0, 0);
  copy->Apply();
  Engine::RenderTexture::SetActive(previous);
  Engine::RenderTexture::ReleaseTemporary(target);
  return copy;
}

void WriteImage(Engine::Texture2D& target, const Engine::Texture2D& image, std::int32_t x, std::int32_t y,
                bool multiply) {
  for (std::int32_t i = 0; i < image.Height(); ++i) {
    for (std::int32_t j = 0; j < image.Width(); ++j) {
      const std::int32_t tx = x + j;
      const std::int32_t ty = y + i;
      // Clips pixel by pixel: at x = 200 on a target 256 wide, an image 128 wide fills columns 200
      // to 255 and its other 72 columns are skipped.
      if (tx < 0 || ty < 0 || tx >= target.Width() || ty >= target.Height()) continue;
      Engine::Color color = image.GetPixel(j, i);
      if (multiply) {
        // A channel of 1 in the image keeps the value below, 0 clears it, and 0.5 over 0.8 gives
        // 0.4; alpha is multiplied too.
        const Engine::Color under = target.GetPixel(tx, ty);
        color = {color.r * under.r, color.g * under.g, color.b * under.b, color.a * under.a};
      }
      target.SetPixel(tx, ty, color);
    }
  }
  // Runs once after all the writes, even when every pixel was clipped.
  target.Apply();
}

}  // namespace Orvalis::Data::LogoPainting
