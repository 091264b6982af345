#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

namespace Engine {

void* SharedLibrary::Open(std::initializer_list<const char*> names, std::string& error) {
  std::string tried;
  for (const char* name : names) {
    // RTLD_NODELETE: nothing may unload a library whose threads or exit handlers can still run.
    if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) return handle;
    const char* reason = dlerror();
    if (!tried.empty()) tried += "; ";
    tried += reason ? reason : name;
  }
  error = "cannot load " + tried;
  return nullptr;
}

void* SharedLibrary::Find(void* library, const char* name, std::string& error) {
  dlerror();
  void* symbol = library ? dlsym(library, name) : nullptr;
  if (!symbol) error = std::string("the library has no ") + name;
  return symbol;
}

}  // namespace Engine
