// The fashion contest ("Contest"): the player's photo between two rivals
// drawn from the authored set. The votes count up; when they have, the
// ranking gains its points and the reward of her place is stored as owed
// (one flush), the winner's picture is enlarged, place labels fade in, the
// reward is paid 2 s after the count (at once when she leaves or the game
// goes to the background; at the next start when the game was ended before),
// and the message's OK opens the leaderboard, which shows her climb.
//
// The player's place follows from the effort counter (GlobalVariables::
// itemsUsed): below 3 third, 3 or 4 second, 5 or more first.
//
// Sections: authored; state; the band table; lifecycle; the contest.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Routine.h"
#include "platform/settings/SettingsStore.h"

namespace eng {
class Animator;
class GameObject;
class RawImage;
class Texture;
}  // namespace eng

namespace game {

class ContestManager : public eng::Component {
 public:
  ContestManager() = default;
  ContestManager(const ContestManager&) = default;

  // --- Authored -----------------------------------------------------------
  /// Pictures of possible rivals (at least two).
  std::vector<std::shared_ptr<eng::Texture>> otherGirls;
  /// First rival, the player, second rival.
  eng::Ref<eng::RawImage> pic1, pic2, pic3;
  /// The contest panel's animator, with the triggers "Pic1Upscale",
  /// "Pic2Upscale" and "Pic3Upscale"; the pictures "Pic1" ... "Pic3" (with
  /// "LikesHolder/Text" and "PlaceText") are found under its object.
  eng::Ref<eng::Animator> animator;
  /// Shown in place of the player's photo when there is none (a tester who
  /// opens the contest directly): her model in the current look.
  eng::Ref<eng::GameObject> playerLook;
  /// The part of the player's photo her frame shows (normalised, origin
  /// bottom-left), cut at its centre to the frame's shape.
  eng::Rect playerPhotoView{0, 0, 1, 1};

  // --- State (drawn and decided as the contest plays) ------------------------
  /// The rivals drawn from otherGirls: the first and the second.
  const std::shared_ptr<eng::Texture>& randomGirl1() const { return run_.randomGirl1; }
  const std::shared_ptr<eng::Texture>& randomGirl2() const { return run_.randomGirl2; }
  /// The vote counts, highest first.
  int32_t votes1() const { return run_.votes1; }
  int32_t votes2() const { return run_.votes2; }
  int32_t votes3() const { return run_.votes3; }
  /// A tester's binding: the highest vote count, in place of the one drawn
  /// (read when the count starts, 3 s in).
  void SetVotes1(int32_t votes) { run_.votes1 = votes; }
  /// The vote count given to the player.
  int32_t pointsToAddToPlayer() const { return run_.pointsToAddToPlayer; }
  /// The reward of her place, and the place (1 to 3); 0 until decided.
  int32_t coinsAdded() const { return run_.coinsAdded; }
  int32_t placeWon() const { return run_.placeWon; }

  // --- The band table -----------------------------------------------------
  struct Band {
    int32_t place;
    /// The picture (1 to 3) showing votes1, votes2 and votes3.
    int pictureOf[3];
    const char* trigger;
  };
  /// The player's band for an effort count.
  static Band BandFor(int32_t itemsUsed);
  /// The reward of a place on the live GameBalance (0 without one).
  static int32_t RewardFor(int32_t place);

  // --- Lifecycle ------------------------------------------------------------
  /// Draws the rivals and the votes, shows the pictures, builds the
  /// leaderboard's rows (in the order before this contest's points) and
  /// starts DecideWinner.
  void Start() override;
  /// Leaving before the 2 s payment: the reward is paid now (once).
  void OnDisable() override;
  /// Going to the background before the 2 s payment: paid now (once).
  void OnApplicationPause(bool paused) override;
  void RemapReferences(const eng::ObjectRemap& map) override;

  /// Pays the decided reward unless it was paid already.
  void PayReward();
  bool rewardPending() const { return run_.rewardPending; }

 private:
  eng::Routine DecideWinner();
  void FinishContest();
  eng::GameObject* Picture(int n) const;
  void ShowPlayerEntry();

  struct Run {
    std::shared_ptr<eng::Texture> randomGirl1, randomGirl2;
    int32_t votes1 = 0, votes2 = 0, votes3 = 0;
    int32_t pointsToAddToPlayer = 0;
    int32_t coinsAdded = 0;
    int32_t placeWon = 0;
    bool rewardPending = false;
  };
  eng::RunState<Run> run_;
};

}  // namespace game
