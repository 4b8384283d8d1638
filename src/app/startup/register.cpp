/*
 * Fills one type registry for the whole program, mostly by handing it to the registration function
 * of each library, game and app module in turn. The engine and Plinth come first, then the host,
 * the debug pages and the slots, then the games one by one, and the app's modules last. Types
 * without such a function are added directly. Game start-up gives this function to the engine when
 * its options bring no registration of their own.
 */
#include "app/startup/register.h"

#include "app/ads/register.h"
#include "app/ads_temp_unlock/temp_unlock_service.h"
#include "app/analytics/installer.h"
#include "app/analytics/register.h"
#include "app/background_download/download_service.h"
#include "app/bonus_hall/bonus_hall.h"
#include "app/dashboard/dashboard_state_control.h"
#include "app/debug_pages/diagnostics.h"
#include "app/events/installer.h"
#include "app/flows/orchestration_initializer.h"
#include "app/games/register.h"
#include "app/gift/gift_service.h"
#include "app/gilded_engine/installer.h"
#include "app/lobby/register.h"
#include "app/messaging/register.h"
#include "app/prepackaged_bundles/prepackaged_bundles.h"
#include "app/prize_sprint/prize_sprint_installer.h"
#include "app/promotions/installer.h"
#include "app/shop/shop_view.h"
#include "app/startup/backend_installer.h"
#include "app/startup/first_scene.h"
#include "app/store/register.h"
#include "app/users/register.h"
#include "app/watch_and_earn/watch_and_earn.h"
#include "core/type_registry.h"
#include "engine/register.h"
#include "games/alder_ridge/alder_ridge.h"
#include "games/amber_vale/register.h"
#include "games/birch_hollow/register.h"
#include "games/cedar_crest/register.h"
#include "games/classic_video_poker/register.h"
#include "games/classic_wheel/register.h"
#include "games/deuces_wild/register.h"
#include "games/dogwood_glow/register.h"
#include "games/ember777_rfk/register.h"
#include "games/fenwick_crown/register.h"
#include "games/gorse_slots/register.h"
#include "games/heather7s/heather7s.h"
#include "games/ivymoor/ivymoor.h"
#include "games/juniper_bingo/register.h"
#include "games/kestrel_spin/register.h"
#include "games/larkmere/register.h"
#include "games/marram_path/register.h"
#include "games/nettle_coin/register.h"
#include "games/oxbow/register.h"
#include "games/pinecrest_2/register.h"
#include "games/quarry_poker/register.h"
#include "games/rushmoor/register.h"
#include "games/sedge_reels/sedge_reel.h"
#include "games/tansy_hoard/register.h"
#include "games/umberline_2/register.h"
#include "games/video_bingo/register.h"
#include "games/willowmere/register.h"
#include "games/yarrow_plains/register.h"
#include "games/zel_3d/register.h"
#include "games/zel_vegas/register.h"
#include "host/register.h"
#include "plinth/register.h"
#include "slots/register.h"

namespace Qor::Startup {

// Names here are looked up from Qor::Startup outwards, so Modules means Qor::Modules. The leading
// :: on Games starts the lookup at the global namespace, whatever Qor itself may contain. A new
// game needs both its header above and a call in this list.
void RegisterAll(Core::TypeRegistry& registry) {
  Engine::Register(registry);
  Plinth::Register(registry);
  // The app's installer has the same class name as its Plinth base, so it goes in under a name
  // that tells them apart. Content must use exactly this string. The installer copies the
  // environment that Game binds as "Deployment" over its Integration, QA and Production settings,
  // so each of the three leads to the same backend.
  registry.AddAs<Weft::SDK::WeftMonoInstaller>("AppWeftMonoInstaller");
  Host::Register(registry);
  DebugPanel::RegisterDebugPages(registry);
  Slots::Register(registry);
  Slots::ZelClassic::Register(registry);
  Slots::Zel10x::Register(registry);
  // The games' namespaces follow no single pattern. This one and Gorse sit under GameFeatures,
  // others directly under Slots, and the games listed after the slots are outside Slots
  // altogether. Take the qualifier from the game's own header when adding one.
  Slots::GameFeatures::Willowmere::Register(registry);
  Slots::ZelVegas::Register(registry);
  Slots::Zel3d::Register(registry);
  Slots::Heather7s::Register(registry);
  Slots::Umberline::Register(registry);
  Slots::IVM::Register(registry);
  Slots::AlderRidge::Register(registry);
  Slots::RFK_Ember777::Register(registry);
  Slots::SedgeReel::Register(registry);
  Slots::GameFeatures::Gorse::Register(registry);
  Slots::DogwoodGlow::Register(registry);
  Slots::Rushmoor::Register(registry);
  Slots::BirchHollow::Register(registry);
  Slots::Fenwick::Register(registry);
  Slots::Oxbow::Register(registry);
  Slots::Larkmere::Register(registry);
  Slots::Pinecrest2::Register(registry);
  Slots::NettleCoin::Register(registry);
  Slots::MarramPath::Register(registry);
  Slots::KestrelSpin::Register(registry);
  Slots::YarrowPlains::Register(registry);
  Slots::TansyHoard::Register(registry);
  Slots::AmberVale::Register(registry);
  ::Games::ClassicVideoPoker::Register(registry);
  ::Games::DeucesWild::Register(registry);
  ::Games::QuarryPoker::Register(registry);
  com::qorgames::videobingo::Register(registry);
  ::Games::JuniperBingo::Register(registry);
  Modules::RegisterStore(registry);
  Modules::RegisterPromotions(registry);
  Modules::RegisterAds(registry);
  Modules::AdsTempUnlockSlotMachine::Register(registry);
  Modules::Shop::Register(registry);
  // The installer is added by its type, with no registration function in between.
  registry.Add<Modules::Gift::GiftInstaller>();
  Modules::WatchAndEarn::Register(registry);
  // Add takes one or more types and its result can be added to again, which is what lets these two
  // calls chain.
  registry.Add<Services::BackgroundDownloadService::BackgroundDownloadServiceInstaller>()
      .Add<Modules::PrepackagedBundles::PrepackagedBunglesInstaller,
           Modules::UI::Dashboard::DashboardStateControl>();
  Modules::RegisterGameHosting(registry);
  Modules::GildedEngine::Register(registry);
  Modules::RegisterLobbyShell(registry);
  Modules::RegisterPlayerModules(registry);
  Modules::BonusHall::RegisterTimedBonuses(registry);
  Modules::Events::Register(registry);
  Modules::Messaging::RegisterMarketing(registry);
  Modules::PrizeSprint::Register(registry);
  // LoadMainScene differs from LoadMainSceneDelayed in calling PerformLoad by itself when it
  // starts, while the other waits for content to call it. Both are listed so that content can
  // choose either. In both cases the load follows a frame later.
  registry.Add<SetTargetFPS, LoadMainScene, LoadMainSceneDelayed,
               Common::Orchestration::BootstrapMonoInstaller>();
  Modules::RegisterAnalytics(registry);
}

}  // namespace Qor::Startup
