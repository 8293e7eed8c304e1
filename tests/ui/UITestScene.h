// Small builders shared by the UI tests: a canvas and images placed in it.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace uitest {

// A canvas with one canvas unit per pixel.
inline eng::GameObject* MakeCanvas(int sortingOrder = 0) {
  eng::GameObject* go = eng::GameObject::Create("Canvas");
  go->AddComponent<eng::RectTransform>();
  go->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
  return go;
}

// An image of size w x h with its centre at (x, y) from the canvas centre.
inline eng::Image* MakeImage(eng::Transform* parent, eng::Vector2 centre, eng::Vector2 size, eng::Color c,
                             const char* name = "Image") {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  auto* rt = go->AddComponent<eng::RectTransform>();
  rt->sizeDelta = size;
  go->transform().SetLocalPosition({centre.x, centre.y, 0});
  auto* img = go->AddComponent<eng::Image>();
  img->color = c;
  return img;
}

}  // namespace uitest
