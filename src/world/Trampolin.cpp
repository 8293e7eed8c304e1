// The surface scrolls one texture width a second, through the renderer's own material.
#include "world/Trampolin.h"

#include "level/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

void Trampolin::Start() {
  if (trampolin) trampolin->SetActive(Settings::trampolinDesign);
  if (jumpo) jumpo->SetActive(!Settings::trampolinDesign);
}

void Trampolin::Update() {
  v2Up += eng::Vector2{eng::Time::deltaTime, 0};
  if (mrUp) mrUp->material()->mainTextureOffset = v2Up;
}
