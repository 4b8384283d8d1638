/*
 * Adds the advert installer and the full-screen advert component to the registry.
 */
#include "app/ads/register.h"

#include "app/ads/ads_service.h"
#include "app/ads/advert_screen.h"

namespace Qor::Modules {

void RegisterAds(Core::TypeRegistry& registry) {
  registry.Add<Ads::AdsInstaller, Ads::AdvertScreen>();
}

}  // namespace Qor::Modules
