// The whole game killed with SIGKILL at random moments of a loop of coin
// unlocks in the makeup salon and daily gifts in the home scene. After each
// kill the stored game must be the one after the last action the game
// finished, or the one after the action it was in: coins never go back, no
// unlock without its spend, no spend without its unlock, no gift claimed
// without its pay. MAKEOVER_KILL_ROUNDS sets the number of kills (12 unless
// told).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "app/Harness.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/ChildProcess.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using State = std::map<std::string, std::string>;  // coins, the claim, each list's unlocks

constexpr const char* kClaimKey = "DailyRewardClaimed";
constexpr const char* kItems = "Canvas/MakeUpSalon/ScrollHolder/SelectionScrollView/Viewport/Content";

/// The stored values a coin unlock or a gift changes.
State ReadState() {
  State s;
  for (const auto& e : eng::SettingsStore::All()) {
    if (e.key == "CurrentCoins") s[e.key] = std::to_string(e.intValue);
    if (e.key == kClaimKey || e.key.ends_with("Unlocked")) s[e.key] = e.stringValue;
  }
  return s;
}

std::string Line(const State& s) {
  std::string out;
  for (const auto& [k, v] : s) out += k + "=" + v + ";";
  return out;
}

State ParseLine(const std::string& line) {
  State s;
  std::istringstream in(line);
  for (std::string part; std::getline(in, part, ';');)
    if (auto eq = part.find('='); eq != std::string::npos) s[part.substr(0, eq)] = part.substr(eq + 1);
  return s;
}

std::set<int> Indices(const std::string& text) {
  std::set<int> out;
  std::istringstream in(text);
  for (std::string n; std::getline(in, n, ',');)
    if (!n.empty()) out.insert(std::stoi(n));
  return out;
}

int Coins(const State& s) { return s.count("CurrentCoins") ? std::stoi(s.at("CurrentCoins")) : 0; }

/// What the game was doing: "gift", or "unlock KEY INDEX PRICE".
struct Intent {
  std::string what;
  std::string key;
  int index = 0;
  int price = 0;
};

Intent ParseIntent(const std::string& line) {
  Intent i;
  std::istringstream in(line);
  in >> i.what >> i.key >> i.index >> i.price;
  return i;
}

/// Empty when `after` is `before` or `before` with the one action `intent`
/// done whole; else what is wrong.
std::string CheckStep(const State& before, const Intent& intent, const State& after) {
  if (after == before) return {};
  State rest = after;
  State restBefore = before;
  const int gained = Coins(after) - Coins(before);
  if (intent.what == "gift") {
    rest.erase(kClaimKey);
    rest.erase("CurrentCoins");
    restBefore.erase(kClaimKey);
    restBefore.erase("CurrentCoins");
    bool first = !before.count(kClaimKey) || before.at(kClaimKey).empty();
    bool claimed =
        after.count(kClaimKey) && after.at(kClaimKey) != (before.count(kClaimKey) ? before.at(kClaimKey) : "");
    bool paid = first ? gained == 200 : (gained == 50 || gained == 100 || gained == 150);
    if (rest != restBefore) return "a gift changed more than the claim and the coins";
    if (!claimed) return "coins changed by " + std::to_string(gained) + " without a claim";
    if (!paid) return "a gift claimed with " + std::to_string(gained) + " coins paid";
    return {};
  }
  if (intent.what == "unlock") {
    rest.erase(intent.key);
    rest.erase("CurrentCoins");
    restBefore.erase(intent.key);
    restBefore.erase("CurrentCoins");
    if (rest != restBefore) return "an unlock changed more than its list and the coins";
    std::set<int> now = Indices(after.count(intent.key) ? after.at(intent.key) : "");
    if (!now.count(intent.index)) return "coins changed by " + std::to_string(gained) + " without the unlock";
    if (before.count(intent.key)) {
      std::set<int> was = Indices(before.at(intent.key));
      was.insert(intent.index);
      if (was != now) return "the unlock changed other items of " + intent.key;
    }
    if (gained != -intent.price)
      return "the unlock of " + intent.key + " #" + std::to_string(intent.index) + " cost " + std::to_string(-gained) +
             " instead of " + std::to_string(intent.price);
    return {};
  }
  return "the store changed outside any action";
}

void Press(Harness& h, const std::string& path) {
  if (auto* g = h.Find(path))
    if (auto* b = g->GetComponent<eng::Button>()) b->Press();
}

bool Active(Harness& h, const std::string& path) {
  auto* g = h.Find(path);
  return g && g->activeInHierarchy();
}

/// The child: plays gifts and unlocks until it is killed, reporting on `fd`
/// each action before it starts ("do ...") and the stored state after it
/// ("state ...").
[[noreturn]] void PlayForever(const std::string& dataDir, int fd) {
  auto say = [fd](const std::string& line) {
    std::string text = line + "\n";
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
  };
  HarnessOptions o;
  o.dataDir = dataDir;
  Harness h(o);
  if (!h.EnsureStore()) _exit(2);
  eng::SettingsStore::SetString("PlayerName", "Mia");  // no name pop-up
  eng::SettingsStore::SetInt("alreadyRated", 1);       // no rate pop-up
  eng::SettingsStore::Save();
  auto claim = eng::DateTime::Parse(eng::SettingsStore::GetString(kClaimKey));
  h.SetClock(claim ? claim->AddSeconds(25 * 3600) : eng::DateTime::FromCivil(2025, 6, 2, 10, 0, 0));
  if (!h.Start()) _exit(2);
  h.Wait(2.5);
  for (int round = 0;; ++round) {
    // A gift.
    say("do gift");
    h.AdvanceClock(25 * 3600);
    h.LoadScene("HomeScene");
    h.Wait(1.0);
    if (Active(h, "Canvas/PopUps/PopUpGift"))
      Press(h, "Canvas/PopUps/PopUpGift/AnimationHolder/Body/GiftsHolder/Gift1");
    h.Wait(0.5);
    say("state " + Line(ReadState()));
    // A coin unlock: the first coin-locked item of the next category.
    h.LoadScene("MakeUpSalon");
    h.Wait(0.5);
    for (int c = 0; c < 14; ++c) {
      int category = (round + c) % 14 + 1;
      Press(h,
            "Canvas/MakeUpSalon/ScrollHolder/CategoryScrollView/Viewport/Content/Category_" + std::to_string(category));
      h.Wait(0.6);
      auto* content = h.Find(kItems);
      int found = -1;
      for (int k = 0; content && k < content->childCount(); ++k)
        if (Active(h, std::string(kItems) + "/#" + std::to_string(k) + "/LockedCoins")) {
          found = k;
          break;
        }
      if (found < 0) continue;
      std::string item = std::string(kItems) + "/#" + std::to_string(found);
      std::string price = h.ReadText(item + "/LockedCoins/Text").value_or("0");
      say("do unlock MakeUp_" + std::to_string(category) + "Unlocked " + std::to_string(found) + " " + price);
      Press(h, item);
      h.Wait(0.2);
      Press(h, "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonYes");
      h.Wait(0.3);
      Press(h, "Canvas/PopUps/PopUpDialogNoCoins/AnimationHolder/Body/ButtonNo");
      h.Wait(0.3);
      say("state " + Line(ReadState()));
      break;
    }
  }
}

TEST(KillNine, RandomKillsInALoopOfUnlocksAndGiftsKeepEveryActionWhole) {
  const char* env = std::getenv("MAKEOVER_KILL_ROUNDS");
  const int rounds = env ? std::max(1, std::atoi(env)) : 12;
  char pattern[] = "/tmp/makeover-kill-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  eng::Log::SetEcho(false);
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delayMs(30, 600);

  // A game past its first start: the starting coins are stored.
  ASSERT_TRUE(eng::SettingsStore::Open(dir + "/settings.sqlite3"));
  eng::SettingsStore::SetInt("CurrentCoins", 300);
  eng::SettingsStore::Close();
  State last = {{"CurrentCoins", "300"}};  // the stored state before the next child starts
  int whole = 0, oneAhead = 0, actionsDone = 0, midAction = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    testsupport::ChildProcess child;
    ASSERT_NO_FATAL_FAILURE(testsupport::ForkWithPipe([&dir](int reportTo) { PlayForever(dir, reportTo); }, &child));
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    kill(child.pid, SIGKILL);
    const int status = testsupport::Reap(child);
    ASSERT_TRUE(testsupport::KilledByNine(status)) << "the game ended by itself, status " << status;
    std::string reports;
    char buf[4096];
    for (ssize_t n; (n = read(child.reports, buf, sizeof buf)) > 0;) reports.append(buf, static_cast<size_t>(n));
    close(child.reports);

    // The last state the game reported, and what it was doing after it.
    State reported = last;
    Intent doing;
    std::istringstream lines(reports);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("state ", 0) == 0) {
        reported = ParseLine(line.substr(6));
        doing = {};
        ++actionsDone;
      } else if (line.rfind("do ", 0) == 0) {
        doing = ParseIntent(line.substr(3));
      }
    }
    ASSERT_TRUE(eng::SettingsStore::Open(dir + "/settings.sqlite3"));
    State stored = ReadState();
    eng::SettingsStore::Close();
    std::string wrong = CheckStep(reported, doing, stored);
    EXPECT_EQ(wrong, "") << "reported " << Line(reported) << "\ndoing " << doing.what << " " << doing.key << " "
                         << doing.index << "\nstored " << Line(stored);
    if (!wrong.empty()) break;
    (stored == reported ? whole : oneAhead)++;
    midAction += !doing.what.empty();
    last = stored;
  }
  std::printf(
      "%d kills (%d in the middle of an action): %d actions reported done; %d kills left the last reported "
      "state, %d the action in flight done whole; final %s\n",
      rounds, midAction, actionsDone, whole, oneAhead, Line(last).c_str());
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace app
