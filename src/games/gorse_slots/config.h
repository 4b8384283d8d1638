#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/container.h"
#include "core/value.h"
#include "engine/audio/sound_clip.h"
#include "engine/content/template.h"
#include "host/network_services.h"

// The title's settings, what the backend sends for its two features, and the claim of a prize.
namespace Qor::Slots::GameFeatures::Gorse {

namespace GorseSpinValueEnum {
inline constexpr char bonusCaseWinOrder[] = "bonusCaseWinOrder";
inline constexpr char bonusCaseWin[] = "bonusCaseWin";
inline constexpr char gorseGame[] = "gorseGame";
}  // namespace GorseSpinValueEnum

// The whole case-opening game, as the backend has scripted it. Amounts are tokens.
struct GorseGameData {
  struct Phase {
    static void Describe(Core::TypeTable<Phase>& type);

    // In the last phase, the prize of the case that the player ends with.
    std::int64_t offer = 0;
    // Used up as the cases are opened.
    std::vector<std::int64_t> openCases;
    std::string phaseId;
    std::int32_t phaseNumber = 0;
    std::string hash;
  };

  static void Describe(Core::TypeTable<GorseGameData>& type);

  std::int64_t myCase = 0;
  std::vector<Phase> phases;
};

CORE_ENUM(Duration, NORMAL, SHORT, LONG);
CORE_ENUM(Rating, GOOD, BAD, VERY_BAD);

using Clip = Core::Own<Engine::SoundClip>;

struct GORSE_SFX {
  static void Describe(Core::TypeTable<GORSE_SFX>& type);

  Clip Audio;
  float Volume = 1;
};

struct GorseConfig {
  static void Describe(Core::TypeTable<GorseConfig>& type);

  const Clip& OpenCaseSound(Rating rating, Duration duration) const;
  const Clip& CrowdReaction(Rating rating) const {
    return rating == Rating::GOOD ? crowdGoodReaction : crowdBadReaction;
  }
  const Clip& BankerOfferFlip(std::int64_t multiplier) const;

  // In coins; one case and one gold bar for each.
  std::vector<std::int32_t> multiplerValues;
  Core::Own<Engine::Template> miniGameCaseTemplate;
  Core::Own<Engine::Template> miniGameFinalCaseTemplate;
  Core::Own<Engine::Template> spotlightTemplate;
  Clip openCaseGoodNormal;
  Clip openCaseGoodShort;
  Clip openCaseGoodLong;
  Clip openCaseBadNormal;
  Clip openCaseBadShort;
  Clip openCaseBadLong;
  Clip lessThanOrEqualTo100;
  Clip lessThanOrEqualTo200;
  Clip greaterThan200;
  Clip crowdGoodReaction;
  Clip crowdBadReaction;
  Clip onCaseClick;
  Clip onMiniGameBarIntro;
  GORSE_SFX onBalanceRollup;
  GORSE_SFX onPlayLineWin;
};

// Ends the roll-ups that are running.
// Ends the roll-ups that are running. It lets go of them when the game closes.
struct GORSESkipBalanceRollUp final : Core::Object, Core::IDisposable {
  void Skip() {
    if (OnSkip.Count() > 0) OnSkip.Raise();
  }
  void Dispose() override { OnSkip.Clear(); }

  Core::Event<> OnSkip;
};

// The prizes that the backend has paid and the game has not. A prize is what the ledger is ahead by.
class GorseClaimModel final : public Core::Object {
 public:
  explicit GorseClaimModel(Qor::Services::NetworkServices::IBalanceModel& balance) : balance(balance) {}

  // False when the reply names no positive balance.
  bool Claim(const std::string& reply);
  // Both give the oldest prize, or 0.
  std::int64_t Peek() const { return prizes.empty() ? 0 : prizes.front(); }
  std::int64_t Collect();

 private:
  Qor::Services::NetworkServices::IBalanceModel& balance;
  std::deque<std::int64_t> prizes;
};

}  // namespace Qor::Slots::GameFeatures::Gorse
