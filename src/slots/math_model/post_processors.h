// The kit's readers of the init reply's further keys. They serve both dialects.
#pragma once

#include "slots/bets/bet_up.h"
#include "slots/coin_pixie/config_model.h"
#include "slots/math_model/init_parser.h"
#include "slots/math_model/user_game_data.h"
#include "slots/mystery/reveal_model.h"
#include "slots/precog/precog_model.h"
#include "slots/spin/remote_config.h"

namespace Qor::Slots::MathModel::PostProcessors {

// Sends later spins to the math model that the backend chose for this player.
class DynamicMathModelParser final : public Core::Object, public IInitParserPostprocessor {
 public:
  DynamicMathModelParser(RemoteConfigVO& remoteConfig, Bets::IBetUpModel* betUp)
      : remoteConfig(remoteConfig), betUp(betUp) {}

  void Parse(const Core::Value& data) override;

 private:
  RemoteConfigVO& remoteConfig;
  Bets::IBetUpModel* betUp;
};

// Switches the free-token feature off, or tunes it.
class CPXInitParser final : public Core::Object, public IInitParserPostprocessor {
 public:
  explicit CPXInitParser(Features::CoinPixie::ICoinPixieConfigModel* config) : config(config) {}

  void Parse(const Core::Value& data) override;

 private:
  Features::CoinPixie::ICoinPixieConfigModel* config;
};

// Reads the mystery positions, when the reply has those of both game modes and the game has a use for them.
class MysterySymbolsInitParser final : public Core::Object, public IInitParserPostprocessor {
 public:
  explicit MysterySymbolsInitParser(GameFeatures::Mystery::IMysteryRevealModel* reveals) : reveals(reveals) {}

  void Parse(const Core::Value& data) override;

 private:
  GameFeatures::Mystery::IMysteryRevealModel* reveals;
};

class PrecogInitParser final : public Core::Object, public IInitParserPostprocessor {
 public:
  explicit PrecogInitParser(GameFeatures::Precog::IPrecogModel& precog) : precog(precog) {}

  void Parse(const Core::Value& data) override;

 private:
  GameFeatures::Precog::IPrecogModel& precog;
};

class UserGameDataInitParser final : public Core::Object, public IInitParserPostprocessor {
 public:
  explicit UserGameDataInitParser(GameUserData::IUserGameDataModel& userData) : userData(userData) {}

  void Parse(const Core::Value& data) override;

 private:
  GameUserData::IUserGameDataModel& userData;
};

}  // namespace Qor::Slots::MathModel::PostProcessors
