// Pictures of the stick figure for looking at: running, walking with bricks in hand,
// falling, the five dances, the death animation and the ragdoll, rendered offscreen from
// the game camera's side of the figure (behind and above) and from the front.
//
//   stickman_shots --out build/shots     one PNG per pose, and a contact sheet of them all
#include <CLI/CLI.hpp>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/StickmanAnimations.h"
#include "content/StickmanRig.h"
#include "level/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/CameraShaker.h"
#include "platform/device/ScreenCapture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/GLContext.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"

using namespace eng;

namespace {

constexpr int kW = 360, kH = 640;

Color Hsv(float h, float s, float v) { return Color::FromHSVDegrees(h, s, v); }

GameObject* Shape(const char* name, MeshPtr mesh, MaterialPtr m, Vector3 pos, Vector3 scale, Vector3 euler = {}) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(pos);
  go->transform().SetEulerAngles(euler);
  go->transform().SetLocalScale(scale);
  go->AddComponent<MeshFilter>()->mesh = std::move(mesh);
  go->AddComponent<MeshRenderer>(std::move(m));
  return go;
}

// The track the figure runs on: violet tiles over a darker rim, solid for the ragdoll.
void Stage() {
  RenderSettings::Reset();
  RenderSettings::ambientLight = Color{0.58f, 0.6f, 0.72f};
  RenderSettings::fog = true;
  RenderSettings::fogColor = Hsv(195, 37.5f, 100);
  RenderSettings::fogStartDistance = 22.0f;
  RenderSettings::fogEndDistance = 110.0f;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({55, -35, 0});
  auto* light = sun->AddComponent<Light>();
  light->color = Color{1.0f, 0.96f, 0.88f};
  light->intensity = 0.62f;
  light->shadowStrength = 0.55f;
  auto track = MakeMaterial("Toon", Hsv(265, 55, 95));
  auto rim = MakeMaterial("Toon", Hsv(265, 70, 65));
  GameObject* ground = Shape("Track", Primitives::Cube(), track, {0, -0.25f, 10}, {3.2f, 0.5f, 40});
  ground->AddComponent<BoxCollider>();
  ground->tag = "ground";
  Shape("Rim", Primitives::Cube(), rim, {0, -0.7f, 10}, {3.5f, 0.5f, 40});
  auto brick = MakeMaterial("Toon", Hsv(28, 85, 100));
  for (int i = 0; i < 4; ++i) Shape("Brick", Primitives::Cube(), brick, {0.8f - 0.5f * float(i % 2), 0.1f, 5.0f + 2.0f * float(i)}, {0.5f, 0.18f, 0.25f});
}

Camera* Look(Vector3 from, Vector3 at) {
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform().SetPosition(from);
  go->transform().LookAt(at);
  auto* cam = go->AddComponent<Camera>();
  cam->fieldOfView = 55.0f;
  cam->farClipPlane = 400.0f;
  cam->backgroundColor = Hsv(200, 45, 100);
  go->AddComponent<CameraShaker>();
  return cam;
}

// The game camera's place: behind the runner and above it, looking ahead.
Camera* GameCamera(Vector3 figure) { return Look(figure + Vector3{0.8f, 4.2f, -5.0f}, figure + Vector3{0, 0.8f, 4.0f}); }
Camera* FrontCamera(Vector3 figure) { return Look(figure + Vector3{1.2f, 1.5f, 3.6f}, figure + Vector3{0, 0.8f, 0}); }
Camera* SideCamera(Vector3 figure) { return Look(figure + Vector3{4.0f, 1.2f, 0.3f}, figure + Vector3{0, 0.8f, 0}); }

// A runner's own body, as the game scene builds one: a capsule and a body the ragdoll
// switches opposite to its limbs.
GameObject* Runner(Vector3 at) {
  GameObject* runner = GameObject::Create("Player");
  runner->transform().SetPosition(at);
  auto* capsule = runner->AddComponent<CapsuleCollider>();
  capsule->center = {0, 0.75f, 0};
  capsule->radius = 0.3f;
  capsule->height = 1.5f;
  auto* rb = runner->AddComponent<Rigidbody>();
  rb->constraints = RigidbodyConstraints::FreezeRotation;
  return runner;
}

struct Picture {
  std::string name;
  std::vector<std::uint8_t> rgba;
};

class Shots {
 public:
  explicit Shots(std::string dir) : dir_(std::move(dir)) {}

  // Builds a scene, lets it run, and keeps the last frame.
  void Take(const std::string& name, const std::function<void(World&)>& scene) {
    World world;
    {
      BuildScope scope;
      Stage();
      scene(world);
    }
    for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
    int w = 0, h = 0;
    Picture p{name, ScreenCapture::ReadPixels(w, h)};
    ScreenCapture::WritePNG(dir_ + "/" + name + ".png", w, h, p.rgba);
    pictures_.push_back(std::move(p));
    std::printf("%s/%s.png\n", dir_.c_str(), name.c_str());
  }

  // All pictures side by side, four to a row, at half size.
  void Sheet() {
    const int cols = 4, w = kW / 2, h = kH / 2;
    const int rows = (int(pictures_.size()) + cols - 1) / cols;
    std::vector<std::uint8_t> sheet(std::size_t(cols * w * rows * h * 4), 255);
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
      const int ox = int(i) % cols * w, oy = int(i) / cols * h;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          for (int c = 0; c < 4; ++c)
            sheet[std::size_t(((oy + y) * cols * w + ox + x) * 4 + c)] =
                pictures_[i].rgba[std::size_t(((2 * y) * kW + 2 * x) * 4 + c)];
    }
    ScreenCapture::WritePNG(dir_ + "/sheet.png", cols * w, rows * h, sheet);
    std::printf("%s/sheet.png\n", dir_.c_str());
  }

  int frames = 30;

 private:
  std::string dir_;
  std::vector<Picture> pictures_;
};

// Keeps the camera at its offset from a moving target (a ragdoll sliding away).
class Follow : public Behaviour {
 public:
  Transform* target = nullptr;
  Vector3 offset;
  void Start() override { offset = transform()->position() - target->position(); }
  void LateUpdate() override { transform()->SetPosition(target->position() + offset); }
};

StickmanScript* Figure(Vector3 at, float turn = 0.0f, content::StickmanLook look = {}) {
  GameObject* root = Instantiate(content::StickmanTemplate(look), at, Quaternion::Euler(0, turn, 0));
  return root->GetComponent<StickmanScript>();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Renders the stick figure's poses offscreen."};
  std::string out = "build/shots";
  cli.add_option("--out", out, "Folder for the PNG files (it must exist)");
  CLI11_PARSE(cli, argc, argv);

  std::string error;
  auto context = GLContext::Create(true, kW, kH, "stickman", &error);
  if (!context) {
    std::fprintf(stderr, "no offscreen OpenGL ES context: %s\n", error.c_str());
    return 1;
  }
  context->MakeCurrent();
  Shots shots(out);
  const Vector3 here{0, 0, 2};

  shots.frames = 25;
  shots.Take("run_game_camera", [&](World&) {
    GameCamera(here);
    Figure(here)->PlayRun();
  });
  // As far back as a wide game camera sits: the figure must still read at a glance.
  shots.Take("run_far", [&](World&) {
    Look(here + Vector3{1.5f, 7.5f, -9.0f}, here + Vector3{0, 0.5f, 6.0f});
    Figure(here)->PlayRun();
  });
  shots.Take("run_side", [&](World&) {
    SideCamera(here);
    Figure(here)->PlayRun();
  });
  shots.Take("run_front", [&](World&) {
    FrontCamera(here);
    Figure(here)->PlayRun();
  });
  shots.Take("idle_front", [&](World&) {
    FrontCamera(here);
    Figure(here);
  });
  shots.Take("walk_carrying", [&](World&) {
    Settings::holdInHand = true;
    SideCamera(here);
    Figure(here)->PlayRun();
  });
  Settings::holdInHand = false;
  shots.frames = 20;
  shots.Take("fall_game_camera", [&](World&) {
    const Vector3 air = here + Vector3{0, 2.0f, 0};
    GameCamera(here);
    auto* s = Figure(air);
    s->PlayRun();
    s->PlayFall();
  });
  shots.Take("fall_front", [&](World&) {
    FrontCamera(here);
    auto* s = Figure(here + Vector3{0, 0.6f, 0});
    s->PlayRun();
    s->PlayFall();
  });
  // At the end zone the figure turns round to face the camera and dances.
  shots.frames = 50;
  shots.Take("dance_game_camera", [&](World&) {
    GameCamera(here + Vector3{0, 0, -1.5f});
    auto* s = Figure(here, 180.0f);
    s->animator->Play("Dance");
    s->animator->SetInteger("dance", 0);
  });
  for (int d = 0; d < 5; ++d) {
    shots.frames = 40 + 7 * d;
    shots.Take("dance_" + std::to_string(d + 1), [&, d](World&) {
      FrontCamera(here);
      auto* s = Figure(here);
      s->animator->Play("Dance");
      s->animator->SetInteger("dance", d);
    });
  }
  shots.frames = 80;
  shots.Take("death_animation", [&](World&) {
    SideCamera(here);
    content::StickmanLook look;
    look.deathType = StickmanScript::DeathType::Animation;
    Figure(here, 0.0f, look)->Die(true);
  });
  // Dropped where it stands: the knees and elbows must fold the way a body's do.
  shots.frames = 90;
  shots.Take("ragdoll_collapse", [&](World&) {
    SideCamera(here);
    GameObject* runner = Runner(here);
    StickmanScript* s = content::AttachStickman(*runner);
    struct Drop : Behaviour {
      StickmanScript* s = nullptr;
      int frames = 0;
      void Update() override {
        if (++frames == 3) s->Die(true);
      }
    };
    runner->AddComponent<Drop>()->s = s;
  });
  for (int view = 0; view < 2; ++view) {
    shots.frames = 100;
    shots.Take(view ? "ragdoll_side" : "ragdoll_game_camera", [&, view](World&) {
      Camera* cam = view ? SideCamera(here) : GameCamera(here + Vector3{0, 0, -1.0f});
      GameObject* runner = Runner(here);
      StickmanScript* s = content::AttachStickman(*runner);
      cam->gameObject()->AddComponent<Follow>()->target = s->transform()->GetChild(0)->GetChild(0);
      s->PlayRun();
      // Dies on its first frame, after its set-up: thrown back as by an obstacle.
      struct Killer : Behaviour {
        StickmanScript* s = nullptr;
        int frames = 0;
        void Update() override {
          if (++frames != 12) return;
          s->Die(true);
          s->AddRagdollVelocity(s->transform()->forward(), -10.0f);
        }
      };
      runner->AddComponent<Killer>()->s = s;
    });
  }
  shots.Sheet();
  return 0;
}
