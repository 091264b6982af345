#pragma once
// A binding of the game's installers from an object template set in the level data: the contract
// is answered by the component implementing it on a fresh injected copy of the template. A
// template missing from the level data is reported (an error for an eager binding, a warning for
// one made on first use), naming the installer and its field, and the contract is left unbound;
// only the components that need it then fail to be injected.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/di/DiContainer.h"
#include "platform/di/InjectionError.h"

namespace Orvalis::Game {

enum class Creation { OnFirstUse, Eager };
enum class Replace { No, Yes };

template <class C>
void BindFromTemplate(Engine::DiContainer& container, std::string_view installer, std::string_view field,
                      const std::shared_ptr<Engine::ObjectTemplate>& prefab, Creation creation,
                      Replace replace = Replace::No) {
  if (!prefab) {
    // An eager instance is wanted now; a missing on-first-use one only matters to whoever asks.
    const std::string text = fmt::format("{}: '{}' has no object template; {} is not bound", installer, field,
                                         Engine::ReadableTypeName(typeid(C)));
    if (creation == Creation::Eager)
      Engine::Debug::LogError(text);
    else
      Engine::Debug::LogWarning(text);
    return;
  }
  auto builder = replace == Replace::Yes ? container.Rebind<C>() : container.Bind<C>();
  builder.FromComponentInNewPrefab(prefab).AsSingle();
  if (creation == Creation::Eager) builder.NonLazy();
}

}  // namespace Orvalis::Game
