// One entry of the back key's scene order.
#pragma once

#include <string>

namespace game {

struct SceneTransition {
  std::string current;           ///< scene in which the back key is pressed
  std::string previous;          ///< scene it leads back to
  bool areYouSurePopUp = false;  ///< ask before leaving
  bool exit = false;             ///< the back key quits the app from here
};

}  // namespace game
