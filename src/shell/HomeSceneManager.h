// The home scene's controller: asks for the player's name on the first
// visit and enters it into the global ranking.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace eng {
class InputField;
class Text;
}  // namespace eng

namespace game {

class HomeSceneManager : public eng::Component {
 public:
  /// Starts StartC: 0.3 s after the scene starts, opens the name pop-up
  /// "PopUps/PopUpEnterYourName" (below "Canvas") while no "PlayerName" is
  /// stored.
  void Start() override;

  /// Stores `name` as "PlayerName" (flushed), appends it with 0 points to the
  /// ranking, makes it the ranking's player name and stores the ranking.
  /// Ignored (with a log line) when the name is empty or a name is already
  /// stored: the name is given once, so a second tap on OK while the pop-up
  /// closes adds no second entry.
  void SaveName(const std::string& name);
  /// The same with the text element that holds the typed name.
  void SaveName(const eng::Text* text);
  void SaveName(const eng::InputField* field);

 private:
  eng::Routine StartC();
};

}  // namespace game
