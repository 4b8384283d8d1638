/*
 * Connects the widgets of the debug panel to switches the game can query and to actions sent
 * through the network service or a signal. Describe exposes the fields and handlers by name, and
 * Inject must run before any action, since the actions use the injected pointers. One availability
 * flag gates the caller speed, while showing or hiding the panel is a separate matter.
 */
#include "games/video_bingo/misc/debug_settings.h"

#include <charconv>

#include "core/runtime.h"
#include "games/video_bingo/installers/installers.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo {
namespace {

// A text that is not a whole number counts as 0.
std::int32_t WholeNumber(const Core::Ref<Engine::InputField>& field) {
  if (!field) return 0;
  const std::string text = field->Text();
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be used up: "12" gives 12, but "12a" stops before the a and gives 0. Empty
  // text, a leading space or plus sign, and a number too large for 32 bits also give 0, while "-5"
  // gives -5.
  return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

}  // namespace

void DebugSettings::Describe(Core::TypeTable<DebugSettings>& type) {
  using Self = DebugSettings;
  type.Base<Engine::Component>()
      .Inject(&Self::Inject)
      .Field("debugPanel", &Self::debugPanel)
      .Field("debugPanelHolder", &Self::debugPanelHolder)
      .Field("collectibleId", &Self::collectibleId)
      .Field("collectibleCount", &Self::collectibleCount)
      .Field("cheatToggle", &Self::cheatToggle)
      .Field("freeDaubsToggle", &Self::freeDaubsToggle)
      .Field("callerSpeedSlider", &Self::callerSpeedSlider)
      .Method("AddCollectible", &Self::AddCollectible)
      .Method("DaubAll", &Self::DaubAll)
      .Method("ClearAllDataTest", &Self::ClearAllDataTest)
      .Method("ToggleDebug", &Self::ToggleDebug);
}

void DebugSettings::Inject(DebugDaubAll& newDebugDaubAll, IVBNetworkService& newNetworkService,
                           GameModel* newGameModel) {
  debugDaubAll = &newDebugDaubAll;
  networkService = &newNetworkService;
  gameModel = newGameModel;
}

float DebugSettings::callerSpeed() const {
  // The slider runs against the result: at 0.25 this returns 0.75. Without a slider, or while the
  // settings are off, the result is 1.
  return _isAvailable && callerSpeedSlider ? 1 - callerSpeedSlider->Value() : 1;
}

void DebugSettings::ToggleDebugHolder(bool val) {
  if (debugPanelHolder) debugPanelHolder->SetActive(val);
}

void DebugSettings::DisableSettings() {
  loadLocalAssets = false;
  dynamicTlc = false;
  _isAvailable = false;
  if (debugPanel) debugPanel->SetActive(false);
}

void DebugSettings::EnableSettings() {
  _isAvailable = true;
  loadLocalAssets = false;
  if (debugPanel) debugPanel->SetActive(true);
}

void DebugSettings::ToggleDebug(bool val) {
  // Changes only what is visible; _isAvailable keeps its value, so hiding the panel does not
  // switch the settings off.
  if (debugPanel) debugPanel->SetActive(val);
}

void DebugSettings::AddCollectible() {
  const std::int32_t id = WholeNumber(collectibleId);
  const std::int32_t count = WholeNumber(collectibleCount);
  // An unreadable count has become 0 and so sends nothing, but an unreadable id still goes out as
  // 0. The game model may be null, in which case the version is empty.
  if (count > 0)
    networkService->DebugCollectibleDaub(id, count, gameModel != nullptr ? gameModel->gameVersion : "");
}

void DebugSettings::DaubAll() {
  ReferenceCache* cache = ReferenceCache::instance();
  // Outside a running main game there may be no cache, object references or context, so each is
  // tested in turn before the signal is sent.
  if (cache == nullptr || !cache->gameObjectRefs || !cache->gameObjectRefs->_mainGameContext) return;
  debugDaubAll->Dispatch();
}

void DebugSettings::ClearAllDataTest() {
  networkService->ClearGameState(
      {this, [](const std::string& reply) { VBLog::LeaveBreadcrumb("ClearGameState: " + reply); }});
}

void DebugSettings::ClearDataResponse(const std::string* result) {
  Core::LogWarning("ClearDataResponse...... hasException = " + (result != nullptr ? *result : std::string()));
  if (result != nullptr) Core::LogWarning("ClearDataResponse...... response  = " + *result);
}

}  // namespace com::qorgames::videobingo
