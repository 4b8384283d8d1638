// A math model that ships with the game as JSON text, in place of the init reply's.
#pragma once

#include <string>

#include "engine/scene/context.h"
#include "slots/bets/bet_model.h"
#include "slots/reels/reels_model.h"
#include "slots/sequences/task.h"
#include "slots/spin/json_parser.h"

namespace Qor::Slots::MathModel {

// The parsed model on its way from the parser to the task, holding one set of reel strips for each
// grid name.
struct MathModelVO {
  // By reel-grid id.
  Core::OrderedMap<std::string, Reels::Models::ReelGridSet> symbolsProviderMap;
  std::int32_t BaseBet = 0;
};

class IMathModelParser {
 public:
  virtual ~IMathModelParser() = default;
  // Calls back in a later frame, and not at all when the text is malformed.
  virtual void Parse(const std::string& json, Core::Action<const MathModelVO&> onCompleted) = 0;
};

// Leaves the JSON work to the shared parser, then converts the resulting tree into the value
// object before calling back.
class MathModelJSONParser final : public Core::Object, public IMathModelParser {
 public:
  explicit MathModelJSONParser(Services::Json::IJsonParser& jsonParser) : jsonParser(jsonParser) {}

  void Parse(const std::string& json, Core::Action<const MathModelVO&> onCompleted) override;

 private:
  Services::Json::IJsonParser& jsonParser;
};

// Fills the reels and bet models from the embedded text. Execute only starts the parse; the task
// stays open until OnParsed has run, so malformed text, which brings no callback, leaves it
// uncompleted.
class LoadMathModelTask final : public Sequences::AbstractTask {
 public:
  // The text is looked up by its id, which the installer binds only when the text is not empty.
  LoadMathModelTask(Core::Named<std::string, "MATH_MODEL_XML"> mathModelData,
                    Reels::Models::IReelsModel& reels, IMathModelParser& parser, IBetModel& bets)
      : mathModelData(std::move(mathModelData.value)), reels(reels), parser(parser), bets(bets) {}

  void Execute() override { parser.Parse(mathModelData, {this, &LoadMathModelTask::OnParsed}); }

 private:
  void OnParsed(const MathModelVO& model);

  std::string mathModelData;
  // The task holds references, not copies, so the models and the parser must outlive it.
  Reels::Models::IReelsModel& reels;
  IMathModelParser& parser;
  IBetModel& bets;
};

class MathModelInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit MathModelInstaller(std::string mathModelXml) : mathModelXml(std::move(mathModelXml)) {}

  void InstallBindings(Core::Container& container) override;

 private:
  std::string mathModelXml;
};

// The scene's way in: it passes the bytes of its asset to MathModelInstaller as a string.
class MathModelMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<MathModelMonoInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  // May be unset, which counts as empty text.
  Core::Own<Engine::FileAsset> mathModelXml;
};

}  // namespace Qor::Slots::MathModel
