/*
 * Adds the messaging and signal installers to the type registry, then passes the same registry on
 * to the campaign pop-ups and the announcements.
 */
#include "app/messaging/register.h"

#include "app/announcements/register.h"
#include "app/messaging/campaign_popup.h"
#include "app/messaging/non_analytic_signals.h"
#include "app/messaging/swrve_messaging_service.h"

namespace Qor::Modules::Messaging {

void RegisterMarketing(Core::TypeRegistry& registry) {
  registry.Add<Swrve::MessagingServiceInstaller, NonAnalyticSignals::NonAnalyticSignalsInstaller>();
  RegisterCampaignPopups(registry);
  Announcements::Register(registry);
}

}  // namespace Qor::Modules::Messaging
