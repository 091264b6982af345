/*
 * Runs one asynchronous paint per success event: the entry is looked up by name, its image
 * downloaded, the derived class's Paint applied to a new copy, and that copy put on the material.
 * The authored texture is never painted on, so logos of earlier successes do not add up.
 */
#include "flow/services/easter_eggs/EasterEggLogoPainter.h"

#include <fmt/format.h>

#include "flow/services/easter_eggs/EasterEggsManager.h"
#include "flow/services/easter_eggs/LogoPainting.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/textures/Texture2D.h"

namespace Orvalis::Data {

void EasterEggLogoPainter::Start() {
  EasterEggsManager* found = Engine::FindObjectOfType<EasterEggsManager>();
  if (!found) return;
  manager = found;
  onSuccess = found->OnActivateYoutuberSuccess.Add([this](const std::string& name) { PaintLogo(name).Forget(); });
}

void EasterEggLogoPainter::OnDestroy() {
  onSuccess.Reset();
  // Cancelled before the texture is put back, so a paint that resumes later stops at its token
  // test and leaves the material alone.
  lifetime.Cancel();
  if (materialToUpdateTexture) materialToUpdateTexture->SetMainTexture(textureToInsertLogo);
}

// The name is taken by value because the coroutine can outlast the event's reference.
Engine::Task<> EasterEggLogoPainter::PaintLogo(std::string name) {
  EasterEggsManager* found = manager.Get();
  const EasterEggData* entry = found ? found->GetChannelByName(name) : nullptr;
  if (!entry) co_return;
  if (!textureToInsertLogo || !materialToUpdateTexture) {
    Engine::Debug::LogWarning(
        fmt::format("{}: 'textureToInsertLogo' or 'materialToUpdateTexture' is missing; nothing is painted", Name()));
    co_return;
  }
  const Engine::CancellationToken token = lifetime.Token();
  const std::shared_ptr<Engine::Texture2D> image = co_await LogoPainting::DownloadImage(entry->iconURL, token);
  // The component may be gone after the wait; the token is a local copy, so it is tested before
  // any member is used.
  if (!image || token.IsCancellationRequested()) co_return;

  std::shared_ptr<Engine::Texture2D> copy = LogoPainting::MakeReadableCopy(*textureToInsertLogo);
  Paint(*copy, *image);
  readableTexture = std::move(copy);
  materialToUpdateTexture->SetMainTexture(readableTexture);
}

void EasterEggLogoPainter::Reflect(Engine::TypeBuilder<EasterEggLogoPainter>& t) {
  t.Field("textureToInsertLogo", &EasterEggLogoPainter::textureToInsertLogo)
      .Field("materialToUpdateTexture", &EasterEggLogoPainter::materialToUpdateTexture);
}

}  // namespace Orvalis::Data
