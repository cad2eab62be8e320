// A coin counter on screen: shows the balance and counts up or down to a
// new balance in about a hundred small steps.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace eng {
class Text;
}

namespace game {

class CurrencyHolder : public eng::Component {
 public:
  /// Authored: the text that shows the balance.
  eng::Ref<eng::Text> text;

  void Start() override;
  void RemapReferences(const eng::ObjectRemap& map) override;
  /// After every change of the balance: same as UpdateWithFill().
  void UpdateHolder() { UpdateWithFill(); }
  void UpdateWithFill();
  void UpdateWithoutFill();

 private:
  eng::Routine Fill();
};

}  // namespace game
