/*
 * Loads promotion pop-ups and keeps them in two maps keyed by the promotion's address: active
 * while handed out, inactive while parked. LoadPopUp looks among the parked ones, then the active
 * ones, and otherwise loads the bundle and shows its asset as a modal screen; OnScreenShown then
 * records the pop-up and answers the waiting callbacks. ResetPopUp moves a pop-up back to the
 * parked map. Initialize has to come first, since it supplies the parent and the closing callback.
 */
#include "app/announcements/jumbotron_loader.h"

#include "app/analytics/marketing_signals.h"
#include "engine/scene/node.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Messaging::Announcements {
namespace {

using Plinth::Logger::QorLog;

}  // namespace

// Pop-ups look up the closing callback when they close, so calling this again also changes what
// already loaded ones report to.
void JumbotronPopUpLoader::Initialize(Engine::Node& parent, Core::Action<> onClosed) {
  popUpParent = &parent;
  onPopUpClosed = std::move(onClosed);
}

void JumbotronPopUpLoader::LoadPopUp(const Core::Own<Promotion>& promotion,
                                     Core::Action<WeftPopUpInitializer*> onLoaded, Core::Action<> onError) {
  if (!promotion) {
    if (onError) onError();
    return;
  }
  const Promotion* key = promotion.Get();
  if (const auto parked = inactivePopUps.find(key); parked != inactivePopUps.end()) {
    // Copied before the erase, which invalidates the iterator. The maps are up to date before
    // onLoaded runs, so the callback may call back into the loader.
    auto entry = parked->second;
    inactivePopUps.erase(parked);
    if (entry.second) entry.second->AllowButtonClick = false;
    activePopUps[key] = entry;
    if (onLoaded) onLoaded(entry.second.Get());
    return;
  }
  if (const auto active = activePopUps.find(key); active != activePopUps.end()) {
    QorLog::LogWarning("Weft PopUp already loaded");
    if (active->second.second) active->second.second->AllowButtonClick = false;
    if (onLoaded) onLoaded(active->second.second.Get());
    return;
  }
  // A second request while the first loads waits for the same pop-up rather than loading another.
  auto& waiting = loading[key];
  // An empty callback is queued too, so the size counts requests: the first makes it 1 and starts
  // the load, the second makes it 2 and returns.
  waiting.push_back(std::move(onLoaded));
  if (waiting.size() > 1) return;
  const std::uint64_t thisGeneration = generation;
  const std::string bundleId = promotion->bundleId;
  assets.LoadBundle(
      bundleId,
      {this,
       [this, promotion, bundleId, thisGeneration] {
         QorLog::LogDebug("Weft PopUp bundle loaded successfully " + bundleId);
         // Not enqueued, because OnScreenShown finds the new pop-up as the last non-queued one.
         popups.ShowModalScreen(
             promotion->assetId,
             {.enqueue = false,
              .screenShownCallback = {this, [this, promotion,
                                             thisGeneration] { OnScreenShown(promotion, thisGeneration); }},
              .hasOwnDarkOverlay = true,
              .showSpinner = false,
              .showOverlayOnload = false,
              .onInstantiated = {this, [this](Engine::Node& node) {
                                   SetTransformRelativeToParentCenter(node, popUpParent.Get());
                                 }}});
       }},
      {this, [this, promotion, bundleId, onError](const std::string& error) {
         QorLog::LogError("Error in loading Weft PopUp Bundle " + bundleId + " " + error);
         // Without this, the next request would see a size of 2 and wait for a load that has
         // already ended.
         loading.erase(promotion.Get());
         if (onError) onError();
       }});
}

void JumbotronPopUpLoader::OnScreenShown(const Core::Own<Promotion>& promotion,
                                         std::uint64_t shownGeneration) {
  // Taken out before any callback runs, so a callback can request the same promotion again without
  // changing the list being walked. It is empty if a cleanup cleared the map.
  const auto waiting = loading.extract(promotion.Get());
  Engine::Node* shown = screenModel.LastNonQueuedPopupTransform();
  WeftPopUpInitializer* initializer = nullptr;
  if (shown != nullptr) {
    initializer = &assets.InstantiateComponent<WeftPopUpInitializer>(*shown);
    try {
      initializer->PopulateWeftPopupUIData(JUMBOTRON_FEATURE, promotion,
                                           {this,
                                            [this] {
                                              if (onPopUpClosed) onPopUpClosed();
                                            }},
                                           {});
    } catch (const std::exception& error) {
      QorLog::LogError("The pop-up of promotion {0} cannot be filled: {1}", promotion->Id, error.what());
    }
    initializer->OnButtonClicked.Add(this, [this, id = promotion->Id](const std::string& buttonId) {
      HandleOnPopUpButtonClicked(buttonId, id);
    });
    initializer->DismissPopUpOnButtonClicked = false;
    initializer->AllowButtonClick = false;
    // Recorded before the generation check, so that the cleanup there finds this pop-up and
    // destroys it. A load started at generation 3 and shown at 4 ends that way, and its callbacks
    // are not called.
    activePopUps[promotion.Get()] = {promotion, initializer};
  }
  // A carousel that closed meanwhile has cleaned up; the pop-up goes with it.
  if (shownGeneration != generation) return CleanAllPopUps();
  if (!waiting.empty()) {
    for (const Core::Action<WeftPopUpInitializer*>& callback : waiting.mapped()) {
      if (callback) callback(initializer);
    }
  }
}

// Recentres the pop-up and parks it without destroying it, so the next LoadPopUp returns it at
// once. Does nothing for a promotion that is not active.
void JumbotronPopUpLoader::ResetPopUp(const Core::Own<Promotion>& promotion) {
  const auto active = activePopUps.find(promotion.Get());
  if (active == activePopUps.end()) return;
  if (active->second.second)
    SetTransformRelativeToParentCenter(active->second.second->GetNode(), popUpParent.Get());
  inactivePopUps[active->first] = active->second;
  activePopUps.erase(active);
}

// Every route through LoadPopUp leaves clicks off, so a slot must call this once its pop-up may
// react.
void JumbotronPopUpLoader::AllowClickOnActivePopUp(const Core::Own<Promotion>& promotion) {
  const auto active = activePopUps.find(promotion.Get());
  if (active != activePopUps.end() && active->second.second) active->second.second->AllowButtonClick = true;
}

void JumbotronPopUpLoader::SetTransformRelativeToParentCenter(Engine::Node& popUp,
                                                              Engine::Node* parent) const {
  // The parent is set first because the local values below are relative to it. With no parent, the
  // pop-up stays where it hangs.
  if (parent != nullptr) popUp.SetParent(parent);
  popUp.SetLocalPosition(Engine::Vec3(0));
  popUp.SetLocalEuler(Engine::Vec3(0));
  popUp.SetLocalScale(1.0f);
}

void JumbotronPopUpLoader::HandleOnPopUpButtonClicked(const std::string& buttonId,
                                                      const std::string& promotionId) {
  bus.Fire(Analytics::JumbotronButtonClickedSignal{{promotionId}, buttonId});
}

void JumbotronPopUpLoader::Destroy(PopUps& popUps) {
  // The map is emptied first, so a call into the loader during destruction cannot disturb this
  // loop. Each node goes before the bundle it came from.
  const PopUps taken = std::exchange(popUps, {});
  for (const auto& [key, entry] : taken) {
    if (entry.second) entry.second->GetNode().Destroy();
    if (entry.first) assets.UnloadBundle(entry.first->bundleId, true);
  }
}

void JumbotronPopUpLoader::CleanUnusedPopUps() {
  Destroy(inactivePopUps);
}

void JumbotronPopUpLoader::CleanAllPopUps() {
  // Raised so that loads still under way are recognised as outdated when their screen appears.
  ++generation;
  loading.clear();
  Destroy(activePopUps);
  CleanUnusedPopUps();
}

}  // namespace Qor::Modules::Messaging::Announcements
