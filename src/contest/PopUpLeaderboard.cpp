/*
 * Fills a scrolling list with one row per ranking entry, plays the player's move to a new place
 * and scrolls the list to her. The rows are built once, in the order the entries have then. After
 * points change, UpdatePlayerRanking refreshes the scores, sorts the entries and walks her along
 * the list by swapping texts between neighbouring rows, so the row objects stay where they are.
 * scrolling_ holds the current scroll coroutine, which a new scroll stops first, while Update
 * moves the list for the held buttons.
 */
#include "contest/PopUpLeaderboard.h"

#include <algorithm>
#include <string>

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

void SetText(eng::GameObject* row, const char* child, const std::string& text) {
  if (auto* t = TextOf(row, child)) t->SetText(text);
}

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

/// Exchanges the "Name" and "Points" texts of two rows ("Place" stays).
void SwapEntries(eng::GameObject* a, eng::GameObject* b) {
  for (const char* child : {"Name", "Points"}) {
    auto* ta = TextOf(a, child);
    auto* tb = TextOf(b, child);
    if (!ta || !tb) continue;
    std::string keep = ta->text();
    ta->SetText(tb->text());
    tb->SetText(std::move(keep));
  }
}

eng::Vec2 Blend(eng::Vec2 a, eng::Vec2 b, float t) { return a + (b - a) * t; }

// Sorts the shared entries themselves, so PlayerPosition may answer differently before and after.
// The sort is stable: entries that tie under RanksBefore keep their order.
void SortEntries() {
  std::stable_sort(GlobalRanking::entries().begin(), GlobalRanking::entries().end(),
                   [](const NameAndScore& a, const NameAndScore& b) { return a.RanksBefore(b); });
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

void PopUpLeaderboard::UpdatePlayerRanking() {
  if (!isActiveAndEnabled()) {
    eng::Log::Warning("PopUpLeaderboard: the rank change needs the pop-up shown first");
    return;
  }
  StartCoroutine(UpdatePlayerRankingC());
}

void PopUpLeaderboard::ScrollToPlayer() {
  if (!isActiveAndEnabled()) return;
  // An earlier scroll still running would otherwise keep setting the position in turn with the new
  // one.
  StopCoroutine(scrolling_);
  scrolling_ = StartCoroutine(scrollTo(PlayerPosition()));
}

// Refreshes the scores only. Rows are found by name, because the entries' order need not be the
// rows' order; a row whose name matches no entry keeps its points.
void PopUpLeaderboard::UpdateRankings() {
  auto* content = Content();
  if (!content) return;
  for (auto& row : content->children()) {
    auto* name = TextOf(row.get(), "Name");
    if (!name) continue;
    for (const auto& e : GlobalRanking::entries())
      if (e.name == name->text()) {
        SetText(row.get(), "Points", std::to_string(e.score));
        break;
      }
  }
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
  down = false;
  up = false;
}

void PopUpLeaderboard::BuildRowsOnce() {
  if (built_) return;
  built_ = true;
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
  // frame), so row k is always entry k.
  for (int i = content->childCount() - 1; i >= 0; --i) {
    auto* old = content->GetChild(i);
    old->SetParent(nullptr, false);
    eng::GameObject::Destroy(old);
  }
  const auto& entries = GlobalRanking::entries();
  if (entries.empty()) return;
  auto* even = variant1.Get();
  auto* odd = variant2.Get();
  auto* player = playerVariant.Get();
  if (!even || !odd || !player) {
    eng::Log::Error("PopUpLeaderboard: a row template is missing");
    return;
  }
  for (size_t k = 0; k < entries.size(); ++k) {
    const auto& e = entries[k];
    // k starts at 0, so the first row uses variant1 and the second variant2; the player's row
    // takes playerVariant wherever it falls.
    auto* tpl = e.name != GlobalRanking::playerName() ? (k % 2 == 0 ? even : odd) : player;
    auto* row = eng::GameObject::Instantiate(tpl, content, false);
    row->SetName("Row" + std::to_string(k + 1));
    row->SetActive(true);
    auto p = row->transform()->localPosition();
    p.z = 0;
    row->transform()->SetLocalPosition(p);
    SetText(row, "Place", std::to_string(k + 1));
    SetText(row, "Name", e.name);
    SetText(row, "Points", std::to_string(e.score));
  }
}

// --- Rank change ---------------------------------------------------------------

eng::Routine PopUpLeaderboard::UpdatePlayerRankingC() {
  // The new scores go into the rows while they still stand in their old order, so the points
  // change first and the places after the wait.
  UpdateRankings();
  // Leaves time for the opening scroll to reach her old place: 0.5 s of waiting and then about 100
  // steps of 0.01 s.
  co_await eng::Wait(3.5f);
  // Read on both sides of the sort: p is where her row stands on screen, q where it belongs.
  const int p = PlayerPosition();
  SortEntries();
  const int q = PlayerPosition();
  auto* content = Content();
  const int rows = content ? content->childCount() : 0;
  auto row = [&](int i) { return i >= 0 && i < rows ? content->GetChild(i) : nullptr; };
  auto* normal = variant1.Get();
  auto* player = playerVariant.Get();
  auto* sound = SoundManager::Instance();
  // A smaller position is a better place. From p = 7 to q = 4 the loop swaps rows 7 and 6, then 6
  // and 5, then 5 and 4, pausing 0.15 s after each.
  if (q < p) {
    if (sound) sound->Play_ActionCompleted3Sound();
    for (int s = 0; s < p - q; ++s) {
      eng::GameObject* lower = row(p - s);  // her row
      eng::GameObject* upper = row(p - s - 1);
      if (!lower || !upper) break;
      SwapEntries(upper, lower);
      // Must come before upper is restyled: lower takes over upper's ordinary background, which
      // the next line replaces with the player's.
      ApplyStyle(lower, normal, SpriteOf(upper));
      ApplyStyle(upper, player, SpriteOf(player));
      co_await eng::Wait(0.15f);
    }
  } else {
    // An unchanged place comes here too: the sound plays and the loop runs zero times.
    if (sound) sound->Play_FailSound();
    for (int s = 0; s < q - p; ++s) {
      eng::GameObject* upper = row(p + s);  // her row
      eng::GameObject* lower = row(p + s + 1);
      if (!lower || !upper) break;
      SwapEntries(upper, lower);
      ApplyStyle(upper, normal, SpriteOf(lower));
      ApplyStyle(lower, player, SpriteOf(player));
      co_await eng::Wait(0.15f);
    }
  }
  StopCoroutine(scrolling_);
  scrolling_ = StartCoroutine(scrollFromCurrent(q));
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

int PopUpLeaderboard::RowCount() {
  auto* content = Content();
  return content ? content->childCount() : 0;
}

eng::Routine PopUpLeaderboard::scrollTo(int n) {
  co_await eng::Wait(0.5f);
  eng::Canvas::ForceUpdateCanvases();  // the rows' size, for the scroll view
  const int c = RowCount();
  if (c == 0) co_return;  // an empty list has nowhere to go
  const eng::Vec2 target = ScrollTarget(n, c);
  const eng::Vec2 start{0.0f, 0.99f};
  float t = 0.01f;
  for (;;) {
    // Placed before the end test and with t held to 1, so the last step lands on the target even
    // when the summed steps overshoot. Scroll() is asked again each time, as the objects may be
    // gone after a wait.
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
  const eng::Vec2 target = ScrollTarget(n, c);
  // Starts from where the list stands, so the view does not jump to the top first as it does in
  // scrollTo.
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
  if (!down && !up) {
    holding_ = false;
    return;
  }
  auto* scroll = Scroll();
  if (!scroll) return;
  // The held position is driven from where the list was when the hold
  // began (read back every frame, the layout's rounding would add up).
  if (!holding_) {
    eng::Canvas::ForceUpdateCanvases();
    pos = scroll->normalizedPosition();
    holding_ = true;
  }
  // The position runs from 0 to 1, so crossing the list takes 22 s at any frame rate; a frame of
  // 0.022 s moves it by 0.001. With both buttons held the two steps cancel.
  const float step = eng::Time::deltaTime() / kHoldCrossSeconds;
  if (down) pos.y -= step;
  if (up) pos.y += step;
  // Clamping the kept position stops a hold at either end from storing up distance that the other
  // button would have to undo.
  pos.y = std::clamp(pos.y, 0.0f, 1.0f);
  scroll->SetNormalizedPosition(pos);
}

void PopUpLeaderboard::RemapReferences(const eng::ObjectRemap& map) {
  contentTransform = map.Map(contentTransform);
  variant1 = map.Map(variant1);
  variant2 = map.Map(variant2);
  playerVariant = map.Map(playerVariant);
}

}  // namespace game
