// The developer shortcuts.
#include "flow/DeveloperOnly.h"

#include "flow/Config.h"
#include "flow/OnClick.h"
#include "flow/SA.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/csg/Csg.h"
#include "platform/input/Input.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

using eng::Input;
using eng::KeyCode;

// Polls the keyboard once per frame and turns single key presses into calls on SA, a toggle of the
// icon preview or a test cut. The first instance to wake claims scr; a later one disables itself,
// so one press is not handled twice. The UI hider is the exception: it follows a Config flag
// instead of a key. The cut builds two temporary shapes, subtracts their meshes and leaves only
// the result in the scene.
void DeveloperOnly::Awake() {
  if (scr && scr != this) {
    SetEnabled(false);
    return;
  }
  scr = this;
}

// A disabled duplicate must not clear the active instance's pointer when it goes.
void DeveloperOnly::OnDestroy() {
  if (scr == this) scr = nullptr;
}

void DeveloperOnly::Update() {
  GamePhaseChanger();
  CheckUI();
  Cut();
  if (Input::GetKeyDown(KeyCode::I) && iconPreview) iconPreview->SetActive(!iconPreview->activeSelf());
}

void DeveloperOnly::GamePhaseChanger() {
  if (Input::GetKeyDown(KeyCode::F)) OnClick::StartRun();
  if (Input::GetKeyDown(KeyCode::G) && SA::IsGame()) SA::End(true, 0.0f);
  if (Input::GetKeyDown(KeyCode::H) && SA::IsGame()) SA::End(false, 0.0f);
  if (Input::GetKeyDown(KeyCode::J)) SA::LoadScene(-1);
  if (Input::GetKeyDown(KeyCode::X)) {
    SA::ActivateNextStage();
    eng::Log::Info("X");
  }
  if (Input::GetKeyDown(KeyCode::Y)) {
    SA::Stages(3);
    eng::Log::Info("Y");
  }
}

// Repeated every frame, so graphics created or re-enabled later are caught too. Setting uiActive
// back to true stops the hiding but switches nothing on again.
void DeveloperOnly::CheckUI() {
  if (Config::Developer::uiActive) return;
  eng::World& world = eng::World::Current();
  auto hide = [](eng::Graphic* g) {
    if (!g->gameObject()->CompareTag("letenabled")) g->SetEnabled(false);
  };
  for (eng::Image* i : world.FindObjectsOfType<eng::Image>(true)) hide(i);
  for (eng::Text* t : world.FindObjectsOfType<eng::Text>(true)) hide(t);
}

void DeveloperOnly::Cut() {
  if (Input::GetKeyDown(KeyCode::T)) MakeCut();
}

eng::GameObject* DeveloperOnly::MakeCut() {
  const eng::Vector3 at = transform()->position();
  auto shape = [&](const char* name, eng::MeshPtr mesh, eng::MaterialPtr material, float size) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->transform().SetPosition(at);
    go->transform().SetLocalScale({size, size, size});
    go->AddComponent<eng::MeshFilter>()->mesh = std::move(mesh);
    go->AddComponent<eng::MeshRenderer>(std::move(material));
    return go;
  };
  eng::GameObject* cube = shape("Cube", eng::Primitives::Cube(), cubeMaterial, 1.0f);
  eng::GameObject* cylinder = shape("Cylinder", eng::Primitives::Cylinder(), cylinderMaterial, 0.5f);

  // Each operand is taken through its object's world matrix, so both shapes must be placed and
  // scaled before this call. The closing 0 and 1 match the order of sharedMaterials below: cube
  // first, cylinder second.
  const eng::csg::Result r =
      eng::csg::Subtract({eng::Primitives::Cube().get(), cube->transform().localToWorldMatrix(), 0},
                         {eng::Primitives::Cylinder().get(), cylinder->transform().localToWorldMatrix(), 1});
  eng::GameObject* result = nullptr;
  if (r.ok) {
    // The cut's mesh is in world space: its object stays at the origin.
    result = eng::GameObject::Create("Cut");
    // With this object at x = 2 the vertices already lie around 2; placing the result there as
    // well would show it at 4.
    result->AddComponent<eng::MeshFilter>()->mesh = r.mesh;
    result->AddComponent<eng::MeshRenderer>()->sharedMaterials = {cubeMaterial, cylinderMaterial};
  } else {
    eng::Log::Error("DeveloperOnly: the cut failed: " + r.error);
  }
  // Reached on success and failure alike, so a failed cut leaves no shapes behind.
  eng::Destroy(cube);
  eng::Destroy(cylinder);
  return result;
}
