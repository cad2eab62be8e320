#include "contest/PopUpLeaderboard.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ranking/GlobalRanking.h"
#include "shell/SoundManager.h"

namespace game {

namespace {

constexpr const char* kContentPath = "AnimationHolder/Scroll/Content";
/// Seconds the hold-to-scroll buttons take to cross the whole list.
constexpr float kHoldCrossSeconds = 22.0f;

eng::Text* TextOf(eng::GameObject* row, const char* child) {
  if (!row) return nullptr;
  auto* g = row->Find(child);
  return g ? g->GetComponent<eng::Text>() : nullptr;
}

eng::Image* BackgroundOf(eng::GameObject* row) { return row ? row->GetComponent<eng::Image>() : nullptr; }

/// Gives `row` the text colours of `style`'s texts and `background`.
void ApplyStyle(eng::GameObject* row, eng::GameObject* style, const std::shared_ptr<eng::Sprite>& background) {
  for (const char* child : {"Name", "Points", "Place"}) {
    auto* to = TextOf(row, child);
    auto* from = TextOf(style, child);
    if (to && from) to->SetColor(from->color());
  }
  if (auto* image = BackgroundOf(row)) image->SetSprite(background);
}

std::shared_ptr<eng::Sprite> SpriteOf(eng::GameObject* row) {
  auto* image = BackgroundOf(row);
  return image ? image->sprite() : nullptr;
}

void SetTextIfChanged(eng::GameObject* row, const char* child, const std::string& text) {
  if (auto* t = TextOf(row, child); t && t->text() != text) t->SetText(text);
}

eng::Vec2 Blend(eng::Vec2 a, eng::Vec2 b, float t) { return a + (b - a) * t; }

void SortEntries() {
  auto& entries = GlobalRanking::entries();
  auto ranksBefore = [](const NameAndScore& a, const NameAndScore& b) { return a.RanksBefore(b); };
  if (!std::is_sorted(entries.begin(), entries.end(), ranksBefore))  // as loaded, usually
    std::stable_sort(entries.begin(), entries.end(), ranksBefore);
}

}  // namespace

// --- Shared operations ---------------------------------------------------------

int PopUpLeaderboard::PlayerPosition() {
  const auto& entries = GlobalRanking::entries();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].name == GlobalRanking::playerName()) return static_cast<int>(i);
  return -1;
}

// Position 1 is the top of the list and 0 the bottom, so a later entry gives a lower value: n = 24
// of c = 100 gives 0.99 - 0.24 = 0.75. c must not be 0; both scroll routines return first when
// there are no rows.
eng::Vec2 PopUpLeaderboard::ScrollTarget(int n, int c) {
  return {0.0f, 0.99f - static_cast<float>(n) / static_cast<float>(c)};
}

eng::Vec2 PopUpLeaderboard::WhollyInView(eng::Vec2 target, int n) {
  auto* scroll = Scroll();
  auto* content = Content();
  eng::RectTransform* view = scroll ? scroll->viewport.Get() : nullptr;
  if (!view && scroll) view = scroll->gameObject()->rectTransform();  // the scroll view is its own viewport
  auto* rect = content ? content->rectTransform() : nullptr;
  if (!view || !rect || n < 0) return target;
  const float viewHeight = view->rect().height;
  const float range = rect->rect().height - viewHeight;
  if (range <= 0) return target;
  const float top = paddingTop + (RowHeight() + rowSpacing) * static_cast<float>(n);
  const float bottom = top + RowHeight();
  float scrolled = (1 - target.y) * range;  // from the list's top
  scrolled = std::min(scrolled, top);
  scrolled = std::max(scrolled, bottom - viewHeight);
  scrolled = std::clamp(scrolled, 0.0f, range);
  return {target.x, 1 - scrolled / range};
}

void PopUpLeaderboard::UpdatePlayerRanking() {
  if (!isActiveAndEnabled()) {
    eng::Log::Warning("PopUpLeaderboard: the rank change needs the pop-up shown first");
    return;
  }
  StartCoroutine(UpdatePlayerRankingC());
}

void PopUpLeaderboard::ScrollToPlayer() {
  if (!isActiveAndEnabled()) return;
  StopCoroutine(run_.scrolling);
  run_.scrolling = StartCoroutine(scrollTo(PlayerPosition()));
}

void PopUpLeaderboard::UpdateRankings() {
  // The places read the ranking as it is now; those a climb passed through
  // take the points of the first entry of their name.
  if (!run_.climbed.empty()) {
    std::unordered_map<std::string, int32_t> scores;
    scores.reserve(GlobalRanking::entries().size());
    for (const auto& e : GlobalRanking::entries()) scores.emplace(e.name, e.score);
    for (auto& [k, row] : run_.climbed)
      if (auto it = scores.find(row.name); it != scores.end()) row.score = it->second;
  }
  run_.dirty = true;
  BindRows(false);
}

PopUpLeaderboard::ShownRow PopUpLeaderboard::shown(int k) const {
  if (auto it = run_.climbed.find(k); it != run_.climbed.end()) return it->second;
  ShownRow row;
  const auto& entries = GlobalRanking::entries();
  if (k < 0 || static_cast<size_t>(k) >= entries.size()) return row;
  const auto& e = entries[static_cast<size_t>(k)];
  using Style = ShownRow::Style;
  const Style style = e.name == GlobalRanking::playerName() ? Style::Player : k % 2 == 0 ? Style::Even : Style::Odd;
  row.name = e.name;
  row.score = e.score;
  row.text = row.background = style;
  return row;
}

eng::GameObject* PopUpLeaderboard::RowAt(int k) {
  for (size_t i = 0; i < run_.pool.size(); ++i)
    if (run_.bound[i] == k) return run_.pool[i].Get();
  return nullptr;
}

void PopUpLeaderboard::Test() {
  if (auto* ranking = GlobalRanking::Instance()) ranking->AddPointsToPlayer(-2000);
}

// --- Building the rows ---------------------------------------------------------

void PopUpLeaderboard::OnEnable() {
  // This can precede the building of the rows, as scrollTo waits half a second before it counts
  // them.
  ScrollToPlayer();
  BuildRowsOnce();
}

void PopUpLeaderboard::OnDisable() {
  // A button let go of while the pop-up was away would stay held.
  run_.down = false;
  run_.up = false;
}

void PopUpLeaderboard::BuildRowsOnce() {
  if (run_.built) return;
  run_.built = true;
  if (!contentTransform.Get())
    if (auto* g = gameObject()->Find(kContentPath)) contentTransform = g->GetComponent<eng::RectTransform>();
  SortEntries();
  BuildRows();
}

void PopUpLeaderboard::BuildRows() {
  auto* content = Content();
  if (!content) {
    eng::Log::Error("PopUpLeaderboard: no list content (\"" + std::string(kContentPath) + "\")");
    return;
  }
  // Old rows leave the list at once (they are destroyed at the end of the
  // frame).
  for (int i = content->childCount() - 1; i >= 0; --i) {
    auto* old = content->GetChild(i);
    old->SetParent(nullptr, false);
    eng::GameObject::Destroy(old);
  }
  run_.pool.clear();
  run_.bound.clear();
  run_.climbed.clear();
  run_.rowCount = 0;
  auto* even = variant1.Get();
  if (!even || !variant2.Get() || !playerVariant.Get()) {
    eng::Log::Error("PopUpLeaderboard: a row template is missing");
    return;
  }
  run_.rowCount = static_cast<int>(GlobalRanking::entries().size());
  // The content is as tall as every row, so the scroll view scrolls the
  // whole list; the row objects are only the ones it can show.
  const float height = RowHeight();
  const int count = RowCount();
  auto* rect = content->rectTransform();
  if (rect)
    rect->sizeDelta.y = paddingTop + paddingBottom + height * static_cast<float>(count) +
                        rowSpacing * static_cast<float>(std::max(count - 1, 0));
  const int pooled = std::min(count, kPooledRows);
  for (int i = 0; i < pooled; ++i) {
    auto* row = eng::GameObject::Instantiate(even, content, false);
    row->SetActive(false);
    auto p = row->transform()->localPosition();
    p.z = 0;
    row->transform()->SetLocalPosition(p);
    run_.pool.emplace_back(row);
    run_.bound.push_back(-1);
  }
  run_.dirty = true;
  BindRows(true);
}

float PopUpLeaderboard::RowHeight() const {
  auto* tpl = variant1.Get();
  auto* rt = tpl ? tpl->rectTransform() : nullptr;
  return rt ? rt->sizeDelta.y : 0.0f;
}

void PopUpLeaderboard::LateUpdate() { BindRows(false); }

void PopUpLeaderboard::BindRows(bool all) {
  auto* content = Content();
  auto* rect = content ? content->rectTransform() : nullptr;
  if (!rect || run_.pool.empty()) return;
  const float pitch = RowHeight() + rowSpacing;
  if (pitch <= 0) return;
  // The first place in view, one kept above it so that a scroll that moves
  // after this frame's binding never shows a gap.
  const float scrolled = rect->anchoredPosition.y - paddingTop;
  const int count = RowCount();
  const int pooled = static_cast<int>(run_.pool.size());
  int first = static_cast<int>(std::floor(scrolled / pitch)) - 1;
  first = std::clamp(first, 0, std::max(count - pooled, 0));
  if (!all && !run_.dirty && run_.bound[0] == first) return;
  run_.dirty = false;
  auto* even = variant1.Get();
  auto* odd = variant2.Get();
  auto* player = playerVariant.Get();
  auto styleOf = [&](ShownRow::Style s) {
    return s == ShownRow::Style::Player ? player : s == ShownRow::Style::Odd ? odd : even;
  };
  const float width = rect->sizeDelta.x;
  for (int i = 0; i < pooled; ++i) {
    auto* row = run_.pool[static_cast<size_t>(i)].Get();
    if (!row) continue;
    const int k = first + i;
    run_.bound[static_cast<size_t>(i)] = k;
    const ShownRow data = shown(k);
    row->SetName("Row" + std::to_string(k + 1));
    if (auto* rt = row->rectTransform()) {
      // Placed as a top-down column would place it, centred across.
      rt->anchorMin = rt->anchorMax = {0, 1};
      rt->anchoredPosition = {width * 0.5f + (rt->pivot.x - 0.5f) * rt->sizeDelta.x,
                              -(paddingTop + pitch * static_cast<float>(k) + rt->sizeDelta.y * (1 - rt->pivot.y))};
    }
    SetTextIfChanged(row, "Place", std::to_string(k + 1));
    SetTextIfChanged(row, "Name", data.name);
    SetTextIfChanged(row, "Points", std::to_string(data.score));
    ApplyStyle(row, styleOf(data.text), SpriteOf(styleOf(data.background)));
    row->SetActive(true);
  }
}

// --- Rank change ---------------------------------------------------------------

eng::Routine PopUpLeaderboard::UpdatePlayerRankingC() {
  UpdateRankings();
  co_await eng::Wait(3.5f);
  const int p = PlayerPosition();
  // The places she passes show what they showed before the ranking is
  // sorted again, and then each swap; the others read the sorted ranking.
  const std::vector<NameAndScore> before = GlobalRanking::entries();
  SortEntries();
  const int q = PlayerPosition();
  const int rows = RowCount();
  if (p >= 0 && q >= 0)
    for (int k = std::min(p, q); k <= std::max(p, q) && k < rows; ++k)
      if (!run_.climbed.count(k)) {
        ShownRow row = shown(k);
        row.name = before[static_cast<size_t>(k)].name;
        row.score = before[static_cast<size_t>(k)].score;
        using Style = ShownRow::Style;
        row.text = row.background = row.name == GlobalRanking::playerName() ? Style::Player
                                    : k % 2 == 0                            ? Style::Even
                                                                            : Style::Odd;
        run_.climbed[k] = row;
      }
  auto* sound = SoundManager::Instance();
  using Style = ShownRow::Style;
  // One swap: her place `from` and its neighbour `to` exchange name and
  // points; the place she leaves takes the neighbour's background in the
  // others' colours, hers the player's style.
  auto swap = [&](int from, int to) {
    if (from < 0 || to < 0 || from >= rows || to >= rows) return false;
    ShownRow& hers = run_.climbed[from];
    ShownRow& next = run_.climbed[to];
    std::swap(hers.name, next.name);
    std::swap(hers.score, next.score);
    hers.text = Style::Even;
    hers.background = next.background;
    next.text = Style::Player;
    next.background = Style::Player;
    run_.dirty = true;
    BindRows(false);
    return true;
  };
  if (q < p) {
    if (sound) sound->Play_ActionCompleted3Sound();
    for (int s = 0; s < p - q; ++s) {
      if (!swap(p - s, p - s - 1)) break;
      co_await eng::Wait(0.15f);
    }
  } else {
    if (sound) sound->Play_FailSound();
    for (int s = 0; s < q - p; ++s) {
      if (!swap(p + s, p + s + 1)) break;
      co_await eng::Wait(0.15f);
    }
  }
  StopCoroutine(run_.scrolling);
  run_.scrolling = StartCoroutine(scrollFromCurrent(q));
}

// --- Scrolling -------------------------------------------------------------------

eng::GameObject* PopUpLeaderboard::Content() {
  auto* rt = contentTransform.Get();
  return rt ? rt->gameObject() : nullptr;
}

eng::ScrollRect* PopUpLeaderboard::Scroll() {
  auto* content = Content();
  auto* parent = content ? content->parent() : nullptr;
  // The content sits in the scroll view's viewport or right under it.
  for (auto* g = parent; g && g != gameObject(); g = g->parent())
    if (auto* s = g->GetComponent<eng::ScrollRect>()) return s;
  return nullptr;
}

eng::Routine PopUpLeaderboard::scrollTo(int n) {
  co_await eng::Wait(0.5f);
  eng::Canvas::ForceUpdateCanvases();  // the rows' size, for the scroll view
  const int c = RowCount();
  if (c == 0) co_return;  // an empty list has nowhere to go
  const eng::Vec2 target = WhollyInView(ScrollTarget(n, c), n);
  const eng::Vec2 start{0.0f, 0.99f};
  float t = 0.01f;
  for (;;) {
    if (auto* s = Scroll()) s->SetNormalizedPosition(Blend(start, target, std::min(t, 1.0f)));
    if (!(t <= 1.0f)) break;
    t += 0.01f;
    co_await eng::Wait(0.01f);
  }
}

eng::Routine PopUpLeaderboard::scrollFromCurrent(int n) {
  eng::Canvas::ForceUpdateCanvases();
  const int c = RowCount();
  auto* scroll = Scroll();
  if (c == 0 || !scroll) co_return;
  const eng::Vec2 target = WhollyInView(ScrollTarget(n, c), n);
  const eng::Vec2 start = scroll->normalizedPosition();
  float t = 0.01f;
  for (;;) {
    if (auto* s = Scroll()) s->SetNormalizedPosition(Blend(start, target, std::min(t, 1.0f)));
    if (!(t < 1.0f)) break;
    t += 0.01f;
    co_await eng::Wait(0.01f);
  }
}

void PopUpLeaderboard::Update() {
  if (!run_.down && !run_.up) {
    run_.holding = false;
    return;
  }
  auto* scroll = Scroll();
  if (!scroll) return;
  // The held position is driven from where the list was when the hold
  // began (read back every frame, the layout's rounding would add up).
  if (!run_.holding) {
    eng::Canvas::ForceUpdateCanvases();
    run_.pos = scroll->normalizedPosition();
    run_.holding = true;
  }
  const float step = eng::Time::deltaTime() / kHoldCrossSeconds;
  if (run_.down) run_.pos.y -= step;
  if (run_.up) run_.pos.y += step;
  run_.pos.y = std::clamp(run_.pos.y, 0.0f, 1.0f);
  scroll->SetNormalizedPosition(run_.pos);
}

void PopUpLeaderboard::RemapReferences(const eng::ObjectRemap& map) {
  contentTransform = map.Map(contentTransform);
  variant1 = map.Map(variant1);
  variant2 = map.Map(variant2);
  playerVariant = map.Map(playerVariant);
}

}  // namespace game
