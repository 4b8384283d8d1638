/*
 * Declares the views that turn presenter events into visible strips. ToasterContainerView only
 * switches nodes on and off. ToasterView holds the label, the config and the writing helpers, and
 * the game and ways views build their Init on its Follow.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/render/label.h"
#include "slots/toasters/config.h"
#include "slots/toasters/presenters.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::Keypad::Toasters {

// Switches between the pair of toasters of the base game and that of the free spins.
class ToasterContainerView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ToasterContainerView>& type);
  void Init(IToastersPM& pm);

  Core::Ref<Engine::Node> leftToaster;
  Core::Ref<Engine::Node> rightToaster;
  Core::Ref<Engine::Node> freeSpinsLeftToaster;
  Core::Ref<Engine::Node> freeSpinsRightToaster;

 private:
  void ShowPairs(bool normal, bool freeSpins);
};

// A strip that keeps its last message until the next.
class ToasterView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ToasterView>& type);

  Core::Ref<Engine::Label> toasterText;
  Utils::CoinFormat coinFormat{};
  // Applies to text that goes through Write; a direct assignment to the label bypasses it.
  bool forceCapital = false;

 protected:
  // Call it first in Init: it fills messages, which the later handlers read.
  void Follow(IToasterEvents& toaster, ToastersConfigVO config);
  void Write(const std::string& text);
  // Fills the numbered placeholders of the message, then hands the text to the other Write.
  void Write(const std::string& message, std::vector<Core::Value> arguments);
  std::string Coins(std::int64_t amount) const {
    return Utils::FormattingTools::FormatCoins(amount, coinFormat);
  }

  ToastersConfigVO messages;
};

class GameToasterView : public ToasterView {
 public:
  static void Describe(Core::TypeTable<GameToasterView>& type);
  void Init(IGameToasterPM& pm, ToastersConfigVO config);
};

// Writes a payline's pay in that line's colour.
class WaysToasterView : public ToasterView {
 public:
  static void Describe(Core::TypeTable<WaysToasterView>& type);
  void Init(IWaysToasterPM& pm, ToastersConfigVO config);

 private:
  void ShowWinWays(int ways);
  void ShowWinLineCount(int count);
  void ShowWinline(std::int64_t win, int ways);
  void ShowPayline(int paylineId, float colorOffset, std::int64_t win);
  void ShowScatterBucks(std::int64_t win, float colorOffset);
  void ShowWayWinPays(std::int64_t value, int multiplier);
  // Needed because Write sets only the text and leaves the colour of the last tinted message.
  void ResetColor() { toasterText->color = Engine::Color::White(); }
};

}  // namespace Qor::Slots::Keypad::Toasters
