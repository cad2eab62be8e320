/*
 * Simulates a leaderboard: rivals with drawn points around the player's own entry, held in shared
 * state and written to the settings store as one text. Awake loads or seeds the list, then sets
 * the player's name, and only then hands out points for the days away, because the point
 * operations use that name to tell her entry from the rivals'. LoadFromPrefs runs before the name
 * is set, so it reads it from the store itself. Point changes leave the list order alone.
 */
#include "ranking/GlobalRanking.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Saturating.h"
#include "base/StoredKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Probes.h"
#include "platform/core/Random.h"
#include "platform/settings/SettingsStore.h"
#include "ranking/RankingText.h"
#include "ranking/TextResource.h"

namespace game {

using eng::SettingsStore;

namespace {
const char* kRankingsKey = stored::kGlobalRankings.name;
const char* kTimeInitKey = stored::kTimeInit.name;
const char* kPlayerNameKey = stored::kPlayerName.name;
const char* kNamesResource = "imena";

bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; });
}
}  // namespace

// --- Creation ------------------------------------------------------------------

void GlobalRanking::Awake() {
  eng::GameObject::DontDestroyOnLoad(gameObject());
  SharedPart<Shared>().instance = this;

  const eng::DateTime now = eng::Clock::Now();
  double elapsedDays = 0;
  const std::string storedTime = SettingsStore::GetString(kTimeInitKey);
  if (!storedTime.empty()) {
    if (auto then = eng::DateTime::Parse(storedTime)) {
      elapsedDays = now.DaysSince(*then);
    } else {
      // Unreadable: start counting again from now rather than fail.
      eng::Log::Warning("TimeInit is not a date and time (\"" + storedTime + "\"); counting from now");
      SettingsStore::SetString(kTimeInitKey, now.ToString());
    }
  } else {
    SettingsStore::SetString(kTimeInitKey, now.ToString());  // reaches storage with the next flush
  }

  LoadFromPrefs();
  playerName() = SettingsStore::GetString(kPlayerNameKey);
  if (!playerName().empty() &&
      std::none_of(entries().begin(), entries().end(), [this](const NameAndScore& e) { return IsPlayer(e); })) {
    // Her name is stored but her entry is gone (a damaged ranking, a crash
    // of an older version between the two writes): she enters again.
    eng::Log::Warning("GlobalRankings: the player's entry was missing; she enters the ranking again with 0 points");
    // This may make kMaxEntries + 1 entries; the trim at the next load keeps hers among them.
    entries().emplace_back(playerName(), 0);
    SaveToPrefs();
  }
  // Play-testing scripts read the player's standing: her place as the
  // leaderboard shows it (highest score first) and her points.
  eng::Probes::Current().SetReader("rank", [] {
    // Sorts a copy, so asking for her place leaves the list order alone. The readers use static
    // members and capture nothing, so they do not depend on this component staying alive.
    auto sorted = entries();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const NameAndScore& a, const NameAndScore& b) { return a.RanksBefore(b); });
    for (size_t i = 0; i < sorted.size(); ++i)
      if (sorted[i].name == playerName()) return std::to_string(i + 1);
    return std::string("none");
  });
  eng::Probes::Current().SetReader("playerPoints", [] {
    for (const auto& e : entries())
      if (e.name == playerName()) return std::to_string(e.score);
    return std::string("none");
  });

  // Only whole days count: 2.7 days away become 2, so a rival gains 2 x r, from 2 to 198 points.
  // The cap comes before the cast because a double beyond the int32_t range cannot be converted.
  // With the clock set back the span is negative, and neither points nor TimeInit change.
  if (elapsedDays > 0) {
    double days = std::min<double>(std::floor(elapsedDays), std::numeric_limits<int32_t>::max());
    AddPointsToAll(static_cast<int32_t>(days));
    SettingsStore::SetString(kTimeInitKey, now.ToString());
  }
}

// --- Point operations ------------------------------------------------------------

void GlobalRanking::AddPointsToAll(int32_t multiplier) {
  for (auto& e : entries()) {
    if (IsPlayer(e)) continue;
    int32_t r = eng::Random::Range(1, 100);
    // The product is formed in 64 bits, since a large multiplier times 99 would not fit in 32.
    // Multiplier 3 with r 40 adds 120.
    e.score = SaturatingAdd(e.score, static_cast<int64_t>(multiplier) * r);
  }
  SaveToPrefs();
}

// No draw here: with a positive multiplier a rival gains more than AddPointsToAll can give at best
// (99 x multiplier), and the gaps between rivals stay unless a score reaches its limit.
void GlobalRanking::AddPointsToAllContest(int32_t multiplier) {
  for (auto& e : entries())
    if (!IsPlayer(e)) e.score = SaturatingAdd(e.score, static_cast<int64_t>(multiplier) * 100);
  SaveToPrefs();
}

void GlobalRanking::AddPointsToAllAfterTime(int32_t multiplier, float time) {
  Invoke([this, multiplier] { AddPointsToAll(multiplier); }, time);
}

void GlobalRanking::AddPointsToPlayer(int32_t points) {
  auto it = std::find_if(entries().begin(), entries().end(), [this](const NameAndScore& e) { return IsPlayer(e); });
  if (it != entries().end()) it->score = SaturatingAdd(it->score, points);
  SaveToPrefs();
}

// --- Loading and storing ------------------------------------------------------------

void GlobalRanking::SaveToPrefs() {
  SettingsStore::SetString(kRankingsKey, FormatRanking(entries()));
  SettingsStore::Save();
}

void GlobalRanking::LoadFromPrefs() {
  const std::string stored = SettingsStore::GetString(kRankingsKey);
  if (stored.empty()) {
    LoadFromFile();
    return;
  }
  entries() = ParseRanking(stored);
  // Nothing but the player's own entry could be read: the rivals come from
  // the names again, and her entry stays.
  const std::string player = SettingsStore::GetString(kPlayerNameKey);
  // all_of is also true for an empty list, so a text without one readable entry ends up here as
  // well.
  if (std::all_of(entries().begin(), entries().end(),
                  [&](const NameAndScore& e) { return !player.empty() && e.name == player; })) {
    std::vector<NameAndScore> kept = std::move(entries());
    eng::Log::Warning("GlobalRankings: no rival could be read from the stored ranking; the rivals are seeded again" +
                      std::string(kept.empty() ? "" : ", keeping the player's entry"));
    LoadFromFile();
    if (kept.empty()) return;
    entries().insert(entries().end(), kept.begin(), kept.end());
    std::stable_sort(entries().begin(), entries().end(),
                     [](const NameAndScore& a, const NameAndScore& b) { return a.RanksBefore(b); });
    // LoadFromFile stored the rivals without her, so the joined list has to be stored again.
    SaveToPrefs();
    return;
  }
  // Has to come before the trim, which cuts off the tail and so must find the lowest scores there.
  std::stable_sort(entries().begin(), entries().end(),
                   [](const NameAndScore& a, const NameAndScore& b) { return a.RanksBefore(b); });
  if (entries().size() > kMaxEntries) {
    const size_t stored = entries().size();
    auto hers = std::find_if(entries().begin(), entries().end(),
                             [&](const NameAndScore& e) { return !player.empty() && e.name == player; });
    const bool hasHer = hers != entries().end();
    // With 1200 entries and hers at index 1100, the rotate puts her at index 999 and moves those
    // from 999 to 1099 one place back; the resize then keeps 0 to 999. The order still holds, as
    // nobody before her has fewer points.
    if (hasHer && static_cast<size_t>(hers - entries().begin()) >= kMaxEntries)
      std::rotate(entries().begin() + (kMaxEntries - 1), hers, hers + 1);  // she keeps her entry, last
    entries().resize(kMaxEntries);
    eng::Log::Warning("GlobalRankings: the stored ranking holds " + std::to_string(stored) +
                      " entries; kept the best " + std::to_string(kMaxEntries) + (hasHer ? " with the player's" : ""));
    SaveToPrefs();
  }
}

void GlobalRanking::LoadFromFile() {
  entries().clear();
  auto text = TextResource::Load(kNamesResource);
  if (!text) {
    eng::Log::Error("GlobalRanking: no rivals without the names resource \"" + std::string(kNamesResource) + "\"");
    return;
  }
  std::string_view rest = *text;
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);  // a byte-order mark is not part of a name
  int position = 0;
  while (!rest.empty()) {
    size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    // A last line without a newline ends the loop here; npos + 1 would wrap to 0 and hand out the
    // same text again without end.
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || IsBlank(line)) continue;
    int32_t r = eng::Random::Range(10, 60);
    // The third name has position 2, so r 25 gives it 75 points; names further down tend to start
    // higher.
    entries().emplace_back(std::string(line), SaturatingAdd(0, static_cast<int64_t>(position + 1) * r));
    ++position;
  }
  std::stable_sort(entries().begin(), entries().end(),
                   [](const NameAndScore& a, const NameAndScore& b) { return a.RanksBefore(b); });
  SaveToPrefs();
}

}  // namespace game
