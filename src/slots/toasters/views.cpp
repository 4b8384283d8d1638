/*
 * Writes the presenters' events out as text on two strips, and shows or hides the strips. Each
 * strip's view subscribes in Init: Follow takes the config and handles the shared events, then the
 * view adds its own. A message comes from the config, has its placeholders filled in and reaches
 * the label through Write, except for the bonus retrigger text. The ways strip also tints its
 * label, and that colour stays until ResetColor or another tint.
 */
#include "slots/toasters/views.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/text.h"
#include "slots/keypad/controls.h"

namespace Qor::Slots::Keypad::Toasters {
namespace {

// At full saturation and brightness, for a hue from 0 to 1.
Engine::Color ToasterHue(float hue) {
  // Each channel is the same curve over the six sixths of the hue circle, shifted by its offset.
  // Hue 0 gives 1 for offset 0 and 0 for offsets 4 and 2, which is red; a hue of 1/3 gives green.
  const auto channel = [hue](float offset) {
    return std::clamp(std::abs(std::fmod(hue * 6 + offset, 6.f) - 3) - 1, 0.f, 1.f);
  };
  return {channel(0), channel(4), channel(2), 1};
}

}  // namespace

void ToasterContainerView::Describe(Core::TypeTable<ToasterContainerView>& type) {
  using Self = ToasterContainerView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("leftToaster", &Self::leftToaster)
      .Field("rightToaster", &Self::rightToaster)
      .Field("freeSpinsLeftToaster", &Self::freeSpinsLeftToaster)
      .Field("freeSpinsRightToaster", &Self::freeSpinsRightToaster);
}

void ToasterContainerView::Init(IToastersPM& pm) {
  pm.OnShowToasters.Add(this, [this] { ShowPairs(true, true); });
  pm.OnHideToasters.Add(this, [this] { ShowPairs(false, false); });
  pm.OnShowFreeSpinsToasters.Add(this, [this] { ShowPairs(false, true); });
  pm.OnShowNormalToasters.Add(this, [this] { ShowPairs(true, false); });
}

// Sets both pairs on each call, so the result does not depend on what was shown before.
void ToasterContainerView::ShowPairs(bool normal, bool freeSpins) {
  SetActiveIfPresent(leftToaster, normal);
  SetActiveIfPresent(rightToaster, normal);
  SetActiveIfPresent(freeSpinsLeftToaster, freeSpins);
  SetActiveIfPresent(freeSpinsRightToaster, freeSpins);
}

void ToasterView::Describe(Core::TypeTable<ToasterView>& type) {
  using Self = ToasterView;
  type.Base<Engine::Component>()
      .Field("toasterText", &Self::toasterText)
      .Field("coinFormat", &Self::coinFormat)
      .Field("forceCapital", &Self::forceCapital);
}

void ToasterView::Follow(IToasterEvents& toaster, ToastersConfigVO config) {
  // The handlers read messages when they run, so the config has to be in place before an event
  // arrives.
  messages = std::move(config);
  toaster.OnClear.Add(this, [this] { Write(""); });
  toaster.OnDisplayBonusRound.Add(this, [this] { Write(messages.bonusRoundMessage); });
  toaster.OnDisplayBonusRoundEnded.Add(this, [this] { Write(messages.bonusRoundEndedMessage); });
  toaster.OnDisplayFreeGamesWin.Add(this, [this](std::int64_t win) {
    // Zero counts as no win: 0 writes the no-win text, 1 and up the win text with its coins.
    if (win <= 0) return Write(messages.freeGamesNoWinMessage);
    Write(messages.freeGamesWinMessage, {Coins(win)});
  });
}

void ToasterView::Write(const std::string& text) {
  toasterText->text = forceCapital ? Core::ToUpper(text) : text;
}

// The list is taken by value because it is padded here. With one argument it is filled up with {1}
// to {9}, so a message that mentions {2} shows {2}.
void ToasterView::Write(const std::string& message, std::vector<Core::Value> arguments) {
  // A placeholder that has no argument stands for itself.
  constexpr std::size_t kPlaceholders = 10;
  while (arguments.size() < kPlaceholders) arguments.emplace_back(Core::Format("{{{0}}}", arguments.size()));
  // Capitals are applied after the arguments are in, so they reach the coin amounts too.
  Write(Core::FormatValues(message, arguments));
}

void GameToasterView::Describe(Core::TypeTable<GameToasterView>& type) {
  using Self = GameToasterView;
  type.Base<ToasterView>().Inject(&Self::Init);
}

void GameToasterView::Init(IGameToasterPM& pm, ToastersConfigVO config) {
  Follow(pm, std::move(config));
  pm.OnDisplayGameTotalWin.Add(
      this, [this](std::int64_t win) { Write(messages.gameTotalWinMessage, {Coins(win)}); });
  pm.OnDisplayGameOver.Add(this, [this] { Write(messages.gameOverMessage); });
  pm.ShowRequested.Add(this, [this] { GetNode().SetActive(true); });
  pm.HideRequested.Add(this, [this] { GetNode().SetActive(false); });
}

void WaysToasterView::Describe(Core::TypeTable<WaysToasterView>& type) {
  using Self = WaysToasterView;
  type.Base<ToasterView>().Inject(&Self::Init);
}

void WaysToasterView::Init(IWaysToasterPM& pm, ToastersConfigVO config) {
  Follow(pm, std::move(config));
  // A second handler on the same event: the one from Follow empties the text, this one takes back
  // the colour that a payline or scatter pay has set.
  pm.OnClear.Add(this, &WaysToasterView::ResetColor);
  pm.OnDisplayBonusRoundEnded.Add(this, &WaysToasterView::ResetColor);
  pm.OnDisplayGameWays.Add(
      this, [this](int ways, std::int64_t bet) { Write(messages.gameWaysMessage, {ways, Coins(bet)}); });
  pm.OnDisplayWinWays.Add(this, &WaysToasterView::ShowWinWays);
  pm.OnDisplayWinLineCount.Add(this, &WaysToasterView::ShowWinLineCount);
  pm.OnDisplayWinline.Add(this, &WaysToasterView::ShowWinline);
  pm.OnShowPayline.Add(this, &WaysToasterView::ShowPayline);
  pm.OnShowScatterBucks.Add(this, &WaysToasterView::ShowScatterBucks);
  pm.OnShowWayWinPays.Add(this, &WaysToasterView::ShowWayWinPays);
  pm.OnDisplayBonusSelect.Add(this, [this] { Write(messages.bonusSelectMessage); });
  // The one message that is never put in capitals.
  pm.OnDisplayBonusRetrigger.Add(this, [this] { toasterText->text = messages.bonusRetriggerMessage; });
  pm.ShowToasterRequested.Add(this, [this] { GetNode().SetActive(true); });
  pm.HideToasterRequested.Add(this, [this] { GetNode().SetActive(false); });
}

void WaysToasterView::ShowWinWays(int ways) {
  // Covers 0 as well as 1; the number is not passed to the single-way text.
  if (ways < 2) return Write(messages.winSingleWayMessage);
  Write(messages.winWaysMessage, {ways});
}

void WaysToasterView::ShowWinLineCount(int count) {
  if (count < 2) return Write(messages.winlineMessageOnlyOneWay);
  Write(messages.winlineMessage, {count});
}

void WaysToasterView::ShowWinline(std::int64_t win, int ways) {
  if (win < 1) return;
  if (ways < 2) return Write(messages.winlineMessageOnlyOneWay, {Coins(win)});
  // The win is split over the ways: 600 on 3 ways writes 200, 3 and 600. The check above keeps
  // ways at 2 or more here, so the division cannot be by zero.
  Write(messages.winlineMessage, {Coins(win / ways), ways, Coins(win)});
}

void WaysToasterView::ShowPayline(int paylineId, float colorOffset, std::int64_t win) {
  // An id of -1 leaves both text and colour untouched.
  if (paylineId == -1) return;
  // Ids count from 0 and are shown from 1, so id 4 is written as 5.
  Write(messages.paylineMessage, {paylineId + 1, Coins(win)});
  toasterText->color = ToasterHue(colorOffset);
}

void WaysToasterView::ShowScatterBucks(std::int64_t win, float colorOffset) {
  Write(messages.scatterBucksMessage, {Coins(win)});
  toasterText->color = ToasterHue(colorOffset);
}

void WaysToasterView::ShowWayWinPays(std::int64_t value, int multiplier) {
  if (value < 1 || multiplier < 1) return;
  // These pays are written in white, so a hue left by an earlier payline has to go first.
  ResetColor();
  if (multiplier == 1) return Write(messages.wayWinPaysMessageSingle, {Coins(value)});
  // A value of 50 with multiplier 3 writes 50, 3 and 150.
  Write(messages.wayWinPaysMessage, {Coins(value), multiplier, Coins(value * multiplier)});
}

}  // namespace Qor::Slots::Keypad::Toasters
