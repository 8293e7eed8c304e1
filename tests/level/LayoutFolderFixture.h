// Test fixture: the level loader reading layout files from a fresh folder of the test's own.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "level/LevelLoader.h"
#include "platform/core/Template.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace test {

class LayoutFolderTest : public Harness {
 protected:
  explicit LayoutFolderTest(std::string name) : name_(std::move(name)) {}

  void SetUp() override {
    Harness::SetUp();
    temp_ = std::make_unique<TempFolder>(name_);
    folder_ = temp_->path();
    eng::Resources::Clear();
    LevelLoader::ClearBuilders();
    LevelLoader::Install(folder_.string());
  }
  void TearDown() override {
    eng::Resources::Clear();
    temp_.reset();
    Harness::TearDown();
  }
  // Writes the layout file of resource "Level/<name>".
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / (name + ".json"), std::ios::binary) << text;
  }

  std::filesystem::path folder_;

 private:
  std::string name_;
  std::unique_ptr<TempFolder> temp_;
};

}  // namespace test
