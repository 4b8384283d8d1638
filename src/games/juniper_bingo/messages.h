// The round's celebration messages, and the end-of-round sequence that leads to the results.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/container.h"
#include "core/routine.h"
#include "engine/content/template.h"
#include "games/juniper_bingo/events.h"

namespace Games::JuniperBingo {

class BingoMessageDisplay final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoMessageDisplay>& type);

  void Init(Core::Container& instantiator);
  void SkipButton();
  void ClearAllAnimations();
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  bool hasEndGameAnimation = false;
  Core::Ref<Engine::Node> endGameAnimSkipButton;
  bool dynamicMessages = false;
  Core::Own<Engine::Template> dynamicSplash;
  Core::Own<Engine::Template> dynamicSplashWithTokenWinnings;
  Core::Own<Engine::Template> bingoSplash;
  Core::Own<Engine::Template> bingoSplash2;
  Core::Own<Engine::Template> bingoSplash3;
  Core::Own<Engine::Template> bingoSplash4;
  Core::Own<Engine::Template> bingoSplashBonus;
  Core::Own<Engine::Template> bingoSplashLarge1;
  Core::Own<Engine::Template> burstParticlesTemplate;
  Core::Own<Engine::Template> totalBingosSplash;
  Core::Own<Engine::Template> totalBingosAlternateSplash;
  float totalBingosSplashDelay = 0;
  Core::Own<Engine::Template> bonusBallRoundSplash;
  float bonusBallRoundSplashDelay = 0;
  Engine::Vec3 splashScale{1};
  bool largeAnimations = false;
  std::vector<std::string> extraSplashNames;
  std::vector<Core::Own<Engine::Template>> extraSplashes;
  bool skipToFanfare = false;
  bool firstBonusRound = true;

 private:
  void OnCreate() override;
  Engine::Node& Spawn(const Engine::Template& message, Engine::Node& parent);
  void ApplyScale(Engine::Node& message) const;
  static float WaitFor(Engine::Node& message, float fixedSeconds);
  void Forget(const Core::Ref<Engine::Node>& message);
  Core::Routine DisplayBingoMessage(Core::Ref<BingoCard> card, std::int32_t amount, std::int64_t tokens);
  Core::Routine DisplayBingoMessageLarge(std::int32_t amount);
  Core::Routine DisplayGenericMessage(const Engine::Template* message);
  Core::Routine DisplaySplash(std::string name);
  Core::Routine DisplayTotalBingosMessage();
  Core::Routine BeginEndGameAnimation();
  // Routines that clear a pause reason run on the controller, which stays active when this screen closes.
  void StartLasting(Core::Routine routine);

  std::map<std::string, const Engine::Template*> _splashes;
  std::vector<Core::Ref<Engine::Node>> spawnedMessages;
  Core::Ref<Core::Container> _instantiator;
  // Whether this round's end sequence has begun: a second request for it in the same round is ignored.
  bool ending = false;
};

}  // namespace Games::JuniperBingo
