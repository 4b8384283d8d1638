/*
 * Sets label text and node visibility, skipping null references, and rounds doubles.
 */
#include "games/juniper_bingo/common.h"

#include <cmath>

#include "engine/render/label.h"

namespace Games::JuniperBingo {

void SetText(const Core::Ref<Engine::Label>& label, const std::string& text) {
  if (label) label->text = text;
}

void SetShown(const Core::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

// nearbyint follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
std::int64_t RoundHalfEven(double value) {
  return static_cast<std::int64_t>(std::nearbyint(value));
}

}  // namespace Games::JuniperBingo
