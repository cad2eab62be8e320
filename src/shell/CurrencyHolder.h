// A coin counter on screen: shows the balance and counts up or down to a
// new balance in about a hundred small steps.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace eng {
class Text;
}

namespace game {

class CurrencyHolder : public eng::Component {
 public:
  CurrencyHolder() = default;
  /// Copies the authored text reference, not a fill in progress.
  CurrencyHolder(const CurrencyHolder&) = default;

  /// Authored: the text that shows the balance.
  eng::Ref<eng::Text> text;

  /// Without a GameBalance the counter hides its object; otherwise it
  /// registers in GameBalance::holders() and shows the balance.
  void Start() override;
  void RemapReferences(const eng::ObjectRemap& map) override;
  /// After every change of the balance: same as UpdateWithFill().
  void UpdateHolder() { UpdateWithFill(); }
  /// Counts from the number shown to the balance: a step every 0.01 s (at
  /// least a frame each), progress a += 0.01 in single precision, shown as
  /// start + (balance - start) * min(a, 1) truncated; 100 to 300 shows 102,
  /// 104, ... 299 (the hundredth) and then 300. A fill in progress is
  /// replaced by the new one, which starts from the number shown. On a
  /// counter that is switched off the balance is shown at once.
  void UpdateWithFill();
  /// Shows the balance at once (ending a fill in progress).
  void UpdateWithoutFill();

 private:
  eng::Routine Fill();
  struct Run {
    eng::RoutineHandle fill;
  };
  eng::RunState<Run> run_;
};

}  // namespace game
