#include "shell/CurrencyHolder.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "shell/GameBalance.h"

namespace game {

namespace {

/// The number a counter's text shows, or nullopt when it shows none.
std::optional<int32_t> ShownNumber(const eng::Text* text) {
  if (!text) return std::nullopt;
  const std::string& s = text->text();
  int32_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

void Show(eng::Text* text, int32_t value) {
  if (text) text->SetText(std::to_string(value));
}

}  // namespace

void CurrencyHolder::Start() {
  if (!GameBalance::Instance()) {
    gameObject()->SetActive(false);
    return;
  }
  GameBalance::holders().push_back(eng::Ref<CurrencyHolder>(this));
  UpdateWithoutFill();
}

void CurrencyHolder::RemapReferences(const eng::ObjectRemap& map) { text = map.Map(text); }

void CurrencyHolder::UpdateWithFill() {
  // A counter that is switched off cannot run a routine: it shows the balance
  // at once, so it is right when it comes back.
  if (!isActiveAndEnabled()) {
    UpdateWithoutFill();
    return;
  }
  // A new fill replaces one in progress; it starts from the number shown now
  // and ends on the latest balance.
  StopCoroutine(run_.fill);
  run_.fill = StartCoroutine(Fill());
}

void CurrencyHolder::UpdateWithoutFill() {
  StopCoroutine(run_.fill);
  Show(text.Get(), GameBalance::currentCoins());
}

eng::Routine CurrencyHolder::Fill() {
  const int32_t coins = GameBalance::currentCoins();
  // A text that shows no number (never the case once Start has run) has
  // nothing to count from: the fill then goes straight to the balance.
  const int32_t startCoins = ShownNumber(text.Get()).value_or(coins);
  // The difference in 64 bits (it may pass the 32-bit range), then the step
  // arithmetic in single precision, as the counter has always counted.
  const float span = static_cast<float>(static_cast<int64_t>(coins) - startCoins);
  float a = 0.0f;
  co_await eng::Wait(0.01f);
  for (;;) {
    a += 0.01f;
    if (a >= 1.0f) {
      // The last step: start + span * 1 is the balance itself (exactly, even
      // where single precision could not hold it).
      Show(text.Get(), coins);
      co_return;
    }
    const float shown = static_cast<float>(startCoins) + span * std::min(a, 1.0f);
    // Near the ends of the 32-bit range single precision rounds past them
    // (2147483647 is 2147483648 as a float): the step stays between the two
    // numbers it counts between, and only then becomes a whole number.
    const double low = std::min(startCoins, coins), high = std::max(startCoins, coins);
    Show(text.Get(), static_cast<int32_t>(std::clamp(static_cast<double>(shown), low, high)));
    co_await eng::Wait(0.01f);
  }
}

}  // namespace game
