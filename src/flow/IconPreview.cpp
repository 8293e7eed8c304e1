// The icon preview's grid.
#include "flow/IconPreview.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// Fills a grid row by row, each picture taking 80% of its cell with a 10% margin at the left and
// top.
void IconPreview::Awake() {
  // Keeps the division below valid when columns is zero or negative.
  const int cols = std::max(1, columns);
  for (std::size_t i = 0; i < icons.size(); ++i) {
    icon = eng::GameObject::Create("icon" + std::to_string(i), transform());
    auto* rt = icon->AddComponent<eng::RectTransform>();
    // With 5 columns, icon 7 gets column 2, row 1, so position (231, -121) for 110-unit cells.
    const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->sizeDelta = cellSize * 0.8f;
    rt->SetAnchoredPosition({cellSize.x * (static_cast<float>(col) + 0.1f), -cellSize.y * (static_cast<float>(row) + 0.1f)});
    auto* image = icon->AddComponent<eng::Image>();
    image->sprite = icons[i];
    image->preserveAspect = true;
    image->raycastTarget = false;
  }
}
