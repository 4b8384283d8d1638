#pragma once

#include <cstdint>

#include "engine/render/label.h"
#include "slots/animation/markers.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/coin_pixie/constants.h"
#include "slots/coin_pixie/multiplier.h"
#include "slots/coin_pixie/token_award.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::Features::CoinPixie {

// Also reports, once for each entry, that nine tenths of its state's first pass are over.
class CoinPixieAnimationEvent : public MechanimAnimationEvent {
 public:
  void OnStateEnter(Engine::Animator& animator, const Engine::StateInfo& state, int layer) override;
  void OnStateUpdate(Engine::Animator& animator, const Engine::StateInfo& state, int layer) override;

  StateEvent OnStateComplete;

 private:
  bool isCompleteAnim = false;
};

// These three count at nine tenths.
class CoinPixieTokenAwardIdleAnimEvent final : public CoinPixieAnimationEvent {};
class TokenMultipierCoinIdleAnimStateEvent final : public CoinPixieAnimationEvent {};
class TokenMultipierPixieExitAnimStateEvent final : public CoinPixieAnimationEvent {};
// These count when their state is left.
class CoinPixieTokenAwardSimpleWinOneAnimEvent final : public CoinPixieAnimationEvent {};
class CoinPixieTokenAwardSimpleWinTwoAnimEvent final : public CoinPixieAnimationEvent {};
class CoinPixieTokenAwardMidWinAnimEvent final : public CoinPixieAnimationEvent {};
class CoinPixieTokenAwardBigWinAnimEvent final : public CoinPixieAnimationEvent {};
class CoinPixieAwardFakeOutAnimEvent final : public CoinPixieAnimationEvent {};
class CoinPixieTokenAwardMeterDropAnimEvent final : public CoinPixieAnimationEvent {};
class TokenMultiplierCoinSlamStateEvent final : public CoinPixieAnimationEvent {};

// A display whose root node, which holds its animator, is active only while it is needed.
class CoinPixieView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CoinPixieView>& type);

 protected:
  void Open();
  void Close();
  void SetTrigger(const char* trigger) { GetAnimator().SetTrigger(trigger); }
  Engine::Animator& GetAnimator() const { return root->Require<Engine::Animator>(); }

  Core::Ref<Engine::Node> root;
  // Owns what listens to the markers until the display closes.
  Core::Scope showing{this};
};

// Reveals amounts one by one, and adds each to a meter when its reveal is over.
class CoinPixieTokenAwardView final : public CoinPixieView, public ICoinPixieTokenAwardView {
 public:
  static void Describe(Core::TypeTable<CoinPixieTokenAwardView>& type);
  void Init(ICoinPixieTokenAwardPresenter& presenter) { presenter.RegisterView(*this); }

  void ShowAwardToken() override;
  void Hide() override { Close(); }
  bool IsEnable() const override { return root->ActiveSelf(); }
  void ExecuteCoinPixieTokenAwardEntrySequence() override {
    SetTrigger(CPXConstants::ANIM_TRIGGER_TOKEN_AWARD_INTRO_SEQUENCE);
  }
  void ExecuteCoinPixieTokenAwardFakeOutSequence() override {
    SetTrigger(CPXConstants::ANIM_TRIGGER_TOKEN_AWARD_FAKEOUT_SEQUENCE);
  }
  void ExecuteCoinPixieTokenAwardBigWinSequence() override {
    SetTrigger(CPXConstants::ANIM_TRIGGER_TOKEN_AWARD_BIG_WIN_SEQUENCE);
  }
  void ExecuteCoinPixieTokenAwardMediumWinSequence() override {
    SetTrigger(CPXConstants::ANIM_TRIGGER_TOKEN_AWARD_MEDIUM_WIN_SEQUENCE);
  }
  void ExecuteCoinPixieTokenAwardSmallWinOneSequence() override {
    SetTrigger(CPXConstants::ANIM_TRIGGER_TOKEN_AWARD_SMALL_WIN_ONE_SEQUENCE);
  }
  void ExecuteCoinPixieTokenAwardSmallWinTwoSequence() override {
    SetTrigger(CPXConstants::ANIM_TRIGGER_TOKEN_AWARD_SMALL_WIN_TWO_SEQUENCE);
  }
  void ExecuteCoinPixieTokenAwardExitSequence() override {
    SetTrigger(CPXConstants::ANIM_TRIGGER_TOKEN_AWARD_PIXIE_EXIT_SEQUENCE);
  }
  void SetTokenAwardAnimTextValue(std::int64_t value) override;
  void SetTokenAwardMeterTextValue(std::int64_t value) override { currentSequenceWinAmount = value; }

 private:
  void OnIdleComplete();
  void OnRevealOver();
  void OnMeterDropped();

  // The amount being revealed, and the meter.
  Core::Ref<Engine::Label> bonusPoint;
  Core::Ref<Engine::Label> rewardPoint;
  Utils::CoinFormat coinFormat{};
  Core::Handle idleComplete;
  std::int64_t currentSequenceWinAmount = 0;
  std::int64_t totalSequenceAmout = 0;
};

// Brings the factor in before the reels stop, and slams it into the win afterwards.
class CoinPixieTokenMultipierView final : public CoinPixieView, public ICoinPixieTokenMultipierView {
 public:
  static void Describe(Core::TypeTable<CoinPixieTokenMultipierView>& type);
  void Init(ICoinPixieTokenMultiplierPresenter& presenter) { presenter.RegisterView(*this); }

  void Hide() override { Close(); }
  void ShowAwardMultipier(int multiplierValue) override;
  void ExecuteCoinPixieMultiplierEntrySequence() override {
    SetTrigger(CPXConstants::ANIM_TRIGGER_MULTIPLIER_INTRO_SEQUENCE);
  }
  void ExecuteCoinPixieExitSequence() override {
    SetTrigger(CPXConstants::ANIM_TRIGGER_MULTIPLIER_PIXIE_EXIT_SEQUENCE);
  }
  void ExecuteMultiplierSlamSequence() override {
    SetTrigger(CPXConstants::ANIM_TRIGGER_MULTIPLIER_MULTIPLIER_SLAM_SEQUENCE);
  }

 private:
  void OnSlamOver();

  Core::Ref<Engine::Label> viewEntryTextField;
  Core::Ref<Engine::Label> viewExitTextField;
};

// Is authored like a game's own sounds.
using CoinPixieAnimationDrivenAudioConfiguration = Audio::AnimationDrivenAudioConfiguration;

// Adds the feature's sounds to those that the game's animations can play.
class CoinPixieAudio final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CoinPixieAudio>& type);
  void Init(Audio::IAddFeatureAudio& featureAudio);

 private:
  Core::Own<CoinPixieAnimationDrivenAudioConfiguration> audioConfig;
};

}  // namespace Qor::Slots::Features::CoinPixie
