/*
 * Binds the partner's parsers, models and spin service to the interfaces that the rest of the kit
 * asks for. The scene components hold no bindings of their own and pass the work to the plain
 * installers.
 */
#include "slots/partner/installers.h"

#include "slots/math_model/post_processors.h"
#include "slots/partner/init.h"
#include "slots/partner/spin_result_parser.h"
#include "slots/spin/installers.h"

namespace Qor::Slots::Apex5 {

void Apex5RemoteSpinServiceInstaller::InstallBindings(Core::Container& container) {
  container.Bind<Apex5InitParser>().As<IInitParser>();
  Services::Installers::BindSpinService(container);
  // Parse works out whether a session tumbles, so the class that parses also serves as the
  // tumbling checker.
  container.Bind<Apex5SpinResultParser>().As<ISpinResultParser, ITumblingOnSessionChecker>();
  container.Bind<MathModel::PostProcessors::DynamicMathModelParser>().As<IInitParserPostprocessor>();
}

void Apex5RemoteSpinServiceMonoInstaller::InstallBindings(Core::Container& container) {
  container.Install<Apex5RemoteSpinServiceInstaller>();
}

void Apex5MathModelNormalInstaller::InstallBindings(Core::Container& container) {
  std::vector<std::int32_t> markers;
  // The grid model needs only the markers' numbers, while the init model gets the full entries.
  for (const Apex5ReplacementSymbol& replacement : replacementList) markers.push_back(replacement.Id);
  container.Bind<Apex5SymbolsModel>().As<IApex5SymbolsModel>();
  container.Bind<Apex5InitConfigModel>().As<IApex5InitConfigModel>().With(replacementList);
  container.Bind<FinalStopsGridModel>().As<IFinalStopsGridModel>().With(markers);
}

void Apex5MathModelInstaller::Describe(Core::TypeTable<Apex5MathModelInstaller>& type) {
  // The string is the field's key in the type table, and renaming the member does not change it.
  type.Base<Engine::InstallerComponent>().Field("replacementList", &Apex5MathModelInstaller::replacementList);
}

void Apex5MathModelInstaller::InstallBindings(Core::Container& container) {
  container.Install<Apex5MathModelNormalInstaller>(replacementList);
}

}  // namespace Qor::Slots::Apex5
