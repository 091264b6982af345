#pragma once
// A loaded scene: its name, build index and root objects. Scenes are owned by the runtime; the
// object that survives scene loads lives in a scene of its own ("DontDestroyOnLoad").
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  Scene(std::string name, int buildIndex, int handle, std::string path = {})
      : name(std::move(name)), path(std::move(path)), buildIndex(buildIndex), handle(handle) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name; }
  const std::string& Path() const { return path; }
  int BuildIndex() const { return buildIndex; }
  int Handle() const { return handle; }
  bool IsLoaded() const { return loaded; }
  bool IsDontDestroyOnLoad() const { return dontDestroyOnLoad; }

  std::vector<GameObject*> GetRootGameObjects() const;
  size_t RootCount() const { return roots.size() - detachedRoots; }

 private:
  friend class Runtime;
  friend class GameObject;
  friend class Transform;

  std::string name;
  std::string path;
  int buildIndex = -1;
  int handle = 0;
  bool loaded = false;
  bool dontDestroyOnLoad = false;
  std::vector<std::shared_ptr<GameObject>> roots;
  size_t detachedRoots = 0;  // destroyed in the current destroy pass, removed when it ends
};

}  // namespace Engine
