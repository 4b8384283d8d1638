/*
 * Adds the announcement types to the caller's registry in a single call; a new type of this module
 * that needs registering belongs in the same list.
 */
#include "app/announcements/register.h"

#include "app/announcements/announcement_banner.h"
#include "app/announcements/announcement_carousel.h"
#include "app/announcements/announcement_service.h"

namespace Qor::Modules::Messaging::Announcements {

void Register(Core::TypeRegistry& registry) {
  registry.Add<AnnouncementServiceInstaller, AnnouncementView, AnnouncementCarouselItem, AnnouncementCarousel,
               AnnouncementCarouselV2>();
}

}  // namespace Qor::Modules::Messaging::Announcements
