// How a partner game loads: its init request, the reply's parser and the models that keep the reply.
#pragma once

#include "host/game_activation.h"
#include "host/network_services.h"
#include "slots/math_model/init_request.h"
#include "slots/partner/models.h"
#include "slots/paytable/models.h"
#include "slots/providers/providers.h"
#include "slots/reels/reels_model.h"
#include "slots/symbols/substitutions.h"

namespace Qor::Slots::Apex5 {

// Keeps the whole reply and hands out references into it. A second Populate therefore changes the
// contents behind a grid reference that a caller still holds, and references to single strips
// become invalid.
class Apex5InitConfigModel final : public Core::Object, public IApex5InitConfigModel {
 public:
  // The replacement list is the installer's. It does not depend on the reply, so the names are
  // there before Populate runs.
  Apex5InitConfigModel(std::vector<Apex5ReplacementSymbol> replacements, ISpinDataProvider& spinData,
                       IPaylinesModel& paylines);

  void Populate(Apex5InitResponseVO initResponse) override;
  const Apex5InitResponseVO& GetInitResponse() const override { return response; }
  const std::vector<std::string>& GetReplacementSymbolsList() const override { return replacementNames; }
  const NumberGrid& GetReelStrips() const override;
  const NumberGrid& GetBonusReelStrips() const override;
  const NumberGrid& GetBasegameReelStrips() const override { return response.ReelStrips; }

 private:
  // Asked anew on each GetReelStrips call, so the strips follow the game state without being told
  // of a change.
  ISpinDataProvider& spinData;
  IPaylinesModel& paylines;
  // Until Populate runs, this is a default reply without strips, symbols or paylines, and with
  // Success false.
  Apex5InitResponseVO response;
  std::vector<std::string> replacementNames;
};

// Looks partner symbols up by number or by name. It starts empty, so every lookup by number throws
// until the load task has filled it. The references and pointers that it returns lead into the
// table and must not be kept across a Populate.
class Apex5SymbolsModel final : public Core::Object, public IApex5SymbolsModel {
 public:
  // Replaces the whole table; nothing of the earlier one is merged in.
  void Populate(SymbolTable symbols) override { table = std::move(symbols); }
  const Apex5SymbolVO& GetSymbolForId(std::int32_t symbolId) const override;
  const Apex5SymbolVO* GetSymbolForName(std::string_view symbolName) const override;
  std::vector<std::vector<Apex5SymbolVO>> GetSymbols(const NumberGrid& symbolIds) const override;

 private:
  SymbolTable table;
};

// Stores the partner's reply in the init model. It leaves the symbol table alone, which
// LoadApex5MathModelTask fills afterwards from the stored reply.
class Apex5InitParser : public Parser::InitParser {
 public:
  explicit Apex5InitParser(IApex5InitConfigModel& initConfig) : initConfig(initConfig) {}

 protected:
  void PopulateCommonModels(const Core::Value& data) override;

 private:
  IApex5InitConfigModel& initConfig;
};

// The partner's request also names the game's feature configuration and the device.
class Apex5InitRequestTask final : public MathModel::MathModelInitRequestTask {
 public:
  Apex5InitRequestTask(Modules::Games::IGameInitService& initService, const RemoteConfigVO& config,
                       IInitParser& parser, Modules::Games::IGameActivationModel& activation,
                       Qor::Services::DeviceInfo::IDeviceInfoService& deviceInfo)
      : MathModelInitRequestTask(initService, config, parser),
        activation(activation),
        deviceInfo(deviceInfo) {}

  // Only sends the request and does not complete the task itself; the reply goes to the handler
  // taken from the base class.
  void Execute() override;

 private:
  Modules::Games::IGameActivationModel& activation;
  Qor::Services::DeviceInfo::IDeviceInfoService& deviceInfo;
};

// Turns the stored reply's numeric strips into the named strips of the reels model.
class LoadApex5MathModelTask final : public Sequences::AbstractTask {
 public:
  LoadApex5MathModelTask(IApex5InitConfigModel& initConfig, Reels::Models::IReelsModel& reels,
                         IApex5SymbolsModel& symbols, Symbols::IReelsReplacementModel& replacements)
      : initConfig(initConfig), reels(reels), symbols(symbols), replacements(replacements) {}

  // The init model must hold the reply by now. Run too early, this would load an empty table and
  // grids without reels, and still complete.
  void Execute() override;

 private:
  // Throws if a strip holds a number that the symbol table lacks.
  void AddGrid(const std::string& gridId, const NumberGrid& strips);

  // The task owns none of these four models, so they have to outlive it.
  IApex5InitConfigModel& initConfig;
  Reels::Models::IReelsModel& reels;
  IApex5SymbolsModel& symbols;
  Symbols::IReelsReplacementModel& replacements;
};

}  // namespace Qor::Slots::Apex5
