/*
 * Reads a JSON math model and feeds it to the reels and bet models. The installer binds the parser
 * and any text it was given; the task hands that text to the parser and completes once the parsed
 * strips, base bet and default stops have been set.
 */
#include "slots/math_model/embedded_model.h"

#include "slots/math_model/slots_init_parser.h"
#include "slots/spin/parser_types.h"

namespace Qor::Slots::MathModel {
namespace {

MathModelVO ReadEmbeddedModel(const Core::Value& game) {
  MathModelVO model{.BaseBet = ParserTypes::Basic<std::int32_t>(game["properties"], "basebet")};
  for (const Core::Value& grid :
       ParserTypes::RequiredList(ParserTypes::RequiredMap(game, "reelgrids"), "reelgrid")) {
    // Reels keep their order, whatever their "index" says.
    auto strips = ParserTypes::Objects(grid, "reel", [](const Core::Value& reel) {
      return Reels::Models::ReelSymbolsProvider(ParserTypes::List<std::string>(reel, "symbol"));
    });
    const std::string name = ParserTypes::Required(grid, "name").ToText();
    // The emplace leaves an existing entry alone and reports false, which is how a repeated grid
    // name is caught instead of one grid silently replacing another.
    if (!model.symbolsProviderMap.emplace(name, std::move(strips)).second) {
      throw Core::ConversionError("The math model has two reel grids named \"" + name + "\"");
    }
  }
  return model;
}

}  // namespace

void MathModelJSONParser::Parse(const std::string& json, Core::Action<const MathModelVO&> onCompleted) {
  // The lambda holds its own copy of the callback, because parsing finishes after this call has
  // returned.
  jsonParser.ParseAsync<Core::Value>(
      json, {this, [onCompleted](const Core::Value& game) { onCompleted(ReadEmbeddedModel(game)); }});
}

void LoadMathModelTask::OnParsed(const MathModelVO& model) {
  const auto& grids = model.symbolsProviderMap;
  for (const auto& [name, strips] : grids) reels.AddReelGridReelSymbols(name, strips);
  bets.SetCurrentBaseBet(model.BaseBet);
  // The first grid in map order supplies the stops, one per strip, so five strips give five stops.
  // With no grids the defaults stay untouched.
  if (!grids.empty()) reels.SetDefaultReelStops(Parser::RandomReelStops(grids.begin()->second));
  Complete();
}

void MathModelInstaller::InstallBindings(Core::Container& container) {
  container.Bind<MathModelJSONParser>().As<IMathModelParser>();
  if (!mathModelXml.empty()) container.BindValue(mathModelXml).Id("MATH_MODEL_XML");
}

void MathModelMonoInstaller::Describe(Core::TypeTable<MathModelMonoInstaller>& type) {
  type.Base<Engine::InstallerComponent>().Field("mathModelXml", &MathModelMonoInstaller::mathModelXml);
}

void MathModelMonoInstaller::InstallBindings(Core::Container& container) {
  // Without an asset the text is empty, and the inner installer then binds the parser but no text.
  container.Install<MathModelInstaller>(mathModelXml ? std::string(mathModelXml->Bytes()) : std::string());
}

}  // namespace Qor::Slots::MathModel
