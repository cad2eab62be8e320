// The album: what a finished shoot keeps, how many it keeps, what it skips,
// what a crash mid-write leaves, and where exports go.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "album/AlbumManager.h"
#include "album/PhotoAlbum.h"
#include "app/Harness.h"
#include "platform/assets/Assets.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/i18n/Translations.h"
#include "platform/render/Png.h"
#include "platform/render/Texture2D.h"
#include "shell/GlobalVariables.h"
#include "support/Scenes.h"
#include "support/SmallDisk.h"

namespace game {
namespace {

namespace fs = std::filesystem;

const eng::DateTime kMorning = eng::DateTime::FromCivil(2025, 6, 2, 10, 0, 0);

/// A photo of `w` x `h` pixels, each a colour of its own.
std::shared_ptr<eng::Texture2D> Photo(int w, int h, uint8_t seed = 0) {
  auto t = eng::Texture2D::Create(w, h, eng::TextureFormat::RGB24);
  auto& px = t->mutableRawData();
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 7 + seed * 13) % 251);
  t->Apply();
  return t;
}

/// The RGB bytes of a PNG file, rows top to bottom.
std::vector<uint8_t> DecodeRgb(const std::string& path, int* w = nullptr, int* h = nullptr) {
  std::vector<uint8_t> rgb;
  std::string why;
  bool ok = eng::DecodeImageFile(
      path,
      [&](const eng::PixelRows& rows) {
        const int ch = rows.layout == eng::PixelLayout::RGB24 ? 3 : 4;
        for (int y = 0; y < rows.height; ++y) {
          const uint8_t* row = rows.data + static_cast<size_t>(rows.bottomUp ? rows.height - 1 - y : y) * rows.pitch;
          for (int x = 0; x < rows.width; ++x) rgb.insert(rgb.end(), row + x * ch, row + x * ch + 3);
        }
        if (w) *w = rows.width;
        if (h) *h = rows.height;
      },
      &why);
  EXPECT_TRUE(ok) << path << ": " << why;
  return rgb;
}

/// The RGB bytes of a texture, rows top to bottom.
std::vector<uint8_t> Rgb(const eng::Texture2D& t) {
  std::vector<uint8_t> rgb;
  const auto& px = t.rawData();
  for (int y = t.height() - 1; y >= 0; --y)
    for (int x = 0; x < t.width(); ++x) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * t.width() + x) * 4];
      rgb.insert(rgb.end(), p, p + 3);
    }
  return rgb;
}

/// A photo shoot from its start to the contest: four photos, photo `pick`
/// chosen, Next to the stickers and Next to finish.
void FinishAShoot(app::Harness& h, int pick) {
  ASSERT_NO_FATAL_FAILURE(testsupport::TakeFourPhotosAndPick(h, pick));
  ASSERT_TRUE(h.Tap("Canvas/AnimationHolder/BottomUI/NextButton").ok());
  ASSERT_TRUE(h.Tap("Canvas/AnimationHolder/BottomUI/NextButton").ok());
  h.Wait(2);
}

class Album : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    eng::Log::ClearCaptured();
    dir = fs::temp_directory_path() / ("makeover-album-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    eng::Device::SetDataPath(dir.string() + "/");
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// A photo's date reads as the player's language writes dates.
TEST(AlbumDate, FollowsTheLanguage) {
  eng::Engine engine;
  engine.RegisterScene("Empty", [](eng::Scene&) {});
  engine.Boot("Empty");
  const eng::DateTime when = eng::DateTime::FromCivil(2025, 6, 2, 14, 5, 0);
  const std::pair<const char*, const char*> cases[] = {
      {"en", "2 June 2025, 14:05"},  {"es", "2 de junio de 2025, 14:05"}, {"pt-BR", "2 de junho de 2025, 14:05"},
      {"fr", "2 juin 2025 à 14:05"}, {"de", "2. Juni 2025, 14:05"},       {"it", "2 giugno 2025, 14:05"}};
  for (const auto& [code, date] : cases) {
    ASSERT_TRUE(engine.Service<eng::Translations>().LoadLanguage(code, eng::Assets::cookedDir() + "/i18n")) << code;
    EXPECT_EQ(PhotoAlbum::DateText(when), date) << code;
  }
  // December, to see the last month's name too.
  EXPECT_EQ(PhotoAlbum::DateText(eng::DateTime::FromCivil(2026, 12, 31, 9, 0, 0)), "31 dicembre 2026, 09:00");
}

TEST_F(Album, ThePhotosAreListedLastKeptFirstAndTheSixtyFirstDropsTheFirstKept) {
  auto photo = Photo(8, 12);
  std::string why;
  for (int i = 0; i < 61; ++i) ASSERT_TRUE(PhotoAlbum::Keep(*photo, kMorning.AddSeconds(60 * i), &why)) << why;
  auto photos = PhotoAlbum::List();
  ASSERT_EQ(photos.size(), PhotoAlbum::kMaxPhotos);
  EXPECT_EQ(photos.front().file, "photo-000061-2025-06-02_11-00-00.png");
  EXPECT_EQ(photos.back().when, kMorning.AddSeconds(60));  // the first one went
  EXPECT_FALSE(fs::exists(dir / "album" / PhotoAlbum::KeptName(1, kMorning)));
  // Two in one second keep both, the later one first.
  ASSERT_TRUE(PhotoAlbum::Keep(*photo, kMorning.AddSeconds(3600), &why));
  photos = PhotoAlbum::List();
  EXPECT_EQ(photos[0].file, "photo-000062-2025-06-02_11-00-00.png");
  EXPECT_EQ(photos[1].file, "photo-000061-2025-06-02_11-00-00.png");
}

// The device clock set back (or the autumn clock change): sixty photos
// dated later than now. The photo just kept stays and is shown first; the
// one kept first goes, and so on at every later keep.
TEST_F(Album, AClockSetBackNeverDropsThePhotoJustKept) {
  auto photo = Photo(8, 12);
  std::string why;
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(PhotoAlbum::Keep(*photo, kMorning.AddSeconds(86400 + 60 * i), &why));
  for (int i = 0; i < 2; ++i) {
    auto kept = PhotoAlbum::Keep(*Photo(8, 12, 3), kMorning.AddSeconds(i), &why);
    ASSERT_TRUE(kept) << why;
    auto photos = PhotoAlbum::List();
    ASSERT_EQ(photos.size(), PhotoAlbum::kMaxPhotos);
    EXPECT_EQ(photos[0].file, kept->file);
    EXPECT_TRUE(fs::exists(kept->path));
    EXPECT_EQ(photos.back().file, PhotoAlbum::KeptName(2 + i, kMorning.AddSeconds(86400 + 60 * (1 + i))));
  }
  // Photos of an older version (named by the date alone) count as kept
  // before every numbered one, whatever their dates.
  std::ofstream(dir / "album" / PhotoAlbum::FileName(kMorning.AddSeconds(999999), 1)) << "old";
  EXPECT_EQ(PhotoAlbum::List().back().file, PhotoAlbum::FileName(kMorning.AddSeconds(999999), 1));
  ASSERT_TRUE(PhotoAlbum::Keep(*photo, kMorning, &why));
  EXPECT_FALSE(fs::exists(dir / "album" / PhotoAlbum::FileName(kMorning.AddSeconds(999999), 1)));
}

TEST_F(Album, NamesOtherThanTheAlbumsOwnAreNotPhotos) {
  for (const char* name : {"photo-000001-2025-06-02_10-00-00.png", "photo-123456789-2025-06-02_10-00-00.png",
                           "photo-2025-06-02_10-00-00.png", "photo-2025-06-02_10-00-00-3.png"})
    EXPECT_TRUE(PhotoAlbum::Parse(name)) << name;
  for (const char* name : {"photo-2025-13-02_10-00-00.png", "photo-2025-06-02_10-00-00-1.png",
                           "photo-2025-06-02_10-00-00.png.tmp", "holiday.png", "photo-2025-06-02_10-00-00.PNG",
                           "../photo-2025-06-02_10-00-00.png", "photo-000000-2025-06-02_10-00-00.png",
                           "photo-0000001-2025-06-02_10-00-00.png", "photo-000001-2025-06-02_10-00-00-2.png"})
    EXPECT_FALSE(PhotoAlbum::Parse(name)) << name;
}

// Reading the album removes what its writer leaves after a crash, and only
// that: a file of the player's own that ends in ".tmp" stays.
TEST_F(Album, OnlyTheWritersOwnLeftoversAreRemoved) {
  std::string why;
  ASSERT_TRUE(PhotoAlbum::Keep(*Photo(8, 12), kMorning, &why));
  const fs::path album = dir / "album";
  const std::vector<std::string> leftovers = {".photo-000002-2025-06-02_10-00-00.png.0123456789ab.tmp",
                                              "photo-2025-06-02_10-00-00.png.tmp"};
  const std::vector<std::string> players = {"notes.tmp", "photo.png.tmp", ".x.0123456789AB.tmp", ".x.0123.tmp"};
  for (const auto& name : leftovers) std::ofstream(album / name) << "half";
  for (const auto& name : players) std::ofstream(album / name) << "mine";
  EXPECT_EQ(PhotoAlbum::List().size(), 1u);
  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(album / name)) << name;
  for (const auto& name : players) EXPECT_TRUE(fs::exists(album / name)) << name;
}

TEST_F(Album, AFinishedShootKeepsExactlyOnePhotoWithTheContestsPixels) {
  app::Harness h(app::HarnessOptions{.dataDir = dir.string()});
  ASSERT_NO_FATAL_FAILURE(testsupport::StartPastSplash(h));
  ASSERT_NO_FATAL_FAILURE(FinishAShoot(h, 3));
  ASSERT_EQ(h.ActiveScene(), "Contest");
  auto photos = PhotoAlbum::List();
  ASSERT_EQ(photos.size(), 1u);
  const auto& girl = GlobalVariables::girlTex();
  ASSERT_TRUE(girl);
  int w = 0, hh = 0;
  EXPECT_EQ(DecodeRgb(photos[0].path, &w, &hh), Rgb(*girl));
  EXPECT_EQ(w, girl->width());
  EXPECT_EQ(hh, girl->height());
}

// Opening a full album decodes no photo in its first frame: the grid's
// cells are all there at once, and their pictures come one a frame after
// it, from the top of the grid.
TEST_F(Album, TheGridComesAtOnceAndItsPicturesOneAFrameAfter) {
  std::string why;
  constexpr int kPhotos = 6;
  for (int i = 0; i < kPhotos; ++i)
    ASSERT_TRUE(PhotoAlbum::Keep(*Photo(20, 36, static_cast<uint8_t>(i)), kMorning.AddSeconds(60 * i), &why));
  app::Harness h(app::HarnessOptions{.dataDir = dir.string()});
  ASSERT_NO_FATAL_FAILURE(testsupport::StartPastSplash(h));
  ASSERT_TRUE(h.LoadScene("Album").ok());
  const std::string grid = "Canvas/Album/Grid/Viewport/Content";
  auto shown = [&] {
    std::vector<bool> out;
    for (int k = 1; k <= kPhotos; ++k) {
      auto* photo = h.Find(grid + "/Photo" + std::to_string(k) + "/Photo");
      out.push_back(photo && photo->GetComponent<eng::RawImage>()->texture() != nullptr);
    }
    return out;
  };
  h.Frame();
  EXPECT_EQ(h.Find(grid)->childCount(), kPhotos);
  EXPECT_EQ(shown(), std::vector<bool>(kPhotos, false)) << "the first frame decodes nothing";
  for (int f = 1; f <= kPhotos; ++f) {
    h.Frame();
    std::vector<bool> want(kPhotos, false);
    for (int k = 0; k < f; ++k) want[static_cast<size_t>(k)] = true;
    EXPECT_EQ(shown(), want) << "frame " << f;
  }
}

// A damaged photo and a stranger's file: the grid shows the good photos
// only, each skip has its log line, and nothing is deleted.
TEST_F(Album, TheSceneSkipsADamagedPhotoAndAForeignFile) {
  std::string why;
  ASSERT_TRUE(PhotoAlbum::Keep(*Photo(20, 36), kMorning, &why));
  ASSERT_TRUE(PhotoAlbum::Keep(*Photo(20, 36, 1), kMorning.AddSeconds(7200), &why));
  std::ofstream(dir / "album" / "photo-2025-06-02_11-00-00.png") << "not a picture at all";
  std::ofstream(dir / "album" / "notes.txt") << "hello";

  app::Harness h(app::HarnessOptions{.dataDir = dir.string()});
  ASSERT_NO_FATAL_FAILURE(testsupport::StartInScene(h, "Album"));
  auto* album = h.Find("AlbumManager")->GetComponent<AlbumManager>();
  ASSERT_EQ(album->photos().size(), 2u);
  EXPECT_EQ(album->photos()[0].when, kMorning.AddSeconds(7200));
  EXPECT_EQ(h.Find("Canvas/Album/Grid/Viewport/Content")->childCount(), 2);
  EXPECT_FALSE(h.Find("Canvas/Album/EmptyNote")->activeSelf());
  bool damaged = false, foreign = false;
  for (const auto& line : eng::Log::Captured()) {
    damaged |= line.text.find("Album: skipped photo-2025-06-02_11-00-00.png") != std::string::npos;
    foreign |= line.text.find("Album: skipped notes.txt") != std::string::npos;
  }
  EXPECT_TRUE(damaged);
  EXPECT_TRUE(foreign);
  EXPECT_TRUE(fs::exists(dir / "album" / "notes.txt"));
}

// The game killed at random moments while it writes big photos: every photo
// the album lists afterwards is whole, and a crash's leftovers go.
TEST_F(Album, AKillDuringTheWriteLeavesNoHalfPhoto) {
  auto big = Photo(900, 1600);
  std::mt19937 rng(7);
  int kills = 0;
  for (int round = 0; round < 12; ++round) {
    const auto listed = PhotoAlbum::List();
    const int number = (listed.empty() ? 0 : listed.front().number) + 1;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string why;
      for (int i = 0;; ++i) PhotoAlbum::Keep(*big, kMorning.AddSeconds(round * 1000 + i), &why);
    }
    // Once the child has finished the first photo of this round (however
    // slow the build), the kill lands at a random moment of a later write.
    const fs::path first = dir / "album" / PhotoAlbum::KeptName(number, kMorning.AddSeconds(round * 1000));
    for (int waited = 0; !fs::exists(first) && waited < 20000; waited += 5)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 60));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    kills += WIFSIGNALED(status);
  }
  EXPECT_EQ(kills, 12);
  const auto photos = PhotoAlbum::List();
  EXPECT_FALSE(photos.empty());
  for (const auto& p : photos) {
    int w = 0, h = 0;
    DecodeRgb(p.path, &w, &h);
    EXPECT_EQ(w, 900) << p.file;
    EXPECT_EQ(h, 1600) << p.file;
  }
  for (const auto& e : fs::directory_iterator(dir / "album"))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();  // List() removed them
}

// Someone who may write into the pictures folder plants symlinks to another
// file: at the name the writer of older versions wrote to first, and at the
// target itself. The other file is never written; the export goes into a
// real file of its own, or says why not.
TEST_F(Album, ExportNeverWritesThroughAPlantedSymlink) {
  std::string why;
  auto kept = PhotoAlbum::Keep(*Photo(20, 36), kMorning, &why);
  ASSERT_TRUE(kept) << why;
  const fs::path pictures = dir / "Pictures";
  fs::create_directories(pictures);
  const fs::path victim = dir / "victim.txt";
  std::ofstream(victim) << "the player's own file";
  fs::create_symlink(victim, pictures / (kept->file + ".tmp"));

  auto copy = PhotoAlbum::Export(*kept, pictures.string(), &why);
  ASSERT_TRUE(copy) << why;
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(*copy)));
  EXPECT_EQ(DecodeRgb(*copy), DecodeRgb(kept->path));
  EXPECT_TRUE(fs::is_symlink(pictures / (kept->file + ".tmp")));

  fs::remove(*copy);
  fs::create_symlink(victim, *copy);
  EXPECT_FALSE(PhotoAlbum::Export(*kept, pictures.string(), &why));
  EXPECT_EQ(why, "it is not a regular file");
  EXPECT_TRUE(eng::Log::Contains(*copy + ": it is not a regular file"));
  EXPECT_TRUE(fs::is_symlink(*copy));
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's own file");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(pictures)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names.size(), 2u) << "no temporary file is left";
}

TEST_F(Album, ExportMakesAMissingFolderAndAFolderItCannotWriteIsSaidInAMessage) {
  std::string why;
  auto kept = PhotoAlbum::Keep(*Photo(20, 36), kMorning, &why);
  ASSERT_TRUE(kept);
  const auto target = dir / "deep" / "Pictures";
  auto copy = PhotoAlbum::Export(*kept, target.string(), &why);
  ASSERT_TRUE(copy) << why;
  EXPECT_EQ(fs::path(*copy), target / kept->file);
  EXPECT_EQ(DecodeRgb(*copy), DecodeRgb(kept->path));

  app::Harness h(app::HarnessOptions{.dataDir = dir.string()});
  ASSERT_NO_FATAL_FAILURE(testsupport::StartInScene(h, "Album"));
  auto* album = h.Find("AlbumManager")->GetComponent<AlbumManager>();
  album->exportFolder = "/proc/makeover-pictures";  // not even root may write there
  ASSERT_TRUE(h.Tap("Canvas/Album/Grid/Viewport/Content/Photo1").ok());
  ASSERT_TRUE(h.Tap("Canvas/Album/Viewer/ExportButton").ok());
  h.Wait(0.3);
  const auto text = h.ReadText("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/Content/Text").value_or("");
  EXPECT_EQ(text.rfind("The photo could not be saved in /proc/makeover-pictures: ", 0), 0u) << text;
}

// The album's folder on a full disk of its own: the finished shoot goes on
// to the contest, the player reads why her photo was not kept, and the
// photo kept before is still whole.
TEST_F(Album, AFullDiskSaysSoInTheNextSceneAndLosesNothingElse) {
  std::string why;
  ASSERT_TRUE(PhotoAlbum::Keep(*Photo(20, 36), kMorning, &why));
  const std::string earlier = PhotoAlbum::List().at(0).file;
  const auto saved = DecodeRgb((dir / "album" / earlier).string());
  fs::rename(dir / "album", dir / "kept");
  testsupport::InOwnSmallDisk(dir / "album", [&] {
    fs::copy_file(dir / "kept" / earlier, dir / "album" / earlier);
    testsupport::FillDisk(dir / "album");
    app::Harness h(app::HarnessOptions{.dataDir = dir.string()});
    ASSERT_NO_FATAL_FAILURE(testsupport::StartPastSplash(h));
    ASSERT_NO_FATAL_FAILURE(FinishAShoot(h, 1));
    h.Wait(0.5);
    EXPECT_EQ(h.ActiveScene(), "Contest");
    EXPECT_TRUE(GlobalVariables::girlTex());
    const auto text = h.ReadText("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/Content/Text").value_or("");
    EXPECT_EQ(text, "Your photo could not be kept in the album: No space left on device.") << text;
    const auto photos = PhotoAlbum::List();
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(DecodeRgb(photos[0].path), saved);
    for (const auto& e : fs::directory_iterator(dir / "album")) EXPECT_NE(e.path().extension(), ".tmp");
  });
}

}  // namespace
}  // namespace game
