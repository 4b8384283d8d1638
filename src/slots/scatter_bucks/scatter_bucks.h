/*
 * Declares the model that answers questions about scatters with values, and the sequence steps
 * that use it. InitScatterBucksModelTask calls Init once the sequence reaches it, and from then on
 * the model prints values on tiles as they are created. HasScatterBucksCondition lets a sequence
 * branch on whether any landed. Both steps take the model as a pointer that may be null, so they
 * also work in games that do not bind it.
 */
#pragma once

#include "slots/partner/models.h"
#include "slots/partner/win_lines_config.h"
#include "slots/reels/grid_models.h"
#include "slots/scatter_bucks/config.h"
#include "slots/scatter_bucks/scatter_bucks_model.h"
#include "slots/sequences/task.h"
#include "slots/spin/spin_service.h"
#include "slots/tiles/tile_view.h"
#include "slots/utils/text_field_wrapper.h"

namespace Qor::Slots::WinPresentation::Features::ScatterBucks {

// Marks the template of a symbol that has a value printed on it.
class ReelSymbolScatterBucksInfo final : public Tiles::ReelSymbolInfo {
 public:
  static void Describe(Core::TypeTable<ReelSymbolScatterBucksInfo>& type);

  // Written by PrintValue; tiles whose node lacks this component are skipped.
  TextFieldWrapper text;
};

// Reads the scatter bucks off the partner's current spin record.
class ScatterBucksModel final : public Core::Object, public IScatterBucksModel {
 public:
  ScatterBucksModel(Services::IApex5SpinResult& result, Apex5::IApex5SymbolsModel& symbols,
                    const ScatterBucksConfigVO& config, const Apex5::Apex5WinlinesConfigVO& winLines,
                    IReelsGridStateModel& gridState)
      : result(result), symbols(symbols), config(config), winLines(winLines), gridState(gridState) {}

  std::vector<ScatterBuckVO> GetScatterBucks() const override;
  // Builds the whole list to answer, so a caller that needs the bucks as well can fetch them once
  // and test that.
  bool HasScatterBucks() const override { return !GetScatterBucks().empty(); }
  std::vector<GridCoord> GetScatterBucksCoordinates() const override;
  std::string GetScatterBucksSymbolName() const override;
  std::int64_t GetScatterBucksTotalWin() const override;
  // Until this has run, no values are printed on tiles; the queries work without it.
  void Init() override { gridState.AddOnTileCreatedEvent({this, &ScatterBucksModel::PrintValue}); }
  bool IsScatterBucks(const std::string& symbolId) const override;
  std::string GetScatterBucksSymbolId(const std::string& symbolId, int reelIndex) const override;

 private:
  std::vector<SpinOutcome> Outcomes(std::string_view type) const;
  std::optional<std::int64_t> DisplayValue(int reelIndex) const;
  // Gives 0 when no value can be found, which PrintValue shows as blank.
  std::int64_t ValueOf(int reelIndex, const ITileView& tile) const;
  void PrintValue(int reelIndex, ITileView& tile);

  // All five are references, so the objects behind them must outlive the model.
  Services::IApex5SpinResult& result;
  Apex5::IApex5SymbolsModel& symbols;
  const ScatterBucksConfigVO& config;
  const Apex5::Apex5WinlinesConfigVO& winLines;
  IReelsGridStateModel& gridState;
};

class InitScatterBucksModelTask final : public Sequences::AbstractTask {
 public:
  explicit InitScatterBucksModelTask(IScatterBucksModel* model) : model(model) {}

  void Execute() override {
    if (model != nullptr) model->Init();
    // Completes with or without a model, so the sequence is not held up in games that have none.
    Complete();
  }

 private:
  IScatterBucksModel* model;
};

class HasScatterBucksCondition final : public Sequences::AbstractCondition {
 public:
  explicit HasScatterBucksCondition(IScatterBucksModel* model) : model(model) {}

  // The null test comes first; without a model the condition is simply not met.
  bool isMet() override { return model != nullptr && model->HasScatterBucks(); }

 private:
  IScatterBucksModel* model;
};

class ScatterBucksInstaller final : public Core::Object, public Core::IInstaller {
 public:
  // Takes the settings by value and moves them in, so the installer has its own copy until the
  // bindings are made.
  explicit ScatterBucksInstaller(ScatterBucksConfigVO config) : config(std::move(config)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  ScatterBucksConfigVO config;
};

}  // namespace Qor::Slots::WinPresentation::Features::ScatterBucks
