// The leaderboard pop-up of the contest with a ranking of N entries held in
// memory (the stored ranking is capped when it is read; these put the whole
// list in front of the pop-up, the worst it can be given): opening the
// contest, which builds the list, and a frame of the shown list moving by
// one place each frame (every row in view shows a new place: the most work a
// frame of scrolling asks), drawn at 1080 x 1920. Both should stay flat from
// a normal ranking to one of 200,000 entries: only the rows in view are
// objects. The "rows" counter is the row objects the list holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "contest/PopUpLeaderboard.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/RenderSystem.h"
#include "ranking/GlobalRanking.h"
#include "shell/MenuManager.h"
#include "support/GameBench.h"

namespace {

constexpr const char* kBoard = "Canvas/PopUps/PopUpLeaderboard";
constexpr const char* kRows = "Canvas/PopUps/PopUpLeaderboard/AnimationHolder/Scroll/Content";

app::Harness& Game() {
  static auto harness = benchsupport::GameIn("HomeScene");
  return *harness;
}

std::vector<game::NameAndScore> Ranking(int64_t n) {
  std::vector<game::NameAndScore> entries;
  entries.reserve(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) entries.emplace_back("Rival " + std::to_string(i), static_cast<int32_t>(1000000 - i));
  entries[static_cast<size_t>(n / 2)].name = game::GlobalRanking::playerName();
  return entries;
}

/// The contest loaded on `entries`, its own routine stopped once the list is built.
void OpenContest(app::Harness& h, const std::vector<game::NameAndScore>& entries) {
  game::GlobalRanking::entries() = entries;
  h.LoadScene("Contest");
  h.Frame();
  eng::GameObject::Destroy(h.Find("ContestManager"));
  h.Frame();
}

void BM_LeaderboardOpen(benchmark::State& state) {
  auto& h = Game();
  const auto entries = Ranking(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    h.LoadScene("HomeScene");
    game::GlobalRanking::entries() = entries;
    state.ResumeTiming();
    h.LoadScene("Contest");
    h.Frame();
  }
  state.counters["rows"] = h.Find(kRows)->childCount();
}

void BM_LeaderboardFrame(benchmark::State& state) {
  auto& h = Game();
  OpenContest(h, Ranking(state.range(0)));
  auto* board = h.Find(kBoard)->GetComponent<game::PopUpLeaderboard>();
  game::MenuManager::OnCanvas()->ShowPopUpMenu(h.Find(kBoard));
  h.Wait(3);
  auto* content = h.Find(kRows)->rectTransform();
  const float pitch = board->variant1.Get()->rectTransform()->sizeDelta.y + board->rowSpacing;
  const int places = std::min(board->RowCount() - game::PopUpLeaderboard::kPooledRows, 48);
  int frame = 0;
  for (auto _ : state) {
    content->anchoredPosition.y = board->paddingTop + pitch * static_cast<float>(frame++ % places);
    h.Frame();
    eng::RenderSystem::Current().RenderFrame();
  }
  state.counters["rows"] = h.Find(kRows)->childCount();
}

BENCHMARK(BM_LeaderboardOpen)->Arg(60)->Arg(2000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeaderboardFrame)->Arg(60)->Arg(2000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
