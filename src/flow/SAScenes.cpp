// The facade's scene loading. Until scenes fade, the screen counts as covered at once: the
// action (or the load) happens now, and the load itself replaces the scene at the end of
// this frame, so the frame that asked finishes with the old scene whole.
#include "flow/SA.h"
#include "platform/core/SceneManager.h"

void SA::LoadScene(int scene, std::function<void()> action) {
  const int index = scene == -1 ? eng::SceneManager::activeSceneBuildIndex() : scene;
  if (action) {
    action();
    return;
  }
  eng::SceneManager::LoadScene(index);
}
