/*
 * Shows a tracer and a burst of coins the first time each winning payline appears after a spin.
 * Ember777FanFare keeps one flag for each payline, clears them all when a result arrives, and sets
 * the size of the burst from the tier of the win. ShowTracerPayline asks it for leave whenever its
 * node is enabled, so a line that is shown again in the same spin stays quiet. The tracer is
 * stopped by a delayed call, or sooner by Deactivate. The win message is separate and just fills
 * and shows a label.
 */
#include "games/ember777_rfk/fanfare.h"

#include <cmath>

#include "core/format.h"
#include "core/type_registry.h"
#include "engine/render/particles.h"
#include "engine/scene/context.h"
#include "games/ember777_rfk/helpers.h"
#include "plinth/logger/qor_log.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::RFK_Ember777 {

using WinTiersSystem::WinTiers;

namespace {

std::string KeyOf(int line) {
  return "Line " + std::to_string(line);
}

}  // namespace

const std::vector<std::pair<WinTiers, float>>& Ember777FanFare::WinTiersRange() {
  // MegaWin ranks above HugeWin among the tiers, yet has the smaller value, as the fanfare has always had it.
  static const std::vector<std::pair<WinTiers, float>> range = {
      {WinTiers::SmallWin1, 3},   {WinTiers::SmallWin2, 3},   {WinTiers::MediumWin1, 5},
      {WinTiers::MediumWin2, 10}, {WinTiers::BigWin, 20},     {WinTiers::MegaWin, 30},
      {WinTiers::HugeWin, 50},    {WinTiers::UltimateWin, 50}};
  return range;
}

float Ember777FanFare::GetCoinParticleInRange(WinTiers tier) {
  const auto& range = WinTiersRange();
  const float first = range.front().second;
  const float last = range.back().second;
  const auto found = std::ranges::find(range, tier, &std::pair<WinTiers, float>::first);
  const float value = found == range.end() ? first : found->second;
  // Maps the tier values from 3 to 50 onto 3 to 18. BigWin has 20, so (20 - 3) / 47 * 15 + 3 is
  // about 8.4; UltimateWin gives 18, and a tier that is not in the table gives 3.
  return (value - first) / (last - first) * 15 + first;
}

void Ember777FanFare::Initialize(SpinResultReceivedSignal& spinResultReceivedSignal,
                                 IPaylinesModel& paylinesModel, IBetModel& betModel,
                                 WinTiersSystem::WinTiersModel& winTiersModel,
                                 IWinDataProvider& winDataProvider) {
  paylines = paylinesModel;
  winTiers = winTiersModel;
  winData = winDataProvider;
  spinResultReceivedSignal.Event.Add(this, [this] { SpinReceived(); });
  betModel.Updated.Add(this, &Ember777FanFare::BetModelUpdated);
}

void Ember777FanFare::SpinReceived() {
  // The flags are created once, at the first result, from the number of paylines at that time.
  // Paylines added later get no flag and so no fanfare.
  if (!keysCreated) InitFanFare();
  ResetFanFare(false);
}

void Ember777FanFare::InitFanFare() {
  keysCreated = true;
  for (int line = 1; line <= Core::Count(paylines->Paylines()); ++line)
    fanfareShown.emplace(KeyOf(line), false);
}

void Ember777FanFare::ResetFanFare(bool shown) {
  for (int line = 1; line <= Core::Count(fanfareShown); ++line) {
    const auto key = fanfareShown.find(KeyOf(line));
    if (key != fanfareShown.end()) key->second = shown;
  }
}

// Answers true once per line and spin, and sets the flag as it does so, which means that asking
// uses up the turn. An unknown id or a line already shown gives false and leaves coinParticle
// untouched.
bool Ember777FanFare::ShouldShowFaneFare(const std::string& payLineId, float& coinParticle) {
  const auto key = fanfareShown.find(payLineId);
  if (key == fanfareShown.end() || key->second) return false;
  coinParticle = GetWinTier(payLineId);
  key->second = true;
  return true;
}

float Ember777FanFare::GetWinTier(const std::string& payLineId) const {
  const std::vector<WinLineVO>& lines = winData->GetWinLinesBeforePostProcess();
  // A line that is not among the wins gets 0 coins. For the others the tier comes from the whole
  // win of the spin, so all winning lines get the same amount.
  if (std::ranges::none_of(lines, [&](const WinLineVO& line) { return line.PaylineID == payLineId; }))
    return 0;
  return GetCoinParticleInRange(winTiers->GetTierForWin(winData->GetWinAsMultipleOfBet()));
}

void ShowTracerPayline::Describe(Core::TypeTable<ShowTracerPayline>& type) {
  using Self = ShowTracerPayline;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("_TracePrefab", &Self::_TracePrefab)
      .Field("_CoinPrefab", &Self::_CoinPrefab)
      .Field("_CoinOffset", &Self::_CoinOffset)
      .Field("_TraceTime", &Self::_TraceTime)
      .Method("StopTracer", &Self::StopTracer)
      .Method("Deactivate", &Self::Deactivate);
}

void ShowTracerPayline::OnCreate() {
  payline = GetNode().Get<ShowVectorPaylines>();
  if (!payline) Plinth::Logger::QorLog::LogError("Vector Payline not setup");
}

void ShowTracerPayline::OnEnable() {
  // Does nothing until the payline component has been found and the fanfare injected.
  if (!payline || !showFanFare) return;
  // The path is copied from the payline on the first enabling and kept from then on.
  if (!pathTaken) {
    pathTaken = true;
    path = payline->lines;
  }
  float coins = 0;
  // Asked last, since a yes marks the line as shown.
  if (!showFanFare->ShouldShowFaneFare(payline->lineNumber, coins)) return;
  RunTracer(_TraceTime);
  ShowCoins(coins);
}

void ShowTracerPayline::RunTracer(float time) {
  if (!_TracePrefab) return;
  Engine::Node& made = _TracePrefab->Instantiate(&GetNode());
  if (path.empty() || isTracerRunning) {
    made.Destroy();
    return;
  }
  isTracerRunning = true;
  tracer = made;
  // The move gets 0.3 less than the delay of StopTracer, so with a time of 1 it is given 0.7 and
  // the tracer has a moment at the end of the path.
  Helpers::LinearPathMove(made, path, time - 0.3f, true);
  // Uses the name under which Describe registers the method; Deactivate cancels the call by the
  // same name.
  CallLater("StopTracer", time);
}

void ShowTracerPayline::StopTracer() {
  if (tracer) {
    if (auto* particles = tracer->Get<Engine::Particles>()) particles->Stop();
    // Waits a second before destroying the node, so that particles already in the air can fade.
    // The reference is dropped below, so the next tracer starts afresh.
    tracer->DestroyAfter(1);
  }
  isTracerRunning = false;
  tracer = {};
}

void ShowTracerPayline::ShowCoins(float coinValue) {
  if (!_CoinPrefab) return;
  // Under the game rather than the scene's root, so that a burst never outlives the machine.
  Engine::Context* game = GetNode().GetInParents<Engine::Context>();
  Engine::Node& coins = _CoinPrefab->Instantiate(game != nullptr ? &game->GetNode() : &GetNode().TopNode());
  // The rate is a whole number: 8.4 becomes 8.
  if (auto* particles = coins.Get<Engine::Particles>()) particles->rate = std::floor(coinValue);
  // The burst sits at the last point of the payline, or at this node's origin when the line has no
  // points. That point is local, so it is converted before the offset is added.
  const Engine::Vec3 end = payline->lines.empty() ? Engine::Vec3() : payline->lines.back();
  const Engine::Vec3 world = GetNode().LocalToWorld(end);
  coins.SetPosition({world.x + _CoinOffset.x, world.y + _CoinOffset.y, 0.001f});
}

void ShowTracerPayline::Deactivate() {
  // The pending call is cancelled first, or it could later cut short a tracer started after the
  // node is enabled again.
  if (isTracerRunning) {
    CancelCalls("StopTracer");
    StopTracer();
  }
  GetNode().SetActive(false);
}

void ShowTracerPayline::OnDestroy() {
  // A tracer that is still running goes at once, without the delay that StopTracer gives it.
  if (tracer) tracer->Destroy();
}

void WinMessageEmber777::Describe(Core::TypeTable<WinMessageEmber777>& type) {
  using Self = WinMessageEmber777;
  type.Base<Engine::Component>()
      .Field("animator", &Self::animator)
      .Field("showBoolParameter", &Self::showBoolParameter)
      .Field("messageLabel", &Self::messageLabel)
      .Field("winMessageFormat", &Self::winMessageFormat);
}

void WinMessageEmber777::Show(const WinLineVO& winLine) {
  if (messageLabel) {
    // In the format, {0} is the payline's id and {1} the win with commas. The text is set before
    // the animator shows it.
    messageLabel->text =
        Core::Format(winMessageFormat, winLine.PaylineID,
                     Utils::FormattingTools::FormatCoins(winLine.WinValue, Utils::CoinFormat::Commas));
  }
  if (animator && !showBoolParameter.empty()) animator->SetBool(showBoolParameter, true);
}

void WinMessageEmber777::Hide() {
  // Only the animator's bool changes; the text stays, so it can still be read while the message
  // leaves.
  if (animator && !showBoolParameter.empty()) animator->SetBool(showBoolParameter, false);
}

void RegisterFanfare(Core::TypeRegistry& registry) {
  registry.AddAs<ShowVectorPaylines>("ShowVectorPaylines");
  registry.AddAs<ShowTracerPayline>("ShowTracerPayline");
  registry.AddAs<WinMessageEmber777>("WinMessageEmber777");
}

}  // namespace Qor::Slots::RFK_Ember777
