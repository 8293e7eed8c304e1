// The facade's scene loading: every change covers the screen with the scene's fade first.
#include "flow/Fade.h"
#include "flow/SA.h"
#include "platform/core/SceneManager.h"

void SA::LoadScene(int scene, std::function<void()> action) {
  const int index = scene == -1 ? eng::SceneManager::activeSceneBuildIndex() : scene;
  const bool replaces = static_cast<bool>(action);
  std::function<void()> change = replaces ? std::move(action) : [index] { eng::SceneManager::LoadScene(index); };
  Fade* fade = Fade::scr;
  if (!fade) {
    // A scene without a fade (a test's or a tool's) changes at once; the load itself
    // replaces the scene at the end of this frame.
    change();
    return;
  }
  // One change at a time: a second press while the screen closes would load twice.
  if (fade->covering()) return;
  // An action replaces what was asked of the fade before; a plain load joins it.
  if (replaces) fade->fadeEvent.RemoveAllListeners();
  fade->fadeEvent.AddListener(std::move(change));
  fade->StartFade(false);
}
