// Quorvel: parses the command line, registers the scenes and runs the app.
#include <CLI/CLI.hpp>

#include "content/DemoScene.h"
#include "flow/Initialize.h"
#include "platform/app/App.h"
#include "platform/app/SdlVideo.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

int main(int argc, char** argv) {
  CLI::App cli{"Quorvel: hold to build a staircase, release to drop it."};
  eng::AppOptions options;
  options.AddTo(cli);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }

  // Until the game's scenes exist, the first scene holds the boot component, which reads the
  // save file once per process and writes it back, beside the demo of what the engine draws.
  eng::SceneManager::Register(0, "Boot", [] {
    eng::GameObject::Create("Initialize")->AddComponent<Initialize>();
    content::BuildDemoScene();
  });

  eng::InstallSdlVideo();
  eng::App app(options);
  return app.Run(0);
}
