/*
 * Runs a big-win celebration as a chain of count-ups, one per tier, up to the tier that the win
 * has reached. Start fixes the bet and the reached tier, and Tick then drives Advance, which shows
 * the value and moves on to the next tier or the finale. Skip cuts this short. The sound driver
 * plays what the model tells it to, and the model reports the end of the counting and the end of
 * the animation separately, each with its own waiters. The installer binds these parts and exposes
 * model methods as delegates.
 */
#include "slots/big_win/celebration.h"

#include "core/numbers.h"
#include "slots/logging/log.h"
#include "slots/utils/bind_delegate.h"

namespace Qor::Slots::WinPresentation::Features::BigWin {

void BigWinTierVO::Describe(Core::TypeTable<BigWinTierVO>& type) {
  using Self = BigWinTierVO;
  type.Field("name", &Self::Name)
      .Field("value", &Self::Value)
      .Field("musicLoop", &Self::MusicLoop)
      .Field("bigWinTierSetTime", &Self::BigWinTierSetTime);
}

void BigWinSmallTierSoundsVO::Describe(Core::TypeTable<BigWinSmallTierSoundsVO>& type) {
  using Self = BigWinSmallTierSoundsVO;
  type.Field("sound", &Self::sound)
      .Field("freeSpinsSound", &Self::freeSpinsSound)
      .Field("soundTerm", &Self::soundTerm)
      .Field("freeSpinsSoundTerm", &Self::freeSpinsSoundTerm);
}

void BigWinVO::Describe(Core::TypeTable<BigWinVO>& type) {
  using Self = BigWinVO;
  type.Field("startFromAcummulatedWinInFreespins", &Self::StartFromAcummulatedWinInFreespins)
      .Field("bigWinTiers", &Self::BigWinTiers)
      .Field("BigWinTierIndex", &Self::BigWinTierIndex);
}

void BigWinInstallerConfigVO::Describe(Core::TypeTable<BigWinInstallerConfigVO>& type) {
  using Self = BigWinInstallerConfigVO;
  type.Field("shouldNotRestartOnTier", &Self::shouldNotRestartOnTier)
      .Field("bigWinSounds", &Self::bigWinSounds)
      .Field("voiceOverSounds", &Self::voiceOverSounds)
      .Field("bigWinVO", &Self::bigWinVO)
      .Field("smallerTiersSounds", &Self::smallerTiersSounds);
}

void BigWinSoundDriver::PlayTier(const Audio::AudioClip& clip, bool playTransition,
                                 bool shouldNotRestartOnTier) {
  if (playTransition)
    sources.SoundEffects().PlayOneShot(clips.GetAudioClip(BigWinSounds::BIG_WIN_TRANSITION));
  // The flag is touched only in this mode: the first tier sets it and starts the loop, and later
  // tiers return here with that loop still running. The transition sound above has played either
  // way.
  if (shouldNotRestartOnTier && std::exchange(isLoopPlaying, true)) return;
  if (clip) loop.PlayLoop(clip);
  sources.Music().SetMute(true);
}

void BigWinSoundDriver::PlayFinale() {
  StopLoop();
  coinShower.Stop();
  // Effects are stopped before the end sound because both use the same source; the other order
  // would cut the end sound off.
  sources.SoundEffects().Stop();
  sources.SoundEffects().PlayOneShot(clips.GetAudioClip(BigWinSounds::BIG_WIN_END));
}

void BigWinSoundDriver::PlaySmallTierFinale(const Audio::AudioClip& clip) {
  StopLoop();
  smallerTiers.Stop();
  smallerTiers.PlayOneShot(clip);
}

void BigWinSoundDriver::StopLoop() {
  loop.Stop();
  // Cleared so that the next celebration starts its own loop.
  isLoopPlaying = false;
  sources.Music().SetMute(false);
}

void BigWinPresentationModel::StartForDelegate(Core::Action<> completeCallback) {
  // Added before Start, which completes at once when there are no tiers and would otherwise miss
  // this callback.
  completionWaiters.Add(completeCallback);
  Start();
}

void BigWinPresentationModel::Start() {
  // Completing here keeps callers from waiting for a celebration that never begins.
  if (config.BigWinTiers().empty()) {
    Log::ERROR("There are no big-win tiers to celebrate with");
    return NotifyAnimationCompleted();
  }
  bet = bets.CurrentTotalBet();
  // Must come before PlayOpening, which chooses its sounds by the reached tier. Likewise the
  // free-spins total below has to be stored before ShowValue adds it.
  reachedTierIndex = FindReachedTier();
  PlayOpening();
  freespinsAcummulatedWins = freeSpins.LastSpinRunningTotalWin();
  AnimationRequested.Raise();
  ShowValue(0);
  currentTierIndex = 0;
  publishAwarded(bet, wins.TotalWin(), Core::At(config.BigWinTiers(), reachedTierIndex).Name);
  BeginTier();
}

// The first tier is granted without a check. With tier values 10, 25 and 50, a win of 30 times the
// bet passes 25, fails 50 and gives index 1.
int BigWinPresentationModel::FindReachedTier() const {
  const auto& tiers = config.BigWinTiers();
  int reached = 0;
  while (Core::HasIndex(tiers, reached + 1) &&
         wins.GetWinAsMultipleOfBet() >= static_cast<float>(Core::At(tiers, reached + 1).Value))
    ++reached;
  return reached;
}

// Null means that the reached tier has the full big-win sounds. The choice depends on the reached
// tier and not the current one, so opening, tiers and finale stay consistent.
const BigWinSmallTierSoundsVO* BigWinPresentationModel::SmallTierSounds() const {
  const auto& list = config.SmallerTierSounds();
  return Core::HasIndex(list, reachedTierIndex) ? &Core::At(list, reachedTierIndex) : nullptr;
}

void BigWinPresentationModel::PlayOpening() {
  if (const auto* small = SmallTierSounds())
    return sounds.PlaySmallTierCountupSound(freeSpins.IsInFreespins() ? small->freeSpinsSound : small->sound);
  freeSpins.IsInFreespins() ? sounds.PlayFGCoinShowerSound() : sounds.PlayCoinShowerSound();
}

void BigWinPresentationModel::PlayFinale() {
  const auto* small = SmallTierSounds();
  if (small == nullptr) return sounds.PlayFinale();
  sounds.PlaySmallTierFinale(freeSpins.IsInFreespins() ? small->freeSpinsSoundTerm : small->soundTerm);
}

void BigWinPresentationModel::BeginTier() {
  const auto& tiers = config.BigWinTiers();
  const BigWinTierVO& tier = Core::At(tiers, currentTierIndex);
  if (SmallTierSounds() == nullptr)
    sounds.PlayTier(tier.MusicLoop, currentTierIndex != 0, config.ShouldNotRestartOnTier());
  // Times are indexed by the tiers still to come: when tier 2 is reached, tier 0 uses entry 2,
  // tier 1 entry 1 and tier 2 entry 0. A missing entry is logged and counts with a time of 0.
  const int tiersLeft = reachedTierIndex - currentTierIndex;
  const bool hasTime = Core::HasIndex(tier.BigWinTierSetTime, tiersLeft);
  if (!hasTime) Log::ERROR("The big-win tier {0} has no time at index {1}", tier.Name, tiersLeft);
  // With a bet of 100, tier values 10, 25 and 50 and a win of 3,000, tier 0 counts from 0 to 2,500
  // and tier 1 from 2,500 to 3,000.
  const std::int64_t from = currentTierIndex == 0 ? 0 : tier.Value * bet;
  const std::int64_t to =
      tiersLeft == 0 ? wins.TotalWin() : Core::At(tiers, currentTierIndex + 1).Value * bet;
  countUp.emplace().Init(from, to, hasTime ? Core::At(tier.BigWinTierSetTime, tiersLeft) : 0);
}

void BigWinPresentationModel::Tick() {
  if (countUp) Advance(time.GetTimeDeltaInSeconds());
}

void BigWinPresentationModel::Advance(float seconds) {
  const std::int64_t value = countUp->Tick(seconds);
  ShowValue(value);
  // Tested again because a listener to the value just shown may have called Skip, which can clear
  // the count-up.
  if (!countUp || !countUp->IsFinished()) return;
  if (value == wins.TotalWin() || currentTierIndex == reachedTierIndex) {
    DispatchCountupCompleted();
    return PlayFinale();
  }
  // Read before BeginTier replaces the count-up. The leftover time goes into the next tier, so a
  // long frame does not lengthen the celebration; the recursion ends at the reached tier at the
  // latest.
  const auto excess = static_cast<float>(countUp->LastTickExcessTime);
  TierChanged.Raise(++currentTierIndex);
  BeginTier();
  if (excess > 0) Advance(excess);
}

void BigWinPresentationModel::ShowValue(std::int64_t value) {
  ValueUpdated.Raise(value + (config.StartFromAccumulatedWinInFreespins() ? freespinsAcummulatedWins : 0));
}

void BigWinPresentationModel::Skip() {
  if (!countUp) return;
  publishSkipped();
  // This mode goes straight to the finale and leaves the count-up waiters unraised;
  // NotifySkipAnimationCompleted releases them later.
  if (forceSkipMode) {
    countUp.reset();
    ShowValue(wins.TotalWin());
    PlayFinale();
    return OnSkip.Raise();
  }
  currentTierIndex = reachedTierIndex;
  TierChanged.Raise(currentTierIndex);
  // Counting from the total win to itself puts the final number up at once, and the usual end in
  // Advance still follows. Advance(0) shows it without waiting for the next Tick.
  countUp.emplace().Init(wins.TotalWin(), wins.TotalWin(), 1);
  Advance(0);
}

void BigWinPresentationModel::DispatchCountupCompleted() {
  // Cleared before the events, so a listener that calls Skip finds nothing left to skip.
  countUp.reset();
  CountUpCompleted.Raise();
  countWaiters.RaiseOnce();
}

void BigWinPresentationModel::RequestEnableSkip() {
  EnableSkipRequested.Raise();
  skipWaiters.RaiseOnce();
}

void BigWinPresentationModel::NotifyAnimationCompleted() {
  // The waiters are taken out before anything is raised, so a callback added by a listener that
  // starts another celebration waits for that one.
  const Core::Event<> waiters = std::move(completionWaiters);
  BigWinCompleted.Raise();
  waiters.Raise();
}

void BigWinPresentationModel::NotifySkipAnimationCompleted() {
  DispatchCountupCompleted();
  NotifyAnimationCompleted();
}

void BigWinNormalInstaller::InstallBindings(Core::Container& container) {
  using Model = BigWinPresentationModel;
  container.BindValue(config.voiceOverSounds).Id("BigWin");
  Audio::AudioMapUtils::InstallAudio(container, config.bigWinSounds.GetValues<BigWinSounds>());
  container.Bind<BigWinConfigModel>().As<IBigWinConfigModel>().With(config);
  container.Bind<Model>().As<IBigWinPresentationModel, IBigWinBridge>();
  container.Bind<BigWinSoundDriver>().As<IBigWinSoundDriver>();
  BindDelegate<StartBigWin>(container, &Model::StartForDelegate);
  // Aborting is the same as a player's skip, so it does nothing when no count is running.
  BindDelegate<AbortBigWin>(container, &Model::Skip);
  BindDelegate<WaitForBigWinTapToSkip>(container, &Model::WaitForTapToSkip);
  BindDelegate<WaitForBigWinCountupComplete>(container, &Model::WaitForBigWinCountUpComplete);
}

}  // namespace Qor::Slots::WinPresentation::Features::BigWin
