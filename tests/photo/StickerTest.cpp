// Stickers: the stored unlocks of the sticker list, and placed stickers on
// the real photo shoot through the harness (moving, turning and resizing,
// deleting, the fade of frame and handles, unlocking from the menu).
#include "photo/Sticker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdsManager.h"
#include "app/Harness.h"
#include "photo/PhotoShootingManager.h"
#include "photo/StickerData.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "shell/GameBalance.h"
#include "shell/GlobalVariables.h"
#include "support/PhotoShoot.h"
#include "support/Scenes.h"
#include "support/TempStore.h"

namespace game {
namespace {

using eng::Vec3;

// --- Stored unlocks -------------------------------------------------------------

StickerData FourLocked() {
  StickerData data;
  // The store key is the list's name with "Unlocked" added, so this list reads and writes
  // TestStickersUnlocked, the key the test below sets and deletes by hand.
  data.name = "TestStickers";
  data.stickers.resize(4);
  for (auto& s : data.stickers) s.locked = true;
  return data;
}

// Gives one character per sticker in list order, U for open and - for locked. With only indices 1
// and 2 open, four stickers read -UU-, so a failed comparison shows which entry differs.
std::string Unlocked(const StickerData& d) {
  std::string s;
  for (size_t i = 0; i < d.stickers.size(); ++i) s += d.stickers[i].locked ? '-' : 'U';
  return s;
}

TEST(StickerData, UnlocksAreStoredAsIndicesAndLoadedBack) {
  testsupport::TempStore store;
  ASSERT_TRUE(store.Open("stickers"));
  StickerData data = FourLocked();
  // The source works on its own copy, so the two unlocks below reach the store but leave the local
  // list locked.
  StickerSource source(std::make_shared<StickerData>(data));
  source.Unlock(1);
  source.Unlock(2);
  EXPECT_EQ(eng::SettingsStore::GetString("TestStickersUnlocked"), "1,2,");

  // Order in the stored text does not matter, and characters that are neither digits nor commas
  // are skipped: x2yy still opens index 2. In a list of four, 99 and 7 lie past the end.
  const struct {
    const char* stored;
    const char* want;
  } cases[] = {
      {"1,2,", "-UU-"}, {"3,0,", "U--U"}, {"0,99,7,", "U---"},  // indices outside the list are ignored
      {"", "----"},     {"x2yy", "--U-"},
  };
  for (const auto& c : cases) {
    eng::SettingsStore::SetString("TestStickersUnlocked", c.stored);
    // Loading only opens entries, so a list reused from the case before would carry its open
    // stickers into this one.
    StickerData fresh = FourLocked();
    fresh.LoadUnlocked();
    EXPECT_EQ(Unlocked(fresh), c.want) << c.stored;
  }
  // Loading never locks, and an absent key changes nothing.
  eng::SettingsStore::DeleteKey("TestStickersUnlocked");
  StickerData open = FourLocked();
  open.stickers[3].locked = false;
  open.LoadUnlocked();
  EXPECT_EQ(Unlocked(open), "---U");
}

// --- Placed stickers on the real scene -------------------------------------------

constexpr const char* kList = "Canvas/AnimationHolder/BottomUI/StickersHolder/Content/";
// Placed stickers share one name, so the tests pick them by position under this holder: /#0 is the
// first one placed, /#1 the second.
constexpr const char* kPlaced = "Canvas/AnimationHolder/PicturesHolder/Picture2/StickersHolder";
constexpr const char* kDialog = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/";

// Starts where the picked-photo fixture ends and taps Next once more, which brings up the sticker
// list. The harness h and the manager come from the base class.
class Stickers : public testsupport::PickedPhoto {
 protected:
  void AfterPick() override {
    ASSERT_TRUE(h.Tap("Canvas/AnimationHolder/BottomUI/NextButton").ok());
    h.Wait(0.3);
  }
  int PlacedCount() { return h.Find(kPlaced)->childCount(); }
  // Taps an entry of the list and returns the sticker it made. New stickers are appended, so the
  // count before the tap is also the index of the new child. The entry must be unlocked: a locked
  // one opens a dialog instead and the count stays the same.
  Sticker* Place(int item) {
    const int before = PlacedCount();
    EXPECT_TRUE(h.Tap(std::string(kList) + "#" + std::to_string(item)).ok());
    h.Frame();
    EXPECT_EQ(PlacedCount(), before + 1);
    eng::GameObject* placed = h.Find(kPlaced)->GetChild(before);
    EXPECT_EQ(placed->name(), "Sticker(Clone)");
    return placed->GetComponent<Sticker>();
  }
  // Turns a world position into pointer input. The camera's screen point and the pointer measure y
  // from opposite edges, hence the flip; without it a drag upwards would go down.
  static eng::Vec2 InputAt(Vec3 world) {
    const Vec3 s = eng::Camera::main()->WorldToScreenPoint(world);
    return eng::Screen::FlipY({s.x, s.y});
  }
  static Vec3 At(eng::GameObject* g) { return g->transform()->position(); }
  static Vec3 At(Sticker* s) { return s->transform()->position(); }
  // Press at `from`, one move to `to` (past the drag threshold), release.
  void DragWorld(Vec3 from, Vec3 to, bool release = true) {
    h.PointerDown(InputAt(from));
    h.PointerMove(InputAt(to));
    if (release) h.PointerUp(InputAt(to));
  }
  // Reads the frame's alpha, not that of the sticker's own picture, which has a separate Graphic
  // and does not fade.
  static float FrameAlpha(Sticker* s) { return s->gameObject()->Find("Rect")->GetComponent<eng::Graphic>()->color().a; }
  bool Active(const std::string& path) { return h.Find(path)->activeSelf(); }
};

// The press lands 0.12 right of and 0.05 above the centre, and that offset is dropped at the first
// move. Were it kept, the sticker would end 0.12 left of and 0.05 below the target.
TEST_F(Stickers, ABodyDragPutsTheCentreUnderThePointerAtTheFirstMove) {
  Sticker* s = Place(0);
  const Vec3 centre = At(s);
  const Vec3 target{centre.x - 0.5f, centre.y + 0.8f, centre.z};
  h.PointerDown(InputAt({centre.x + 0.12f, centre.y + 0.05f, centre.z}));
  h.PointerMove(InputAt(target));
  EXPECT_NEAR(At(s).x, target.x, 1e-3);
  EXPECT_NEAR(At(s).y, target.y, 1e-3);
  EXPECT_EQ(s->startedDraggingOn, "Sticker(Clone)");
  h.PointerUp(InputAt(target));
  EXPECT_EQ(s->startedDraggingOn, "");
}

// The slot's TR and BL markers bound the sticker's centre, each axis by itself. Each drag starts
// from where the one before left the sticker, so the second crosses the whole picture from corner
// to corner.
TEST_F(Stickers, PastTheCornerMarkersTheStickerStopsAtThem) {
  Sticker* s = Place(0);
  eng::GameObject* slot = h.Find("Canvas/AnimationHolder/PicturesHolder/Picture2");
  const Vec3 tr = At(slot->Find("TR")), bl = At(slot->Find("BL"));
  ASSERT_GT(tr.x, bl.x);
  ASSERT_GT(tr.y, bl.y);
  DragWorld(At(s), {tr.x + 0.6f, tr.y + 0.9f, 0});
  EXPECT_NEAR(At(s).x, tr.x, 1e-3);
  EXPECT_NEAR(At(s).y, tr.y, 1e-3);
  DragWorld(At(s), {bl.x - 0.6f, bl.y - 0.9f, 0});
  EXPECT_NEAR(At(s).x, bl.x, 1e-3);
  EXPECT_NEAR(At(s).y, bl.y, 1e-3);
  // Past one side only: the other coordinate follows the pointer.
  DragWorld(At(s), {tr.x + 1.0f, (tr.y + bl.y) * 0.5f, 0});
  EXPECT_NEAR(At(s).x, tr.x, 1e-3);
  EXPECT_NEAR(At(s).y, (tr.y + bl.y) * 0.5f, 1e-3);
}

TEST_F(Stickers, TheHandleTurnsAndResizesTheSticker) {
  Sticker* s = Place(0);
  eng::GameObject* handle = s->gameObject()->Find("RotationAndResize");
  eng::GameObject* frame = s->gameObject()->Find("Rect");
  // At scale 1 the handle sits half a world unit from the centre, 37
  // degrees up: grabbing it where it is changes nothing.
  const Vec3 centre = At(s);
  const Vec3 offset = At(handle) - centre;
  EXPECT_NEAR(std::sqrt(offset.x * offset.x + offset.y * offset.y), 0.5f, 0.01f);
  EXPECT_NEAR(std::atan2(offset.y, offset.x) * 57.29578f, 37.0f, 0.5f);
  // The frame's size at scale 1, which the expected widths below are multiplied from. At scale 1.2
  // the frame must be 1.2 times this wide.
  const eng::Vec2 authored = s->rectSizeDelta;
  ASSERT_GT(authored.x, 0);

  // Scale is the pointer's distance from the centre divided by the starting 0.5, held between 0.9
  // and 1.75. Turn is the pointer's angle less the starting 37 degrees. So 0.6 gives 1.2, 127
  // degrees gives 90 and -53 gives -90.
  const struct {
    float distance, degrees;
    float scale, turn;
  } cases[] = {
      {0.3f, 37, 0.9f, 0},                          // clamped from 0.6
      {0.6f, 37, 1.2f, 0},   {1.0f, 37, 1.75f, 0},  // clamped from 2
      {0.5f, 127, 1.0f, 90}, {0.5f, -53, 1.0f, -90},
  };
  // The cases run on one sticker without a reset, each grabbing the handle where the last drag
  // left it. Results depend on where the pointer ends and do not add up: after 1.75, a distance of
  // 0.5 brings the scale back to 1.
  for (const auto& c : cases) {
    const float rad = c.degrees / 57.29578f;
    const Vec3 to{centre.x + c.distance * std::cos(rad), centre.y + c.distance * std::sin(rad), centre.z};
    DragWorld(At(handle), to);
    EXPECT_EQ(s->transform()->position().x, centre.x) << "the handle does not move the sticker";
    EXPECT_NEAR(s->deltaTouch, c.scale, 1e-4) << c.distance;
    EXPECT_NEAR(s->transform()->localScale().x, c.scale, 1e-4) << c.distance;
    // Euler angles come back between 0 and 360, so a turn of -90 reads as 270 and is brought back
    // below zero before comparing.
    float turn = s->transform()->eulerAngles().z;
    if (turn > 180) turn -= 360;
    EXPECT_NEAR(turn, c.turn, 0.05f) << c.degrees;
    // The frame grows with the sticker and keeps its border: counter-scaled.
    EXPECT_NEAR(frame->rectTransform()->sizeDelta.x, authored.x * c.scale, 1e-3);
    // At scale 1.2 the frame's own scale is 1/1.2, about 0.833. The product stays 1, so the border
    // keeps its thickness while the width comes from sizeDelta.
    EXPECT_NEAR(frame->transform()->localScale().x * c.scale, 1.0f, 1e-5);
    // Both handles stay upright.
    for (const char* upright : {"RotationAndResize", "Delete"}) {
      // This is the angle in the world, not relative to the sticker: with the sticker turned by
      // 90, the handle must be turned back by 90 to read zero.
      float z = s->gameObject()->Find(upright)->transform()->eulerAngles().z;
      if (z > 180) z -= 360;
      EXPECT_NEAR(z, 0, 0.05f) << upright;
    }
  }
}

TEST_F(Stickers, ADragBegunOnDeleteOrTheFrameMovesNothingAndTheFrameFadesAfterIt) {
  Sticker* s = Place(0);
  const Vec3 before = At(s);
  // Through the event system, on the delete button: the sticker neither
  // moves nor goes.
  DragWorld(At(s->gameObject()->Find("Delete")), {before.x - 0.7f, before.y - 0.7f, 0});
  EXPECT_EQ(At(s).x, before.x);
  EXPECT_EQ(At(s).y, before.y);
  EXPECT_EQ(PlacedCount(), 1);
  // The frame itself catches no touches (it lies over the whole sticker);
  // a drag reported as begun on it moves nothing either.
  s->BeginDragOn("Rect");
  // The frame is fully visible while the drag lasts; the fade starts only with EndDrag. It takes
  // about a second, so half a second later the alpha is below 0.6, and after 1.1 seconds it is at
  // or under zero.
  s->DragTo({before.x + 0.7f, before.y, 0});
  EXPECT_EQ(At(s).x, before.x);
  EXPECT_EQ(FrameAlpha(s), 1.0f);
  s->EndDrag();
  h.Wait(0.5);
  EXPECT_LT(FrameAlpha(s), 0.6f);
  h.Wait(0.6);
  EXPECT_LE(FrameAlpha(s), 0.0f);
  EXPECT_TRUE(s->gameObject()->Find("Rect")->activeSelf());     // faded, not hidden
  EXPECT_EQ(s->GetComponent<eng::Graphic>()->color().a, 1.0f);  // the picture keeps its colour
}

// The tap comes 0.6 seconds into the fade, with the frame partly visible. If the first fade simply
// ran on, 1.2 seconds would have passed by the next check and the alpha would be gone, so a value
// above 0.3 proves a restart.
TEST_F(Stickers, ATapDuringTheFadeShowsTheFrameAgainAndRestartsTheFade) {
  Sticker* s = Place(0);
  DragWorld(At(s), {At(s).x + 0.3f, At(s).y, 0});
  h.Wait(0.6);
  ASSERT_LT(FrameAlpha(s), 0.5f);
  ASSERT_GT(FrameAlpha(s), 0.0f);
  ASSERT_TRUE(h.Tap(kPlaced + std::string("/#0")).ok());
  EXPECT_GT(FrameAlpha(s), 0.9f);
  h.Wait(0.6);
  EXPECT_GT(FrameAlpha(s), 0.3f);  // a fresh second, not what was left of the first
  h.Wait(0.6);
  EXPECT_LE(FrameAlpha(s), 0.0f);
}

TEST_F(Stickers, DeleteRemovesOnlyItsSticker) {
  Place(0);
  // A Ref can still be asked whether its object exists after the delete; the plain pointer from
  // Place could not.
  eng::Ref<Sticker> second(Place(3));
  h.Frame();
  ASSERT_TRUE(h.Tap(kPlaced + std::string("/#1/Delete")).ok());
  h.Frame();
  EXPECT_EQ(PlacedCount(), 1);
  EXPECT_FALSE(second.IsValid());
}

TEST_F(Stickers, ACoinStickerIsBoughtThenPlacedOnTheNextTapAndStaysUnlocked) {
  const std::string star = std::string(kList) + "#1";
  ASSERT_TRUE(Active(star + "/LockedCoins"));
  EXPECT_EQ(h.ReadText(star + "/LockedCoins/Text").value_or(""), "100");
  ASSERT_TRUE(h.Tap(star).ok());
  EXPECT_EQ(h.ReadText(std::string(kDialog) + "Header/Text").value_or(""), "Unlock?");
  EXPECT_EQ(h.ReadText(std::string(kDialog) + "Content/Text").value_or(""), "Unlock item for 100 coins?");
  h.Wait(0.5);
  ASSERT_TRUE(h.Tap(std::string(kDialog) + "ButtonYes").ok());
  h.Wait(0.5);
  // The purchase takes the price of 100 from a starting balance of 300, the amount the video test
  // below still finds untouched.
  EXPECT_EQ(GameBalance::currentCoins(), 200);
  EXPECT_FALSE(Active(star + "/LockedCoins"));
  EXPECT_FALSE(Active(star + "/LockedVideo"));
  // The stored text lists the open stickers in index order, those open from the start included,
  // not just the one bought. Here index 1 joined them; in the video test it is index 2.
  EXPECT_EQ(eng::SettingsStore::GetString("StickersUnlocked"), "0,1,3,5,6,8,9,11,12,14,15,");
  EXPECT_EQ(PlacedCount(), 0);
  Place(1);

  // The new shoot has to learn of the purchase from the store. The video sticker beside it is
  // still locked, so loading has not simply opened the whole list.
  ToThePickedPhoto();  // a fresh photo shoot
  EXPECT_FALSE(Active(star + "/LockedCoins"));
  EXPECT_TRUE(Active(std::string(kList) + "#2/LockedVideo"));
}

TEST_F(Stickers, AVideoStickerIsUnlockedWhenTheVideoHasPaid) {
  const std::string crown = std::string(kList) + "#2";
  ASSERT_TRUE(Active(crown + "/LockedVideo"));
  AdsManager::videoReady() = true;
  ASSERT_TRUE(h.Tap(crown).ok());
  EXPECT_EQ(h.ReadText(std::string(kDialog) + "Header/Text").value_or(""), "Unlock item?");
  EXPECT_EQ(h.ReadText(std::string(kDialog) + "Content/Text").value_or(""), "Watch video to unlock item?");
  h.Wait(0.5);
  ASSERT_TRUE(h.Tap(std::string(kDialog) + "ButtonYes").ok());
  // Saying yes only registers one listener and unlocks nothing yet. The unlock hangs on the reward
  // event, which the test raises itself two lines on.
  ASSERT_EQ(AdsManager::videoRewarded().RuntimeListenerCount(), 1);
  EXPECT_TRUE(Active(crown + "/LockedVideo"));
  AdsManager::videoRewarded().Invoke();
  EXPECT_FALSE(Active(crown + "/LockedVideo"));
  EXPECT_EQ(eng::SettingsStore::GetString("StickersUnlocked"), "0,2,3,5,6,8,9,11,12,14,15,");
  EXPECT_EQ(GameBalance::currentCoins(), 300);
  EXPECT_EQ(PlacedCount(), 0);
}

TEST_F(Stickers, TheFinishCapturesTheFilteredPhotoWithItsStickersButNoFrames) {
  // A grey filter makes red, green and blue equal, so strongly coloured pixels in the result can
  // only come from stickers drawn over the filtered photo.
  manager->SelectFilter(2);  // grey
  Place(0);
  DragWorld(At(h.Find(kPlaced + std::string("/#0"))), At(h.Find(kPlaced + std::string("/#0"))) + Vec3{0.6f, 0.9f, 0});
  Place(3);
  h.Frame();
  ASSERT_TRUE(h.Tap("Canvas/AnimationHolder/BottomUI/NextButton").ok());
  // Checked straight after the tap, before another frame runs: the frames and handles must be gone
  // by the time the photo is captured, while the stickers themselves stay active.
  for (int i = 0; i < 2; ++i)
    for (const char* part : {"Rect", "RotationAndResize", "Delete"})
      EXPECT_FALSE(Active(kPlaced + std::string("/#") + std::to_string(i) + "/" + part)) << i << part;
  EXPECT_TRUE(Active(kPlaced + std::string("/#0")));
  h.Frames(4);
  auto edited = GlobalVariables::girlTex();
  ASSERT_NE(edited, nullptr);
  // Grey everywhere but on the two stickers, which keep their colours.
  const auto& px = edited->rawData();
  size_t coloured = 0;
  // Each pixel is four bytes, and the fourth is left out. A spread of up to 24 between the
  // strongest and weakest channel still counts as grey.
  for (size_t i = 0; i < px.size(); i += 4) {
    const int hi = std::max({px[i], px[i + 1], px[i + 2]}), lo = std::min({px[i], px[i + 1], px[i + 2]});
    coloured += hi - lo > 24;
  }
  const size_t pixels = px.size() / 4;
  // The lower bound proves the stickers are in the picture, the upper one that the rest was
  // filtered. Of 80,000 pixels, more than 800 and fewer than 10,000 must be coloured.
  EXPECT_GT(coloured, pixels / 100);
  EXPECT_LT(coloured, pixels / 8);
}

}  // namespace
}  // namespace game
