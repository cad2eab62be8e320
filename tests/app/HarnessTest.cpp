// The harness's own contract: exact game time, a data folder that survives
// restarts, a clock that keeps its reading, probes, and scene loading.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

#include "app/Harness.h"
#include "app/ScriptRunner.h"
#include "base/SharedState.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Probes.h"
#include "platform/core/Time.h"
#include "platform/settings/SettingsStore.h"

namespace app {
namespace {

/// Counts its frames and offers a "counter" reader and a "bump" command.
class Counter : public eng::Component {
 public:
  // Registers the probes when the component wakes. The lambdas hold a Ref and test it before use,
  // because a probe can be asked after its component is gone; the reader then answers "gone".
  void Awake() override {
    eng::Ref<Counter> self(this);
    auto& probes = eng::Probes::Current();
    probes.SetReader("counter", [self] { return self ? std::to_string(self->updates) : "gone"; });
    // An empty return means success; other text is the error the caller sees. The argument is
    // added to the same count that Update raises.
    probes.SetCommand("bump", [self](const std::vector<std::string>& args) -> std::string {
      if (args.size() != 1) return "bump needs one number";
      if (self) self->updates += std::stoi(args[0]);
      return {};
    });
  }
  void Update() override { ++updates; }
  int updates = 0;
};

// Options for a harness with two tiny scenes in place of the game's own. The callback registers
// them and returns the name of the scene to boot, which firstScene can override.
HarnessOptions CoreOnly() {
  HarnessOptions o;
  o.registerScenes = [](eng::Engine& e) {
    e.RegisterScene("First", [](eng::Scene&) { eng::GameObject::Create("Root")->AddComponent<Counter>(); });
    e.RegisterScene("Second", [](eng::Scene&) {
      auto* root = eng::GameObject::Create("Other");
      eng::GameObject::Create("A", root);
      // B is inactive so that tests can tell an inactive object from a missing one.
      eng::GameObject::Create("B", root)->SetActive(false);
    });
    return std::string("First");
  };
  return o;
}

TEST(Harness, StepsExactGameTime) {
  // Seven frames do not divide a second into whole nanoseconds: seven steps of 142857142 give
  // 999999994, and of 142857143 give 1000000001. Adding up a rounded step would miss the exact
  // second.
  for (int fps : {60, 30, 7}) {
    HarnessOptions o = CoreOnly();
    o.fps = fps;
    Harness h(o);
    h.Wait(1.0);  // starts the game
    EXPECT_EQ(h.engine().timeNanos(), eng::kNanosPerSecond) << fps;
    EXPECT_EQ(h.engine().frameCount(), static_cast<uint64_t>(fps));
    h.Wait(0.5);
    // Half a second is 30 frames at 60 and 15 at 30. At 7 it is 3.5, rounded up to 4, which makes
    // 11 in all.
    EXPECT_EQ(h.engine().frameCount(), static_cast<uint64_t>(fps + (fps + 1) / 2)) << "rounded up, " << fps;
  }
  Harness h(CoreOnly());
  h.Frames(3);
  // A wait of zero runs no frame, unlike the very short wait below.
  h.Wait(0);
  EXPECT_EQ(h.engine().frameCount(), 3u);
  h.Wait(0.001);  // a wait lasts at least a frame
  EXPECT_EQ(h.engine().frameCount(), 4u);
}

/// Some scene-spanning game state.
struct SceneSpanning {
  int visits = 0;
};

TEST(Harness, RestartIsAFreshLaunchOnTheSameDataFolderAndClock) {
  std::string dir;
  {
    Harness h(CoreOnly());
    // The path is kept outside the block so that it can be checked once the harness is destroyed.
    dir = h.dataDir();
    ASSERT_TRUE(h.Start().ok());
    // Ten seconds before the new year: after the wait of 15 the clock reads 00:00:05 on 1 January.
    // The restart must add nothing, and the wait of 2 then gives 00:00:07.
    h.SetClock(eng::DateTime::FromCivil(2024, 12, 31, 23, 59, 50));
    eng::SettingsStore::SetInt("Coins", 42);
    eng::SettingsStore::Save();
    game::SharedPart<SceneSpanning>().visits = 3;
    h.Wait(15);
    ASSERT_TRUE(h.Restart().ok());
    EXPECT_EQ(game::SharedPart<SceneSpanning>().visits, 0) << "the game's state starts afresh, as at a launch";
    EXPECT_EQ(h.engine().frameCount(), 0u);  // a new engine at its first scene
    EXPECT_EQ(h.ActiveScene(), "First");
    EXPECT_EQ(eng::SettingsStore::GetInt("Coins"), 42);
    EXPECT_EQ(eng::Clock::Now().ToString(), "2025-01-01 00:00:05");
    h.Wait(2);
    EXPECT_EQ(eng::Clock::Now().ToString(), "2025-01-01 00:00:07");
    h.Stop();
    EXPECT_FALSE(eng::SettingsStore::IsOpen());
    // Stop has closed the store, and EnsureStore opens it again without starting the game.
    ASSERT_TRUE(h.EnsureStore().ok());  // the store can be written with the game stopped
    EXPECT_EQ(eng::SettingsStore::GetInt("Coins"), 42);
  }
  EXPECT_FALSE(std::filesystem::exists(dir)) << "a temporary data folder goes with its harness";
}

TEST(Harness, ProbesAnswerOrSayNotAvailable) {
  Harness h(CoreOnly());
  std::string value;
  // Nothing has started the game yet and no component here offers "coins", so the probe must
  // answer with an error.
  Outcome missing = h.ReadProbe("coins", &value);
  EXPECT_NE(missing.error.find("not available yet"), std::string::npos) << missing.error;
  EXPECT_NE(h.RunProbeCommand("weather", {"rain"}, true).error.find("not available yet"), std::string::npos);

  // Frames starts the game itself, and each frame runs one Update, so the counter reads 2.
  h.Frames(2);
  ASSERT_TRUE(h.ReadProbe("counter", &value).ok());
  EXPECT_EQ(value, "2");
  EXPECT_EQ(h.RunProbeCommand("bump", {}, false).error, "bump needs one number");
  // The last argument, true, keeps the command so that it is run again after a restart.
  ASSERT_TRUE(h.RunProbeCommand("bump", {"10"}, true).ok());
  ASSERT_TRUE(h.Restart().ok());  // the kept command runs again on the new engine
  ASSERT_TRUE(h.ReadProbe("counter", &value).ok());
  // The new component starts from 0 and no frame has run since the restart, so the value is the
  // kept bump alone: 10, not 12.
  EXPECT_EQ(value, "10");
}

TEST(Harness, LoadsScenesAndFindsObjectsByPath) {
  Harness h(CoreOnly());
  // The failed load still starts the game, which stays in its first scene.
  Outcome bad = h.LoadScene("Nowhere");
  EXPECT_NE(bad.error.find("Nowhere"), std::string::npos);
  EXPECT_EQ(h.ActiveScene(), "First");
  ASSERT_TRUE(h.LoadScene("Second").ok());
  EXPECT_EQ(h.ActiveScene(), "Second");
  EXPECT_EQ(h.Find("Root"), nullptr);
  // "#1" picks a child by its position counted from 0, so it is the second child of Other.
  ASSERT_NE(h.Find("Other/#1"), nullptr);
  EXPECT_EQ(h.Find("Other/#1")->name(), "B");  // inactive objects are found too
}

TEST(Harness, BootFailureIsReported) {
  HarnessOptions o = CoreOnly();
  // This name takes the place of the one registerScenes returns, and no scene is registered under
  // it.
  o.firstScene = "Missing";
  Harness h(o);
  Outcome s = h.Start();
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.error.find("Missing"), std::string::npos);
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(eng::Log::Contains("Boot: no scene named 'Missing'"));
}

// The driver's reading of expectations on the store, the log and objects.
TEST(ScriptRunner, ReportsWhatItFoundInstead) {
  Harness h(CoreOnly());
  ScriptRunner run(h);
  // Parses and runs a single line. An empty result means the command passed; otherwise the text
  // says what was found. A line that does not parse fails the test instead of reaching
  // commands[0].
  auto one = [&](const std::string& line) {
    ParsedScript s = ParseScript(line);
    EXPECT_TRUE(s.ok()) << line;
    return s.ok() ? run.RunOne(s.commands[0]) : std::string("malformed");
  };
  EXPECT_EQ(one("setting N int 7"), "");
  EXPECT_EQ(one("setting S string \"7\""), "");
  EXPECT_EQ(one("expect setting N 7"), "");
  EXPECT_EQ(one("expect setting N \"7\""), "found int 7") << "a quoted value expects a string";
  // An unquoted value is compared by its text whatever the stored type, so 7 fits both the int N
  // and the string S.
  EXPECT_EQ(one("expect setting S 7"), "");
  EXPECT_EQ(one("expect setting S \"8\""), "found string \"7\"");
  EXPECT_EQ(one("expect setting Q 1"), "no setting Q");
  EXPECT_EQ(one("expect no-setting N"), "found int 7");
  EXPECT_EQ(one("setting N delete"), "");
  EXPECT_EQ(one("expect no-setting N"), "");

  EXPECT_EQ(one("load Second"), "");
  EXPECT_EQ(one("expect scene Second"), "");
  EXPECT_EQ(one("expect scene First"), "the scene is \"Second\"");
  EXPECT_EQ(one("expect active Other/A"), "");
  EXPECT_EQ(one("expect active Other/B"), "it is inactive");
  // "missing" means that there is no such object; one that is there but inactive does not count.
  EXPECT_EQ(one("expect missing Other/B"), "it is inactive");
  EXPECT_EQ(one("expect inactive Other/C"), "it is missing");
  // The inactive B is counted along with A.
  EXPECT_EQ(one("expect children Other 2"), "");
  EXPECT_EQ(one("expect children Other 3"), "it has 2 children");
  EXPECT_EQ(one("expect text Other/Z \"x\""), "it is missing");

  eng::Log::Info("a line to look for");
  EXPECT_EQ(one("expect log \"line to look\""), "");
  EXPECT_NE(one("expect log \"never written\"").find("no line has it"), std::string::npos);
}

TEST(ScriptRunner, StopsAtTheFirstFailure) {
  Harness h(CoreOnly());
  ScriptRunner run(h);
  ParsedScript s = ParseScript("frames 2\n# comment\nexpect scene Elsewhere\nframes 100\n");
  ASSERT_TRUE(s.ok());
  ScriptResult r = run.Run(s.commands);
  EXPECT_FALSE(r.passed);
  EXPECT_EQ(r.line, 3);
  EXPECT_EQ(r.commandsRun, 2);
  EXPECT_EQ(r.Report(), "line 3: expect scene Elsewhere: the scene is \"First\"");
  EXPECT_EQ(h.engine().frameCount(), 2u);
}

// Screenshots and textures write regular files only, and make folders only
// inside the screenshot folder: a device, a FIFO or a folder at the target
// is left as it is, a folder elsewhere (also through a symlink or "..") is
// never made.
TEST(Harness, ScreenshotsWriteRegularFilesAndMakeFoldersOnlyInTheirFolder) {
  namespace fs = std::filesystem;
  // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/harness-shots-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path root = pattern, shots = root / "shots", outside = root / "outside";
  fs::create_directories(shots);
  fs::create_directories(outside);
  // Opening a FIFO for writing blocks until a reader comes, so the harness has to look at the
  // target before it opens it.
  ASSERT_EQ(mkfifo((shots / "fifo.png").c_str(), 0644), 0);
  fs::create_directory(shots / "folder.png");
  // A path through this link looks as if it were inside the screenshot folder but leads out of it.
  fs::create_directory_symlink(outside, shots / "escape");
  HarnessOptions o = CoreOnly();
  o.screenshotDir = shots.string();
  {
    Harness h(o);
    ASSERT_TRUE(h.Start().ok());
    EXPECT_TRUE(h.Screenshot("new/deeper/a.png").ok());
    EXPECT_TRUE(fs::is_regular_file(shots / "new" / "deeper" / "a.png"));
    EXPECT_TRUE(h.Screenshot("new/deeper/a.png").ok()) << "a regular file is replaced";
    struct Case {
      std::string file;
      const char* error;
    };
    // The last three reach outside the folder in different ways: by an absolute path, through the
    // symlink and through "..". Each needs a folder "made" that must not appear.
    for (const Case& c : {Case{"fifo.png", "is there and is not a regular file"},
                          Case{"folder.png", "is there and is not a regular file"},
                          Case{(outside / "made" / "a.png").string(), "does not exist (folders are made only inside"},
                          Case{"escape/made/a.png", "does not exist"}, Case{"../made/a.png", "does not exist"}}) {
      Outcome shot = h.Screenshot(c.file);
      EXPECT_NE(shot.error.find(c.error), std::string::npos) << c.file << ": " << shot.error;
      // Textures are held to the same rules about targets, with the same messages.
      EXPECT_NE(h.WriteTexture("any", c.file).error.find(c.error), std::string::npos) << c.file;
    }
  }
  EXPECT_TRUE(fs::is_fifo(shots / "fifo.png"));
  EXPECT_TRUE(fs::is_directory(shots / "folder.png") && fs::is_empty(shots / "folder.png"));
  // Covers both the absolute path and the one through the symlink, since both would have made
  // their folder here.
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_FALSE(fs::exists(root / "made"));
  fs::remove_all(root);
}

/// Throws from a routine a frame after it starts.
class ThrowsLater : public eng::Component {
 public:
  void Start() override { StartCoroutine(Fail()); }
  // The wait for the next frame moves the throw out of Start. The load has then passed, and the
  // fault belongs to the command that runs the following frame.
  eng::Routine Fail() {
    co_await eng::NextFrame;
    throw std::runtime_error("the routine broke");
  }
};

/// Logs an error line in its second frame.
class LogsAnError : public eng::Component {
 public:
  void Update() override {
    // The equality makes this log once, in the second update, however many frames follow.
    if (++frames_ == 2) eng::Log::Error("something went wrong");
  }

 private:
  int frames_ = 0;
};

// A builder or a routine that throws fails the run at the command that ran
// it; an error line fails it at the end unless an expect log took it, and
// is reported at the command that logged it.
TEST(ScriptRunner, FaultsAndUnexpectedErrorLinesFailTheRun) {
  HarnessOptions o = CoreOnly();
  // The old callback is copied before the field is replaced. The new one captures that copy, adds
  // three scenes and calls it; going through the field would make it call itself.
  auto first = o.registerScenes;
  o.registerScenes = [first](eng::Engine& e) {
    e.RegisterScene("BuilderThrows", [](eng::Scene&) {
      // An object is made before the throw, so the failure comes from a scene that is already half
      // built.
      eng::GameObject::Create("Half");
      throw std::runtime_error("no such picture");
    });
    e.RegisterScene("RoutineThrows", [](eng::Scene&) { eng::GameObject::Create("Root")->AddComponent<ThrowsLater>(); });
    e.RegisterScene("LogsError", [](eng::Scene&) { eng::GameObject::Create("Root")->AddComponent<LogsAnError>(); });
    return first(e);
  };
  struct Case {
    const char* script;
    bool passes;
    int line;
    const char* found;
    const char* logged;
  };
  const Case cases[] = {
      {"frames 1\nload BuilderThrows\nframes 10\n", false, 2,
       "the game failed: Scene 'BuilderThrows' failed to build: no such picture", "no such picture"},
      {"load RoutineThrows\nframes 10\nexpect scene First\n", false, 2,
       "the game failed: Routine stopped by an error: the routine broke", "the routine broke"},
      {"load LogsError\nframes 1\nframes 5\nexpect scene LogsError\n", false, 3,
       "an error was logged that no expect log took: \"something went wrong\"", "went wrong"},
      {"load LogsError\nframes 5\nexpect log \"went wrong\"\n", true, 0, "", "went wrong"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Each case gets its own harness, so a failed game does not carry over to the next script.
    Harness h(o);
    ScriptRunner run(h);
    ParsedScript s = ParseScript(c.script);
    ASSERT_TRUE(s.ok());
    ScriptResult r = run.Run(s.commands);
    EXPECT_EQ(r.passed, c.passes);
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.found, c.found);
    if (!c.passes) {
      EXPECT_EQ(r.commandsRun, c.line == 3 ? 4 : c.line) << "a fault stops the run at once";
    }
    EXPECT_TRUE(eng::Log::Contains(c.logged)) << "a fault is logged too";
  }
}

}  // namespace
}  // namespace app
