// A fresh engine with one empty scene, stepped at 60 frames per second.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace eng::testing {

class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearCaptured();
    engine = std::make_unique<Engine>();
    engine->RegisterScene("Empty", [](Scene&) {});
    engine->Boot("Empty");
  }
  void TearDown() override { engine.reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(1.0 / 60.0);
  }
  std::vector<std::string> journal;  // outlives the engine, which writes to it at teardown
  std::unique_ptr<Engine> engine;
};

/// Writes every lifecycle call into a shared journal.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>* journal = nullptr, std::string tag = "")
      : journal_(journal), tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  int updates = 0;

 private:
  void Note(const char* what) {
    if (journal_) journal_->push_back(tag_.empty() ? what : tag_ + ":" + what);
  }
  std::vector<std::string>* journal_;
  std::string tag_;
};

}  // namespace eng::testing
