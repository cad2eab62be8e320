// "LikeDislikeFashionStylistChoice": the model wears the stylist's proposal.
// A like pays the stylist, makes the proposal the current outfit, puts the
// player in the contest's first-place band and returns to a salon; what a
// dislike leads to is bound in the scene.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "wardrobe/LookLoader.h"

namespace eng {
class GameObject;
}

namespace game {

class LikeDislikeManager : public eng::Component {
 public:
  /// Effort value of a liked proposal: the first-place band of the contest.
  static constexpr int32_t kLikedItemsUsed = 50;

  // Authored: the layer holders of the scene's model.
  LookHolders holders;

  void Start() override;

  /// The proposal's garments and shoes on the model.
  void LoadOutfit();
  /// The chosen hairstyle on the model (the scene's own hair when none).
  void LoadHair();
  /// Takes the proposal for the stylist's price. With too few coins nothing
  /// changes and the not-enough-coins dialog offers coins for a video.
  void Liked();
  /// Nothing in code: the dislike button's bindings decide what follows.
  void Disliked() {}
};

}  // namespace game
