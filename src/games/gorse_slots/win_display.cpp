// Counts the title's wins up, and loops its win lines.
#include <algorithm>

#include "core/numbers.h"
#include "games/gorse_slots/config.h"
#include "games/gorse_slots/register.h"
#include "slots/animation/ticker.h"
#include "slots/audio/audio_sources.h"
#include "slots/balance/balance_box.h"
#include "slots/keypad/executors.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/win_presentation/win_lines_looper.h"

namespace Qor::Slots::GameFeatures::Gorse {
namespace {

using Services::Providers::ISpinDataProvider;
using Services::Providers::IWinDataProvider;

CORE_ENUM(AmountType, WinDataTotalWin, MiniGameWinAmount, BonusCaseWinAmount);
CORE_ENUM(BalanceType, WinBox, BalanceBox);

// A button's way to end the roll-ups that are running.
class GORSESkipBalanceRollUpExecutor final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GORSESkipBalanceRollUpExecutor>& type) {
    using Self = GORSESkipBalanceRollUpExecutor;
    type.Base<Component>().Inject(&Self::Init).Method("Skip", &Self::Skip);
  }

 private:
  void Init(GORSESkipBalanceRollUp& rollUps) { skip = rollUps; }
  void Skip() { skip->OnSkip.Raise(); }

  Core::Ref<GORSESkipBalanceRollUp> skip;
};

class GORSEUpdateBalanceBox final : public Sequences::EventTask {
 public:
  static void Describe(Core::TypeTable<GORSEUpdateBalanceBox>& type) {
    type.Base<EventTask>().Inject(&GORSEUpdateBalanceBox::Init);
  }
  GORSEUpdateBalanceBox(AmountType amountType, BalanceType balanceType, float duration, bool playSound,
                        const GorseConfig& config, Balance::IBalanceBoxExecutor* balanceBox)
      : amountType(amountType),
        balanceType(balanceType),
        duration(duration),
        playSound(playSound),
        config(config),
        balanceBox(balanceBox) {}

 private:
  void Init(GorseClaimModel& claims, GORSESkipBalanceRollUp& skip, IWinDataProvider& wins,
            ISpinDataProvider& spins, Animation::ITicker& ticker, Keypad::IWinBoxExecutor& winBox,
            Audio::IAudioSources& audio);

  void Wait() override {
    const std::int64_t amount = Amount();
    if (amount < 1) return Complete();
    CompleteOn(skip->OnSkip);
    if (balanceType == BalanceType::BalanceBox) return RollUpBalance(amount);
    timer = 0;
    ticker->SecondsTicked.Add(&run, [this, amount](float seconds) { CountUp(amount, seconds); });
  }

  std::int64_t Amount() const {
    if (amountType == AmountType::MiniGameWinAmount) return claims->Peek();
    if (amountType == AmountType::WinDataTotalWin) return wins->HasWin() ? wins->TotalWin() : 0;
    return spins->CurrentSpinResult()->GetGameSpecificValue<std::int64_t>(GorseSpinValueEnum::bonusCaseWin);
  }

  void CountUp(std::int64_t amount, float seconds) {
    if (timer >= duration) {
      winBox->ShowWinAmount(amount);
      return Complete();
    }
    timer = std::min(timer + seconds, duration);
    winBox->ShowWinAmount(Core::Saturate<std::int64_t>(timer / duration * static_cast<float>(amount)));
  }

  void RollUpBalance(std::int64_t amount) {
    if (balanceBox == nullptr) return Complete();
    if (playSound)
      audio->SoundEffects().PlayOneShot(config.onBalanceRollup.Audio, config.onBalanceRollup.Volume);
    balanceBox->ShowBalanceRollup(amount, 0, duration, {&run, [this] { Complete(); }});
  }

  AmountType amountType;
  BalanceType balanceType;
  float duration;
  bool playSound;
  const GorseConfig& config;
  Balance::IBalanceBoxExecutor* balanceBox;
  float timer = 0;
  Core::Ref<GorseClaimModel> claims;
  Core::Ref<GORSESkipBalanceRollUp> skip;
  Core::Ref<IWinDataProvider> wins;
  Core::Ref<ISpinDataProvider> spins;
  Core::Ref<Animation::ITicker> ticker;
  Core::Ref<Keypad::IWinBoxExecutor> winBox;
  Core::Ref<Audio::IAudioSources> audio;
};

void GORSEUpdateBalanceBox::Init(GorseClaimModel& claims, GORSESkipBalanceRollUp& skip,
                                 IWinDataProvider& wins, ISpinDataProvider& spins, Animation::ITicker& ticker,
                                 Keypad::IWinBoxExecutor& winBox, Audio::IAudioSources& audio) {
  this->claims = claims;
  this->skip = skip;
  this->wins = wins;
  this->spins = spins;
  this->ticker = ticker;
  this->winBox = winBox;
  this->audio = audio;
}

// The symbols that started the case game take their turn as a line of their own.
class GORSEStartLoopingWinLinesTask final : public Sequences::AbstractTask {
 public:
  static void Describe(Core::TypeTable<GORSEStartLoopingWinLinesTask>& type) {
    type.Base<AbstractTask>().Inject(&GORSEStartLoopingWinLinesTask::Init);
  }
  // Flows label the first two flags the other way round.
  GORSEStartLoopingWinLinesTask(std::string symbolId, bool darkOverlay, bool audio, bool showMessage,
                                std::string containerId, std::string format, Utils::CoinFormat coinFormat)
      : symbolId(std::move(symbolId)),
        options{.withDarkOverlay = darkOverlay,
                .withAudio = audio,
                .shouldShowMessage = showMessage,
                .messageContainerId = std::move(containerId),
                .messageFormat = std::move(format),
                .coinFormat = coinFormat,
                .winLineCoinFormat = Utils::CoinFormat::Commas} {}

  void Execute() override {
    std::vector<WinLineVO> lines;
    if (wins->HasWin()) lines = wins->GetWinLines();
    const Core::Value& values = spins->CurrentSpinResult()->GameSpecificValues;
    const auto cells = tiles->GetCoordsForTilesWithSymbolID(symbolId);
    if (values[GorseSpinValueEnum::gorseGame].HasValue() && !cells.empty())
      lines.push_back({symbolId, symbolId, cells, claims->Peek()});
    if (!lines.empty()) looper->StartLooping(std::move(lines), options);
    Complete();
  }

 private:
  void Init(GorseClaimModel& claims, IWinDataProvider& wins, ISpinDataProvider& spins,
            Reels::Models::IVisibleStoppedTilesModel& tiles,
            InformationPhase::IWinLinesAnimationLooper& looper);

  std::string symbolId;
  InformationPhase::LoopingOptions options;
  Core::Ref<GorseClaimModel> claims;
  Core::Ref<IWinDataProvider> wins;
  Core::Ref<ISpinDataProvider> spins;
  Core::Ref<Reels::Models::IVisibleStoppedTilesModel> tiles;
  Core::Ref<InformationPhase::IWinLinesAnimationLooper> looper;
};

void GORSEStartLoopingWinLinesTask::Init(GorseClaimModel& claims, IWinDataProvider& wins,
                                         ISpinDataProvider& spins,
                                         Reels::Models::IVisibleStoppedTilesModel& tiles,
                                         InformationPhase::IWinLinesAnimationLooper& looper) {
  this->claims = claims;
  this->wins = wins;
  this->spins = spins;
  this->tiles = tiles;
  this->looper = looper;
}

}  // namespace

void RegisterWinDisplay(Core::TypeRegistry& registry) {
  registry.Add<GORSESkipBalanceRollUpExecutor>();
  RFKTask<GORSEUpdateBalanceBox>(
      registry, "GORSEUpdateBalanceBox",
      {RFKParameter<AmountType>("Amount Type"), RFKParameter<BalanceType>("Balance Type"),
       RFKParameter<float>("Duration"), RFKParameter<bool>("Play Sound")});
  RFKTask<GORSEStartLoopingWinLinesTask>(
      registry, "GORSEStartLoopingWinLines",
      {RFKParameter<std::string>("BonusSymbolID"), RFKParameter<bool>("WithAudio"),
       RFKParameter<bool>("WithDarkOverlay"), RFKParameter<bool>("ShouldShowMessage"),
       RFKParameter<std::string>("MessageContainerId"),
       RFKParameter<std::string>("MessageFormat (eg. pays {0})"),
       RFKParameter<Utils::CoinFormat>("Coins Format")})
      .Description = "For the message format {0}=CoinsWon";
}

}  // namespace Qor::Slots::GameFeatures::Gorse
