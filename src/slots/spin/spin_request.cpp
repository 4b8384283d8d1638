/*
 * Builds what a spin sends to the backend: a message in the provider's dialect, and a query of
 * text pairs beside it. Build picks the dialect, and each dialect states the bet in its own terms
 * before sharing the steps for flags, events and forced outcomes. SpinQuery repeats the flags,
 * events and features as text and adds what the message builders here are not given, such as
 * whether the spin is automatic.
 */
#include "slots/spin/spin_request.h"

#include "core/numbers.h"
#include "core/text.h"
#include "slots/utils/constants.h"

namespace Qor::Slots::Services::Messages {
namespace {

namespace Keys = Constants::SlotsConstants;
using Qor::GameIntegration::ISpinMessageBuilder;
using Qor::GameIntegration::WeftSpinMessageBuilder;

void AddFlagsAndEvents(ISpinMessageBuilder& builder, const SpinParameters& spin) {
  builder.WithIsBigWin(spin.isBigWin)
      .WithIsLevelUp(spin.isLevelUp)
      .WithCustomEventName(spin.eventName)
      .WithCustomEventKey(spin.eventKey)
      .WithActiveEventsMap(spin.activeEventsMap)
      .WithActiveFeaturesMap(spin.activeFeaturesMap);
}

SpinRequestMessage FinishMessage(ISpinMessageBuilder& builder, GameProvider provider,
                                 const RemoteConfigVO& config) {
  // The forced outcome is added only while the config forces the reels, and before
  // BuildSpinRequest, which produces the finished message.
  if (config.IsForcedReels()) builder.WithForcedOutcome(ForcedOutcomeParams(config), provider);
  return builder.WithProvider(provider).BuildSpinRequest(config.GameId);
}

}  // namespace

std::optional<SpinRequestMessage> SpinMessageFactory::Build(GameProvider gameProvider,
                                                            const RemoteConfigVO& config,
                                                            const SpinParameters& spin) {
  if (gameProvider == GameProvider::Vennel) return BuildVennelMessage(config, spin);
  if (gameProvider == GameProvider::Apex5) return BuildApex5Message(config, spin);
  // Callers must check for the empty result before they send anything.
  return std::nullopt;
}

SpinRequestMessage SpinMessageFactory::BuildVennelMessage(const RemoteConfigVO& config,
                                                          const SpinParameters& spin) {
  WeftSpinMessageBuilder builder;
  // This dialect takes the base bet and the coin value apart, with no total.
  builder.WithBaseBet(spin.baseBet).WithCoinValue(spin.coinValue);
  AddFlagsAndEvents(builder, spin);
  return FinishMessage(builder, GameProvider::Vennel, config);
}

SpinRequestMessage SpinMessageFactory::BuildApex5Message(const RemoteConfigVO& config,
                                                         const SpinParameters& spin) {
  WeftSpinMessageBuilder builder;
  // Here the coin value goes out as the multiplier, and the total is worked out on this side. The
  // product is taken in 64 bits: 50 * 100 gives 5000, while 100000 * 50000 would overflow 32 bits
  // and is capped at 2147483647.
  builder.WithMultiplier(spin.coinValue)
      .WithLines(config.NumberOfWays)
      .WithTotalBet(Core::Saturate<std::int32_t>(std::int64_t{spin.coinValue} * spin.baseBet));
  AddFlagsAndEvents(builder, spin);
  // Only -1 means that no choice was made, so a choice of 0 is sent.
  if (spin.bonusChoice != kNoBonusChoice) builder.WithBonusChoice(spin.bonusChoice);
  return FinishMessage(builder, GameProvider::Apex5, config);
}

Qor::GameIntegration::ForcedOutcomeVO ForcedOutcomeParams(const RemoteConfigVO& config) {
  return {.Format = config.debugPanelForcedOutcomeParams,
          .ReelStops = config.forcedReelStops,
          .Extra = config.forcedExtraArgs};
}

TextMap SpinQuery(const SpinParameters& spin, bool isAutoSpin,
                  const Modules::Games::IBigWinMomentModel* bigWinMoment) {
  TextMap query{{Keys::BIGWIN_MOMENTS_ENABLED, Core::ToText(spin.isBigWin)},
                {Keys::USER_LEVEL_PROGRESSION_ENABLED, Core::ToText(spin.isLevelUp)},
                {Keys::IS_AUTO_SPIN, Core::ToText(isAutoSpin)}};
  // The key is left out, not sent as false, when the model is null or its feature is off. With the
  // feature on, it tells whether the experience is the FTUE one.
  if (bigWinMoment && bigWinMoment->IsFeatureEnabled()) {
    query[Keys::WIN_EXP_FLAG] =
        Core::ToText(bigWinMoment->ExperienceType() == Modules::Games::ExperienceType::FTUEWinExperience);
  }
  // A name without a key, or a key without a name, drops all three custom-event entries, including
  // the long-term flag.
  if (!spin.eventName.empty() && !spin.eventKey.empty()) {
    query[Keys::CUSTOM_EVENT_KEY] = spin.eventKey;
    query[Keys::CUSTOM_EVENT_NAME] = spin.eventName;
    query[Keys::IS_CUSTOM_LONG_TERM_ENABLED] = Core::ToText(spin.isCustomLongTermEnabled);
  }
  AddEntriesToQuery(query, Keys::EVENTS_KEY, spin.activeEventsMap);
  AddEntriesToQuery(query, Keys::FEATURES_KEY, spin.activeFeaturesMap);
  return query;
}

void AddEntriesToQuery(TextMap& query, const std::string& key, const TextMap& entries) {
  std::vector<std::string> pairs;
  for (const auto& [name, value] : entries) pairs.push_back(name + ":" + value);
  // Going through emplace keeps a value that the query already holds under this key.
  if (!pairs.empty()) query.emplace(key, Core::Join(pairs, ","));
}

}  // namespace Qor::Slots::Services::Messages
