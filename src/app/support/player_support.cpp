/*
 * Chooses between web forms and the support desk at start-up, then routes requests for help to one
 * of them or, for some questions, to a web address. The start-up task runs Initialize, which reads
 * the configuration, sets supportType and, for the desk only, fills helpShiftConfig. Later calls
 * read those two members: the support page goes by the type, the questions by whether their id is
 * empty. Unread counts travel the other way, from the desk through a callback to the service's
 * event.
 */
#include "app/support/player_support.h"

#include "app/support/channels.h"
#include "core/json_mapping.h"
#include "plinth/analytics/signals.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::PlayerSupport {
namespace {

struct PlayerSupportConfig {
  static void Describe(Core::TypeTable<PlayerSupportConfig>& type) {
    // These names are the keys looked for in the JSON text, so renaming one breaks existing
    // configurations.
    type.Field("SupportConfigType", &PlayerSupportConfig::SupportConfigType)
        .Field("Data", &PlayerSupportConfig::Data);
  }

  std::string SupportConfigType;
  // Kept unmapped because its content depends on the type; Initialize maps the "helpshift" entry
  // once the desk is chosen.
  Core::Value Data;
};

// A question's id may also be a web address. Where it is empty, the web form serves.
struct HelpShiftConfig {
  static void Describe(Core::TypeTable<HelpShiftConfig>& type) {
    type.Field("Domain", &HelpShiftConfig::Domain)
        .Field("IosAppId", &HelpShiftConfig::IosAppId)
        .Field("AndroidAppId", &HelpShiftConfig::AndroidAppId)
        .Field("AccountDeletionFaqId", &HelpShiftConfig::AccountDeletionFaqId)
        .Field("CcpaPrivacyControlsFaqId", &HelpShiftConfig::CcpaPrivacyControlsFaqId)
        .Field("GdprPrivacyControlsFaqId", &HelpShiftConfig::GdprPrivacyControlsFaqId)
        .Field("BootstrapHelpFaqId", &HelpShiftConfig::BootstrapHelpFaqId);
  }

  std::string Domain;
  std::string IosAppId;
  std::string AndroidAppId;
  std::string AccountDeletionFaqId;
  std::string CcpaPrivacyControlsFaqId;
  std::string GdprPrivacyControlsFaqId;
  std::string BootstrapHelpFaqId;
};

class PlayerSupportService final : public Core::Object, public IPlayerSupportService {
 public:
  PlayerSupportService(Plinth::FeatureConfig::IFeatureConfigModel& featureConfig, WufooHelper& forms,
                       HelpShiftService& desk, Plinth::Legal::ILegalService& legal, Core::SignalBus& bus,
                       Engine::Device& device)
      : featureConfig(featureConfig), forms(forms), desk(desk), legal(legal), bus(bus), device(device) {}

  void Initialize() override;
  PlayerSupportServiceType PlayerSupportType() const override { return supportType; }

  void OpenSupportPage() override { UsesDesk() ? desk.ShowFAQs() : forms.OpenSupportUrl(); }

  void OpenAccountDeletionUrl() override {
    // An empty id covers two cases, web forms being in use and a desk with no such question
    // configured, so UsesDesk need not be asked.
    const std::string& id = helpShiftConfig.AccountDeletionFaqId;
    id.empty() ? forms.OpenAccountDeletionUrl() : desk.ShowSingleFAQ(id);
  }

  void OpenPrivacyControlsUrl() override {
    // IsEU is asked at each call and not stored, so a changed answer takes effect at once. If it
    // is true and the GDPR id is empty, the form opens even when the CCPA id is filled.
    const std::string& id =
        legal.IsEU() ? helpShiftConfig.GdprPrivacyControlsFaqId : helpShiftConfig.CcpaPrivacyControlsFaqId;
    id.empty() ? forms.OpenPrivacyControlsUrl() : OpenQuestion(id, {});
  }

  void OpenBootstrapHelpUrl(bool isLogin, const std::string& weftResponse) override {
    const std::string& id = helpShiftConfig.BootstrapHelpFaqId;
    if (id.empty()) return forms.OpenBootstrapHelpUrl(isLogin, weftResponse);
    OpenQuestion(id, Core::Value::Map({{"isLogin", isLogin}, {"weftResponse", weftResponse}}));
  }

  void CheckForPendingNotifications() override {
    if (UsesDesk()) desk.CheckForPendingNotifications();
  }

 private:
  bool UsesDesk() const { return supportType == PlayerSupportServiceType::HelpShift; }

  void OpenQuestion(const std::string& id, const Core::Value& metadata) {
    // Metadata goes along only to the desk; a web address opens without it. The test is
    // case-sensitive and needs the whole prefix, so an id such as "http-errors" still goes to the
    // desk.
    id.starts_with("http://") || id.starts_with("https://") ? device.OpenUrl(id)
                                                            : desk.ShowSingleFAQ(id, metadata);
  }

  void HandlePendingNotifications(std::int32_t count) {
    Plinth::QorLog::LogDebug("Handling Pending Notifications {0}", count);
    OnPendingNotificationsReceived.Raise(count);
  }

  Plinth::FeatureConfig::IFeatureConfigModel& featureConfig;
  WufooHelper& forms;
  HelpShiftService& desk;
  Plinth::Legal::ILegalService& legal;
  Core::SignalBus& bus;
  Engine::Device& device;
  // Until Initialize has run, this default and the empty ids below send requests to the web forms.
  PlayerSupportServiceType supportType = PlayerSupportServiceType::Wufoo;
  HelpShiftConfig helpShiftConfig;
};

void PlayerSupportService::Initialize() {
  Plinth::QorLog::LogDebug("Initializing Player Services ");
  std::string text;
  featureConfig.TryGetConfigValueAsString("playerSupport.config", text);
  // Missing text gives a default config whose type is empty and does not parse, so the service
  // logs an error and ends up with Wufoo.
  const auto config = text.empty() ? PlayerSupportConfig() : Core::FromJson<PlayerSupportConfig>(text);
  const auto parsed = Core::ParseEnum<PlayerSupportServiceType>(config.SupportConfigType, true);
  if (!parsed) Plinth::QorLog::LogError("PlayerSupportServiceType could not be parsed. Defaulting to Wufoo ");
  supportType = parsed.value_or(PlayerSupportServiceType::Wufoo);
  if (UsesDesk()) {
    // A desk without settings stops here: the throw skips the init signal and is caught in
    // InitPlayerSupportTask.
    if (!config.Data["helpshift"].IsMap()) throw std::runtime_error("The support desk has no settings");
    Core::MapJson(Core::TypeOf<HelpShiftConfig>(), &helpShiftConfig, config.Data["helpshift"]);
    desk.Initialize(helpShiftConfig.AndroidAppId, helpShiftConfig.Domain,
                    {this, &PlayerSupportService::HandlePendingNotifications});
  }
  // Fired last, so that it reports the type settled on after any fallback.
  bus.Fire(Plinth::Analytics::PlayerSupportInitSignal{Core::EnumName(supportType)});
}

}  // namespace

void InitPlayerSupportTask::Execute() {
  TimedAbstractTask::Execute();
  try {
    support.Initialize();
  } catch (const std::exception& error) {
    Plinth::QorLog::LogError(" PlayerSupportService Initialization failed with exception: {0}", error.what());
  }
  // Stands after the try block so that it is reached on success and after a logged exception
  // alike; the task would otherwise stay unfinished.
  Complete();
}

void PlayerSupportInstaller::InstallBindings(Core::Container& container) {
  container.Bind<WufooHelper>();
  container.Bind<HelpShiftService>();
  // The class sits in an unnamed namespace, so other source files can reach it only through the
  // interface. The two channels are bound as themselves because its constructor takes them by
  // concrete type.
  container.Bind<PlayerSupportService>().As<IPlayerSupportService>();
}

}  // namespace Qor::Modules::PlayerSupport
