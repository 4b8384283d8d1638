/*
 * Runs the mystery room, where the player taps hidden items, reads dialog scripts and finishes
 * levels. Views hold the scene parts and change how they look, while mediators receive their
 * collaborators in Init, listen to signals in OnInit and share one MetaMysteryModel.
 * MysteryGameMediator fills the asset lookups and builds the room; the start signal then fills the
 * room's items and the item list. A tap records the find and, a second later, starts a feedback
 * script, whose end refreshes the level info and may complete the level. Init must run before
 * OnInit, and Cleanup takes the listeners off again.
 */
#include "games/video_bingo/meta/mystery_room/views.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/runtime.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/utils/utility.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo::meta::mystery {
namespace {

// Switches the whole node, so the button disappears, whereas EnableButton below leaves it in view
// and changes only whether it reacts. A null button is skipped, so callers can pass the result of
// a lookup straight in.
void ShowButton(Engine::Button* button, bool active) {
  if (button != nullptr) button->GetNode().SetActive(active);
}

// The button keeps its place on screen in both states. Null is skipped here too.
void EnableButton(Engine::Button* button, bool interactable) {
  if (button != nullptr) button->SetInteractable(interactable);
}

// The way back to bingo and the help button, shown or hidden together.
void ShowSharedButtons(MetaGameObjectRefs* refs, bool shown) {
  if (refs == nullptr) return;
  ShowButton(refs->GetBackToBingoBtn(), shown);
  // The two buttons are treated differently: the back button's node is switched on or off, while
  // the help button stays where it is and merely stops reacting.
  EnableButton(refs->GetMetagameHelpBtn(), shown);
}

// An unset label makes this a no-op, so the views can write every text without testing each part
// first.
void SetText(const Core::Ref<Engine::Label>& label, const std::string& text) {
  if (label) label->text = text;
}

// The sprite also decides visibility: null empties the image and switches its node off, anything
// else switches it on. ReseteDialogInfo relies on this to hide portraits by passing nullptr, and a
// later call with a picture needs no separate Show for the image itself.
void SetSprite(const Core::Ref<Engine::Image>& image, Engine::Sprite* sprite) {
  if (!image) return;
  image->sprite = sprite != nullptr ? Core::Own<Engine::Sprite>(sprite) : Core::Own<Engine::Sprite>();
  image->GetNode().SetActive(sprite != nullptr);
}

// An Engine::Node is switched directly, any other part through its GetNode(). The choice is made
// at compile time and the branch that does not fit T is not instantiated, so a node type needs no
// GetNode and a label or button needs no SetActive.
template <class T>
void Show(const Core::Ref<T>& part, bool shown) {
  if constexpr (std::is_same_v<T, Engine::Node>) {
    if (part) part->SetActive(shown);
  } else {
    if (part) part->GetNode().SetActive(shown);
  }
}

// Does nothing when the references or their audio controller are absent, so callers such as OnTap
// carry on without sound.
void PlayClip(CommonGameObjectRefs* refs, const std::string& name) {
  if (refs == nullptr) return;
  if (VBAudioController* audio = refs->GetAudioController()) audio->PlaySound(name, false);
}

// Logs before it throws, because several callers catch std::out_of_range and carry on without the
// picture, which leaves the log as the trace of what was absent. Being noreturn, it lets the
// lookups dereference their result right after the check and lets GetRoomObjectById end without a
// return.
[[noreturn]] void Missing(const std::string& message) {
  VBLog::LogHandledException(LogException(message));
  throw std::out_of_range(message);
}

// Keeps what follows the last slash: "Rooms/Glow" gives "Glow", a name without a slash comes back
// whole, and a name that ends in a slash gives an empty string.
std::string ShortName(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// emplace leaves an existing entry alone and reports the clash in its second member, which is
// turned into an exception here. The type is std::invalid_argument, not the std::out_of_range of
// the lookups, so the handlers that tolerate an absent picture do not swallow a duplicate.
template <class Map, class Key>
void AddUnique(Map& map, const Key& key, typename Map::mapped_type value, const char* what) {
  if (!map.emplace(key, value).second)
    throw std::invalid_argument(fmt::format("[MetaMysteryAssetReferences]: {} {} is given twice", what, key));
}

}  // namespace

// Art and scripts

void CharacterMap::Describe(Core::TypeTable<CharacterMap>& type) {
  // In this and the other Describe functions the compiler checks the member pointer but not the
  // string beside it. Renaming a member therefore leaves the string as it was, and the two have to
  // be considered separately.
  type.Field("CharId", &CharacterMap::CharId)
      .Field("CharName", &CharacterMap::CharName)
      .Field("CharSprite", &CharacterMap::CharSprite);
}

void SpriteKeyMapping::Describe(Core::TypeTable<SpriteKeyMapping>& type) {
  type.Field("Key", &SpriteKeyMapping::Key).Field("Sprite", &SpriteKeyMapping::Sprite);
}

void RoomMap::Describe(Core::TypeTable<RoomMap>& type) {
  type.Field("RoomId", &RoomMap::RoomId)
      .Field("RoomName", &RoomMap::RoomName)
      .Field("RoomBGSprite", &RoomMap::RoomBGSprite)
      .Field("RoomSprites", &RoomMap::RoomSprites);
}

void FTUEMap::Describe(Core::TypeTable<FTUEMap>& type) {
  type.Field("FTUEId", &FTUEMap::FTUEId).Field("FTUESprite", &FTUEMap::FTUESprite);
}

void MetaMysterySpriteMapping::Describe(Core::TypeTable<MetaMysterySpriteMapping>& type) {
  type.Field("CharacterMap", &MetaMysterySpriteMapping::CharacterMap)
      .Field("RoomItemsMap", &MetaMysterySpriteMapping::RoomItemsMap)
      .Field("FTUESpriteMap", &MetaMysterySpriteMapping::FTUESpriteMap);
}

void MetaGameDialogInfo::Describe(Core::TypeTable<MetaGameDialogInfo>& type) {
  using Self = MetaGameDialogInfo;
  type.Field("CharacterId", &Self::CharacterId)
      .Field("Dialog", &Self::Dialog)
      .Field("FtueId", &Self::FtueId)
      .Field("canShowEnlargeItem", &Self::canShowEnlargeItem)
      .Field("canShowZoomItem", &Self::canShowZoomItem)
      .Field("canShowSkip", &Self::canShowSkip)
      .Field("canShowCollectible", &Self::canShowCollectible);
}

void MetaGameIntroOutroData::Describe(Core::TypeTable<MetaGameIntroOutroData>& type) {
  type.Field("levelId", &MetaGameIntroOutroData::levelId)
      .Field("introDialogInfo", &MetaGameIntroOutroData::introDialogInfo)
      .Field("outroDialogInfo", &MetaGameIntroOutroData::outroDialogInfo);
}

void MetaGameFTUEData::Describe(Core::TypeTable<MetaGameFTUEData>& type) {
  type.Field("levelId", &MetaGameFTUEData::levelId).Field("ftueData", &MetaGameFTUEData::ftueData);
}

void RoomItemInfo::Describe(Core::TypeTable<RoomItemInfo>& type) {
  type.Field("canShowEnlargeItem", &RoomItemInfo::canShowEnlargeItem)
      .Field("ItemId", &RoomItemInfo::ItemId)
      .Field("roomDialogInfo", &RoomItemInfo::roomDialogInfo);
}

void MetaGameRoomData::Describe(Core::TypeTable<MetaGameRoomData>& type) {
  type.Field("roomId", &MetaGameRoomData::roomId).Field("roomData", &MetaGameRoomData::roomData);
}

void MetaGameMysteryDialogConfigScriptableObject::Describe(
    Core::TypeTable<MetaGameMysteryDialogConfigScriptableObject>& type) {
  using Self = MetaGameMysteryDialogConfigScriptableObject;
  type.Field("MetaScreenIntroOutroData", &Self::MetaScreenIntroOutroData)
      .Field("MetaGameFTUEData", &Self::MetaGameFTUEData)
      .Field("MetaGameRoomData", &Self::MetaGameRoomData);
}

void MetaMysteryAssetReferences::Describe(Core::TypeTable<MetaMysteryAssetReferences>& type) {
  using Self = MetaMysteryAssetReferences;
  type.Base<Engine::Component>()
      .Field("CollectibleSprite", &Self::CollectibleSprite)
      .Field("RoomPrefab", &Self::RoomPrefab)
      .Field("Prefabs", &Self::Prefabs)
      .Field("SpriteMapping", &Self::SpriteMapping)
      .Field("dialogConfigScriptableObject", &Self::dialogConfigScriptableObject);
}

// Builds the id lookups from the lists in the content. The maps hold plain pointers taken from
// those lists, so the lists must keep their assets for as long as lookups are made. Clearing first
// lets a second call rebuild the maps instead of failing on its own earlier entries. A duplicate
// id throws part-way and leaves the maps filled up to that point.
void MetaMysteryAssetReferences::Init() {
  prefabs.clear();
  characters.clear();
  rooms.clear();
  ftue.clear();
  items.clear();
  for (const Core::Own<Engine::Template>& prefab : Prefabs) {
    // Empty slots in the prefab list are skipped. A character, room or picture without a sprite is
    // still entered, with a null pointer, and is reported only when somebody looks it up.
    if (prefab) AddUnique(prefabs, ShortName(prefab->AssetName()), prefab.Get(), "Prefab");
  }
  for (const CharacterMap& character : SpriteMapping.CharacterMap)
    AddUnique(characters, character.CharId, character.CharSprite.Get(), "Character");
  for (const RoomMap& room : SpriteMapping.RoomItemsMap) {
    // A repeated room id throws here, before the next line could merge the pictures of two rooms
    // into one map.
    AddUnique(rooms, room.RoomId, room.RoomBGSprite.Get(), "Room");
    // The inner map is created even for a room without pictures; a lookup in it then fails for the
    // item instead of the room.
    std::map<std::int32_t, Engine::Sprite*>& pictures = items[room.RoomId];
    for (const SpriteKeyMapping& mapping : room.RoomSprites)
      AddUnique(pictures, mapping.Key, mapping.Sprite.Get(), "Room item");
  }
  for (const FTUEMap& picture : SpriteMapping.FTUESpriteMap)
    AddUnique(ftue, picture.FTUEId, picture.FTUESprite.Get(), "FTUE picture");
  // No script is loaded after Init; one of the two Load functions has to pick it.
  metaGameDialogData.clear();
}

// Expects the short name without folders, since Init cut the keys with ShortName: a prefab stored
// as "Effects/Glow" is found as "Glow". An unknown name is logged and thrown as std::out_of_range.
const Engine::Template& MetaMysteryAssetReferences::GetPrefabByName(const std::string& prefabName) const {
  const auto found = prefabs.find(prefabName);
  if (found == prefabs.end() || found->second == nullptr)
    Missing(fmt::format("[MetaMysteryAssetReferences]: Prefab with id {} could not be found", prefabName));
  return *found->second;
}

// Searches the list itself, because the characters map holds only sprites. An unknown id gives an
// empty name and no exception, so a dialog line is still shown, just without a speaker name.
std::string MetaMysteryAssetReferences::GetCharacterNameById(std::int32_t charId) const {
  const auto found = std::ranges::find(SpriteMapping.CharacterMap, charId, &CharacterMap::CharId);
  return found != SpriteMapping.CharacterMap.end() ? found->CharName : std::string();
}

// A character that was listed without a sprite counts as absent, the same as an unknown id, so the
// returned reference is never made from a null pointer.
Engine::Sprite& MetaMysteryAssetReferences::GetCharacterSpriteById(std::int32_t charId) const {
  const auto found = characters.find(charId);
  if (found == characters.end() || found->second == nullptr)
    Missing(
        fmt::format("[MetaMysteryAssetReferences]: Character Sprite with id {} could not be found", charId));
  return *found->second;
}

// Throws for an unknown room and for a room listed without a background. OnStartLevel catches that
// and sets up the rest of the room.
Engine::Sprite& MetaMysteryAssetReferences::GetRoomBGSprite(std::int32_t roomId) const {
  const auto found = rooms.find(roomId);
  if (found == rooms.end() || found->second == nullptr)
    Missing(
        fmt::format("[MetaMysteryAssetReferences]: Room BG Sprite for room {} could not be found", roomId));
  return *found->second;
}

// Serves both the enlarged and the zoomed picture of a dialog line; NextLine turns the exception
// into a line without that picture.
Engine::Sprite& MetaMysteryAssetReferences::GetFTUESprite(std::int32_t ftueId) const {
  const auto found = ftue.find(ftueId);
  if (found == ftue.end() || found->second == nullptr)
    Missing(fmt::format("[MetaMysteryAssetReferences]: FTUE Sprite of id {} could not be found", ftueId));
  return *found->second;
}

// Item ids are unique only within their room, so the same objectId may stand for different
// pictures in two rooms and both ids are needed. An unknown room, an unknown item and an item
// without a sprite all end in the same logged exception.
Engine::Sprite& MetaMysteryAssetReferences::GetRoomObjectById(std::int32_t roomId,
                                                              std::int32_t objectId) const {
  const auto room = items.find(roomId);
  if (room != items.end()) {
    const auto found = room->second.find(objectId);
    if (found != room->second.end() && found->second != nullptr) return *found->second;
  }
  Missing(fmt::format(
      "[MetaMysteryAssetReferences]: Room Object Sprite with id {} for room {} could not be found", objectId,
      roomId));
}

// Replaces the loaded script. For Ftue the levelId is ignored and the first entry is taken. For
// Intro and Outro the lines of each entry with that levelId are joined in list order, so two
// entries with 2 and 4 lines give a script of 6. Any other type, or a level without an entry,
// leaves the script empty, and NextLine then finishes it at once.
void MetaMysteryAssetReferences::LoadMetaGameDialogDataByLevelID(std::int32_t levelId,
                                                                 MetaGameDialogType dialogType) {
  metaGameDialogData.clear();
  const MetaGameMysteryDialogConfigScriptableObject& scripts = dialogConfigScriptableObject;
  switch (dialogType) {
    case MetaGameDialogType::Ftue:
      if (!scripts.MetaGameFTUEData.empty()) metaGameDialogData = scripts.MetaGameFTUEData.front().ftueData;
      break;
    case MetaGameDialogType::Intro:
    case MetaGameDialogType::Outro:
      for (const MetaGameIntroOutroData& level : scripts.MetaScreenIntroOutroData) {
        if (level.levelId != levelId) continue;
        const auto& lines =
            dialogType == MetaGameDialogType::Intro ? level.introDialogInfo : level.outroDialogInfo;
        metaGameDialogData.insert(metaGameDialogData.end(), lines.begin(), lines.end());
      }
      break;
    default:
      break;
  }
}

// In spite of the name, the second key is an item id and not a level id. The lines of every entry
// that matches both the room and the item are joined in list order.
void MetaMysteryAssetReferences::LoadRoomDataByRoomIDLevelID(std::int32_t roomId, std::int32_t itemId) {
  metaGameDialogData.clear();
  for (const MetaGameRoomData& room : dialogConfigScriptableObject.MetaGameRoomData) {
    if (room.roomId != roomId) continue;
    for (const RoomItemInfo& info : room.roomData) {
      if (info.ItemId != itemId) continue;
      // When several entries match, the last one decides this flag, while their lines add up.
      canShowEnlargeItem = info.canShowEnlargeItem;
      metaGameDialogData.insert(metaGameDialogData.end(), info.roomDialogInfo.begin(),
                                info.roomDialogInfo.end());
    }
  }
  // Recorded even when no entry matched, so the room and item that were asked for stay known with
  // an empty script.
  roomData = RoomData{roomId, itemId, metaGameDialogData};
}

// The index starts at 0. at() throws std::out_of_range past the end, and a negative count turns
// into a huge index and throws as well. The reference points into the loaded script, so it must
// not be kept across another Load call.
const MetaGameDialogInfo& MetaMysteryAssetReferences::GetMetaGameDialogDataByIndex(std::int32_t count) const {
  return metaGameDialogData.at(static_cast<std::size_t>(count));
}

// The lookups are emptied before the prefab list they point into, so no map is left with pointers
// to prefabs that the list has let go. Lookups made after this throw.
void MetaMysteryAssetReferences::OnDestroy() {
  prefabs.clear();
  characters.clear();
  rooms.clear();
  ftue.clear();
  items.clear();
  Prefabs.clear();
  RoomPrefab = nullptr;
}

// Dialog box

void MetaGameMysteryDialogView::Describe(Core::TypeTable<MetaGameMysteryDialogView>& type) {
  using Self = MetaGameMysteryDialogView;
  type.Base<VBSceneView>()
      .Field("ShowDialogOnTimerBasic", &Self::ShowDialogOnTimerBasic)
      .Field("detectivePanel", &Self::detectivePanel)
      .Field("suspectPanel", &Self::suspectPanel)
      .Field("detectiveName", &Self::detectiveName)
      .Field("detectiveDialog", &Self::detectiveDialog)
      .Field("detectiveImageHolder", &Self::detectiveImageHolder)
      .Field("suspectName", &Self::suspectName)
      .Field("suspectDialog", &Self::suspectDialog)
      .Field("suspectImageHolder", &Self::suspectImageHolder)
      .Field("itemImageHolder", &Self::itemImageHolder)
      .Field("itemSpriteHolder", &Self::itemSpriteHolder)
      .Field("collectibleSpriteHolder", &Self::collectibleSpriteHolder)
      .Field("ftueImageHolder", &Self::ftueImageHolder)
      .Field("ftueSpriteHolder", &Self::ftueSpriteHolder)
      .Field("DetectiveSkip", &Self::DetectiveSkip)
      .Field("SuspectSkip", &Self::SuspectSkip)
      .Field("TaptoContinue", &Self::TaptoContinue);
}

// The box starts hidden and empty; the mediator brings it up when a script begins.
bool MetaGameMysteryDialogView::InitView() {
  VBSceneView::InitView();
  HideDialog();
  return true;
}

void MetaGameMysteryDialogView::ShowDialog() {
  GetNode().SetActive(true);
}

// Empties the box before switching it off, so the next ShowDialog cannot bring back an old line or
// portrait.
void MetaGameMysteryDialogView::HideDialog() {
  ReseteDialogInfo();
  GetNode().SetActive(false);
}

// Blanks the texts and pictures of both speakers. The two holder frames need their own Show,
// because SetSprite switches only the image it is given. The panels and skip buttons are left
// alone, as SetDialogInfo chooses them for each line.
void MetaGameMysteryDialogView::ReseteDialogInfo() {
  SetText(detectiveName, "");
  SetText(detectiveDialog, "");
  SetText(suspectName, "");
  SetText(suspectDialog, "");
  SetSprite(detectiveImageHolder, nullptr);
  SetSprite(suspectImageHolder, nullptr);
  SetSprite(itemSpriteHolder, nullptr);
  SetSprite(collectibleSpriteHolder, nullptr);
  SetSprite(ftueSpriteHolder, nullptr);
  Show(itemImageHolder, false);
  Show(ftueImageHolder, false);
}

void MetaGameMysteryDialogView::ToggleDetectivePanel(bool toggle) {
  Show(detectivePanel, toggle);
}

void MetaGameMysteryDialogView::ToggleSuspectPanel(bool toggle) {
  Show(suspectPanel, toggle);
}

// Shows one line of a script. It resets first, so a picture from the previous line vanishes when
// this line brings none. Speaker 0 is the detective, who goes by the player's chosen name and has
// a panel of their own; any other id uses the suspect panel with speakerName. Each of the three
// picture arguments may be null, which leaves that picture hidden.
void MetaGameMysteryDialogView::SetDialogInfo(const std::string& detective, std::int32_t speakerId,
                                              const std::string& speakerName, std::string line,
                                              Engine::Sprite* portrait, Engine::Sprite* large,
                                              Engine::Sprite* collectible, bool canSkip,
                                              Engine::Sprite* zoomed) {
  ReseteDialogInfo();
  // The fallback covers a player who has no name yet, so a marker in the text is not replaced by
  // nothing.
  const std::string shownName = detective.empty() ? MetaMysteryConstants::DEFAULT_CHARACTER_NAME : detective;
  static constexpr std::string_view kMark = "[PLAYER NAME]";
  // Each search resumes behind the inserted name, so a player name that itself contains the marker
  // is not expanded again without end. With the name "Ann", the line "Hi [PLAYER NAME]!" has the
  // marker at 3; its 13 characters are replaced and the next search starts at 6. The line was
  // passed by value, so the loaded script keeps its markers.
  for (std::size_t at = line.find(kMark); at != std::string::npos;
       at = line.find(kMark, at + shownName.size()))
    line.replace(at, kMark.size(), shownName);
  const bool isDetective = speakerId == 0;
  ToggleDetectivePanel(isDetective);
  ToggleSuspectPanel(!isDetective);
  if (isDetective) {
    // Only the skip button of the panel in use is set; the other one is out of view with its
    // panel.
    Show(DetectiveSkip, canSkip);
    SetText(detectiveName, shownName);
    SetText(detectiveDialog, line);
    SetSprite(detectiveImageHolder, portrait);
  } else {
    Show(SuspectSkip, canSkip);
    SetText(suspectName, speakerName);
    SetText(suspectDialog, line);
    SetSprite(suspectImageHolder, portrait);
  }
  // The enlarged item and the collectible share one frame, so either of them opens it. Opening it
  // is a separate step because SetSprite acts on the picture inside, not on the frame.
  if (large != nullptr) {
    Show(itemImageHolder, true);
    SetSprite(itemSpriteHolder, large);
  }
  if (collectible != nullptr) {
    Show(itemImageHolder, true);
    SetSprite(collectibleSpriteHolder, collectible);
  }
  if (zoomed != nullptr) {
    Show(ftueImageHolder, true);
    SetSprite(ftueSpriteHolder, zoomed);
  }
}

// Clear empties the buttons' handler lists, which is why the mediator's Cleanup does not take its
// own click handlers off. A std::exception is logged and goes no further, so the base class still
// gets its Cleanup; the other Cleanup functions here follow the same pattern.
void MetaGameMysteryDialogView::Cleanup() {
  try {
    if (DetectiveSkip) DetectiveSkip->onClick.Clear();
    if (SuspectSkip) SuspectSkip->onClick.Clear();
    if (TaptoContinue) TaptoContinue->onClick.Clear();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaGameMysteryDialogView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void MetaGameMysteryDialogMediator::Describe(Core::TypeTable<MetaGameMysteryDialogMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaGameMysteryDialogMediator::Init);
}

// Only stores its arguments; the listeners are added in OnInit, which dereferences them.
// newCommonRefs may be null, which just silences the dialog sounds.
void MetaGameMysteryDialogMediator::Init(MetaGameMysteryDialogView& view, MetaMysteryModel& newModel,
                                         MetaMysteryAssets& newAssets, ShowMetaDialog& newShowMetaDialog,
                                         ShowItemSelectionFeedBack& newShowFeedBack,
                                         MetaGameMysteryDialogCompleted& newCompleted,
                                         CommonGameObjectRefs* newCommonRefs) {
  dialog = &view;
  model = &newModel;
  assets = &newAssets;
  showMetaDialog = &newShowMetaDialog;
  showFeedBack = &newShowFeedBack;
  completed = &newCompleted;
  commonRefs = newCommonRefs;
}

// The box is hidden by InitView before any listener exists, so a script that starts later cannot
// be hidden by this setup. Both skip buttons lead to the same handler, as only one panel is up at
// a time.
void MetaGameMysteryDialogMediator::OnInit() {
  VBSceneMediator::OnInit();
  dialog->InitView();
  using Self = MetaGameMysteryDialogMediator;
  showMetaDialog->AddListener(this, &Self::OnShowMetaDialog);
  showFeedBack->AddListener(this, &Self::OnShowFeedBack);
  if (dialog->TaptoContinue) dialog->TaptoContinue->onClick.Add(this, &Self::NextLine);
  if (dialog->DetectiveSkip) dialog->DetectiveSkip->onClick.Add(this, &Self::Skip);
  if (dialog->SuspectSkip) dialog->SuspectSkip->onClick.Add(this, &Self::Skip);
}

void MetaGameMysteryDialogMediator::Cleanup() {
  try {
    using Self = MetaGameMysteryDialogMediator;
    if (showMetaDialog) showMetaDialog->RemoveListener(this, &Self::OnShowMetaDialog);
    if (showFeedBack) showFeedBack->RemoveListener(this, &Self::OnShowFeedBack);
    // A timer left running would call NextLine after the listeners are gone.
    lineTimer.Cancel();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaGameMysteryDialogMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Starts an intro, outro or first-time script from its first line. The old timer is cancelled
// first, since a line still pending from a replaced script would advance the new one. count and
// dialogType must be set before NextLine, which reads both.
void MetaGameMysteryDialogMediator::OnShowMetaDialog(MetaGameDialogVO vo) {
  lineTimer.Cancel();
  dialog->ShowDialog();
  count = 0;
  dialogType = vo.dialogType;
  if (MetaMysteryAssetReferences* references = assets->References.Get())
    references->LoadMetaGameDialogDataByLevelID(vo.levelID, vo.dialogType);
  NextLine();
}

// Starts the script of a tapped item. The SelectionFeedBack type makes NextLine take the enlarged
// picture from the room's items, and it is the type that the tapped item's mediator waits for on
// completion.
void MetaGameMysteryDialogMediator::OnShowFeedBack(MetaGameItemSelectionFeedBackVO vo) {
  lineTimer.Cancel();
  dialog->ShowDialog();
  count = 0;
  dialogType = MetaGameDialogType::SelectionFeedBack;
  if (MetaMysteryAssetReferences* references = assets->References.Get())
    references->LoadRoomDataByRoomIDLevelID(vo.roomID, vo.itemID);
  NextLine();
}

void MetaGameMysteryDialogMediator::PlaySound(const std::string& name) {
  PlayClip(commonRefs, name);
}

// Shows the line at count and then moves count on; the script starters, a tap and the timer all
// come through here. Without a dialogType no script is running and the call is ignored. A script
// of 3 lines is shown at counts 0, 1 and 2, and the fourth call finishes it.
void MetaGameMysteryDialogMediator::NextLine() {
  if (!dialogType) return;
  MetaMysteryAssetReferences* references = assets->References.Get();
  // Absent references count as zero lines, so the script finishes and its completion is still
  // sent. The check below also guarantees that references is not null further down, since count is
  // never below 0.
  const std::int32_t lines =
      references != nullptr ? static_cast<std::int32_t>(references->GetMetaGameDialogDataList().size()) : 0;
  if (count >= lines) {
    Finish();
    return;
  }
  PlaySound(count == 0 ? "SFX_Mystery_Text_Box" : "SFX_Mystery_Text_Box_New_Text");
  const MetaGameDialogInfo& line = references->GetMetaGameDialogDataByIndex(count);
  // Turns a failed lookup into nullptr, which the view shows as a hidden picture. The text of the
  // line matters more than its art, so an absent sprite must not stop the script; the lookup has
  // already logged it.
  const auto optional = [](auto lookup) -> Engine::Sprite* {
    try {
      return &lookup();
    } catch (const std::out_of_range&) {
      return nullptr;
    }
  };
  Engine::Sprite* portrait =
      optional([&]() -> Engine::Sprite& { return references->GetCharacterSpriteById(line.CharacterId); });
  Engine::Sprite* large = nullptr;
  Engine::Sprite* collectible = nullptr;
  Engine::Sprite* zoomed = nullptr;
  // For a tapped item the flag of its own entry decides, and the picture is the item itself. The
  // picture flags of the single line are read only for the other script types.
  if (*dialogType == MetaGameDialogType::SelectionFeedBack) {
    if (references->canShowEnlargeItem)
      large = optional([&]() -> Engine::Sprite& {
        return references->GetRoomObjectById(references->GetRoomId(), references->GetItemId());
      });
  } else {
    // The enlarged and the zoomed picture come from the same FtueId. The flags choose whether it
    // goes into the item frame, the first-time frame or both.
    if (line.canShowEnlargeItem)
      large = optional([&]() -> Engine::Sprite& { return references->GetFTUESprite(line.FtueId); });
    if (line.canShowCollectible) collectible = references->CollectibleSprite.Get();
    if (line.canShowZoomItem)
      zoomed = optional([&]() -> Engine::Sprite& { return references->GetFTUESprite(line.FtueId); });
  }
  dialog->SetDialogInfo(model->CharacterName, line.CharacterId,
                        references->GetCharacterNameById(line.CharacterId), line.Dialog, portrait, large,
                        collectible, line.canShowSkip, zoomed);
  ++count;
  // Without the timer option the script waits for a tap. With it, the timer set after the last
  // line leads to the call that finishes the script.
  if (dialog->ShowDialogOnTimerBasic) lineTimer = Core::StartRoutine(this, NextLineLater());
}

Core::Routine MetaGameMysteryDialogMediator::NextLineLater() {
  co_await Core::Seconds(DialogWaitTime);
  NextLine();
}

// Ends the whole script, not just the line on show, and counts the skip for the level.
void MetaGameMysteryDialogMediator::Skip() {
  ++model->SkipCountForLevel;
  Finish();
}

// Finishing stops the pending line of the timer, as a skip does, so that it cannot finish this script again
// or advance the next one.
void MetaGameMysteryDialogMediator::Finish() {
  // dialogType doubles as the flag that a script is running. It is emptied before the rest, so a
  // second skip, a tap or a late timer returns here and one script sends one completion.
  if (!dialogType) return;
  const MetaGameDialogType finished = *dialogType;
  dialogType.reset();
  lineTimer.Cancel();
  dialog->HideDialog();
  Core::StartRoutine(this, DispatchCompleted(finished));
}

// The type travels as an argument because dialogType is already empty by now, and may hold the
// type of a new script when the wait is over.
Core::Routine MetaGameMysteryDialogMediator::DispatchCompleted(MetaGameDialogType type) {
  co_await Core::Seconds(DialogCompleteDispatchWaitTime);
  if (completed) completed->Dispatch(type);
}

// First-time screens

void MetaGameMysteryFTUEDialogView::Describe(Core::TypeTable<MetaGameMysteryFTUEDialogView>& type) {
  using Self = MetaGameMysteryFTUEDialogView;
  type.Base<DialogSceneView>()
      .Field("ButtonClose", &Self::ButtonClose)
      .Field("characterInputField", &Self::characterInputField)
      .Field("CharacterName", &Self::CharacterName)
      .Field("metaFtueScreen", &Self::metaFtueScreen);
}

// The view has no access to the player's name, so it asks the mediator to write it. Screens
// without that label send nothing.
void MetaGameMysteryFTUEDialogView::OnLoad() {
  if (CharacterName) CharacterNameSignal->Dispatch();
}

void MetaGameMysteryFTUEDialogView::OnHide() {
  GetNode().SetActive(false);
}

void MetaGameMysteryFTUEDialogView::RemovePopup() {
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
}

void MetaGameMysteryFTUEDialogMediator::Describe(Core::TypeTable<MetaGameMysteryFTUEDialogMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaGameMysteryFTUEDialogMediator::Init);
}

// newDialogManager may be null; closing then still stores the typed name but removes no popup.
void MetaGameMysteryFTUEDialogMediator::Init(MetaGameMysteryFTUEDialogView& view, MetaMysteryModel& newModel,
                                             OnMetaFTUEPopupClosed& newClosed,
                                             DialogManager* newDialogManager) {
  ftue = &view;
  model = &newModel;
  closed = &newClosed;
  dialogManager = newDialogManager;
}

void MetaGameMysteryFTUEDialogMediator::OnInit() {
  DialogSceneViewMediator::OnInit();
  // The view's RemovePopup does nothing until it has this manager.
  ftue->dialogManager = dialogManager;
  using Self = MetaGameMysteryFTUEDialogMediator;
  if (ftue->ButtonClose) ftue->ButtonClose->onClick.Add(this, &Self::OnClose);
  ftue->CharacterNameSignal->AddListener(this, &Self::OnCharacterName);
}

void MetaGameMysteryFTUEDialogMediator::Cleanup() {
  try {
    if (ftue != nullptr && ftue->ButtonClose) ftue->ButtonClose->onClick.RemoveAll(this);
    if (ftue != nullptr && ftue->CharacterNameSignal)
      ftue->CharacterNameSignal->RemoveListener(this, &MetaGameMysteryFTUEDialogMediator::OnCharacterName);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetagameFTUEDialogSceneMediator]: Cleanup: Error", error));
  }
  DialogSceneViewMediator::Cleanup();
}

// Only a screen with an input field changes the name; the others just close. An empty entry stores
// the default name, so the model does not end up with an empty one from here.
void MetaGameMysteryFTUEDialogMediator::OnClose() {
  if (ftue->characterInputField) {
    const std::string typed = ftue->characterInputField->Text();
    model->CharacterName = typed.empty() ? MetaMysteryConstants::DEFAULT_CHARACTER_NAME : typed;
  }
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
}

// The name is written with a comma behind it: "Ann" is shown as "Ann,".
void MetaGameMysteryFTUEDialogMediator::OnCharacterName() {
  if (ftue->CharacterName) ftue->CharacterName->text = model->CharacterName + ",";
}

// The closing is announced for the Telegram screen only, and after the base class has unloaded the
// dialog. Other first-time screens close without this signal.
void MetaGameMysteryFTUEDialogMediator::OnUnload() {
  DialogSceneViewMediator::OnUnload();
  if (ftue->metaFtueScreen == MetaFtueScreen::Telegram) closed->Dispatch();
}

// Hints

void MetaGameMysteryHintView::Describe(Core::TypeTable<MetaGameMysteryHintView>& type) {
  using Self = MetaGameMysteryHintView;
  type.Base<VBSceneView>()
      .Field("hintButton", &Self::hintButton)
      .Field("collectCollectiblePopUp", &Self::collectCollectiblePopUp)
      .Field("tlcCompleteDialog", &Self::tlcCompleteDialog);
}

// The flag is inverted: true means that a hint is running and makes the button unresponsive, false
// lets it be pressed again. Visibility is handled separately by ShowHintButton and HideHintButton.
void MetaGameMysteryHintView::ToggleHintButton(bool toggle) {
  if (hintButton) hintButton->SetInteractable(!toggle);
}

void MetaGameMysteryHintMediator::Describe(Core::TypeTable<MetaGameMysteryHintMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaGameMysteryHintMediator::Init);
}

void MetaGameMysteryHintMediator::Init(MetaGameMysteryHintView& view, MetaMysteryModel& newModel,
                                       CollectionsModel& newCollections, PlayerModel& newPlayerModel,
                                       OnMysteryObjectClick& newObjectClick,
                                       MetaGameMysteryDialogCompleted& newDialogCompleted,
                                       UpdateLevelInfoSignal& newLevelInfo, ShowMetaDialog& newShowMetaDialog,
                                       MysteryLevelCompletionSignal& newLevelCompletion,
                                       OnTLCCompleteSignal& newTlcComplete, ShowHintGlow& newShowHintGlow,
                                       UpdateCollectibleInfoSignal& newCollectibleInfo,
                                       MetaGameObjectRefs& newRefs) {
  hint = &view;
  model = &newModel;
  collections = &newCollections;
  playerModel = &newPlayerModel;
  objectClick = &newObjectClick;
  dialogCompleted = &newDialogCompleted;
  levelInfo = &newLevelInfo;
  showMetaDialog = &newShowMetaDialog;
  levelCompletion = &newLevelCompletion;
  tlcComplete = &newTlcComplete;
  showHintGlow = &newShowHintGlow;
  collectibleInfo = &newCollectibleInfo;
  refs = &newRefs;
}

void MetaGameMysteryHintMediator::OnInit() {
  VBSceneMediator::OnInit();
  using Self = MetaGameMysteryHintMediator;
  if (hint->hintButton) hint->hintButton->onClick.Add(this, &Self::OnHintClicked);
  objectClick->AddListener(this, &Self::OnObjectClick);
  dialogCompleted->AddListener(this, &Self::OnDialogCompleted);
  levelInfo->AddListener(this, &Self::OnLevelInfo);
  showMetaDialog->AddListener(this, &Self::OnShowMetaDialog);
  levelCompletion->AddListener(this, &Self::OnLevelCompletion);
  tlcComplete->AddListener(this, &Self::OnTLCComplete);
  hint->HideCollectiblePopUp();
  hint->ShowHintButton();
  // For a user new to the metagame this overrides the state set just above. The buttons come back
  // through later events, such as the end of a script.
  if (playerModel->IsUserNewToMetagame()) {
    hint->HideHintButton();
    ShowSharedButtons(refs, false);
  }
}

void MetaGameMysteryHintMediator::Cleanup() {
  try {
    using Self = MetaGameMysteryHintMediator;
    if (hint != nullptr && hint->hintButton) hint->hintButton->onClick.RemoveAll(this);
    if (objectClick) objectClick->RemoveListener(this, &Self::OnObjectClick);
    if (dialogCompleted) dialogCompleted->RemoveListener(this, &Self::OnDialogCompleted);
    if (levelInfo) levelInfo->RemoveListener(this, &Self::OnLevelInfo);
    if (showMetaDialog) showMetaDialog->RemoveListener(this, &Self::OnShowMetaDialog);
    if (levelCompletion) levelCompletion->RemoveListener(this, &Self::OnLevelCompletion);
    if (tlcComplete) tlcComplete->RemoveListener(this, &Self::OnTLCComplete);
    // Stops a hint that is still waiting, so it does not come back to a view that is being taken
    // down.
    CoroutineManager::StopAllCoroutines(COROUTINE_KEY);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaGameMysteryHintMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// The end of a script is judged by this session-wide value, whereas OnLevelInfo asks the model for
// the requirement of the current level.
std::int32_t MetaGameMysteryHintMediator::SessionThreshold() const {
  return collections->maxRequired;
}

void MetaGameMysteryHintMediator::OnHintClicked() {
  CoroutineManager::StartCoroutine(COROUTINE_KEY, Hint());
}

// Picks one active item at random, announces it so that its mediator makes it glow, and blocks the
// button for the level's hintRevealTime. OnHintGlow reads the same time, so the glow and the block
// last equally long. Without level info the wait is 0.
Core::Routine MetaGameMysteryHintMediator::Hint() {
  // Tested again after the wait, since the mediator may be gone by the time the routine resumes.
  const Core::Ref<MetaGameMysteryHintMediator> alive(this);
  const MetaMysteryLevelInfo* level = model->GetCurrentLevelInfo();
  const double wait = level != nullptr ? level->hintRevealTime : 0;
  // Comes before the count, so a press that has nothing to show is not charged as a hint, and the
  // pick below has at least one entry to choose from.
  if (model->activeItemsInRoom.empty()) co_return;
  ++model->HintCountForLevel;
  const std::vector<std::int32_t>& active = model->activeItemsInRoom;
  const std::int32_t picked = active[static_cast<std::size_t>(
      Core::SharedRandom().Range(0, static_cast<std::int32_t>(active.size())))];
  lastHint = HintInfo{picked};
  showHintGlow->Dispatch(*lastHint);
  hint->ToggleHintButton(true);
  co_await Core::Seconds(wait);
  if (alive) hint->ToggleHintButton(false);
}

// Any tap ends the running hint. Stopping the routine also drops its last step, which would have
// made the button responsive again, so that is done by hand here. The button then stays hidden
// until the script of the found item is over.
void MetaGameMysteryHintMediator::OnObjectClick(std::int32_t) {
  hint->ToggleHintButton(false);
  CoroutineManager::StopAllCoroutines(COROUTINE_KEY);
  hint->HideHintButton();
}

// The button is out of the way while a script plays; OnDialogCompleted decides whether it returns.
void MetaGameMysteryHintMediator::OnShowMetaDialog(MetaGameDialogVO) {
  hint->HideHintButton();
}

// Brings the hint controls in line with what the player holds. With enough collectibles for the
// current level the item list and the button are shown and the popup goes away; with too few the
// list and the button are hidden and the popup may appear.
void MetaGameMysteryHintMediator::OnLevelInfo() {
  const std::int32_t held = collections->GetCollectiblesCount();
  if (MetaMysteryModel::CanAffordPick(held, model->GetCollectiblesRequiredForLevel(model->CurrentLevel()))) {
    collectibleInfo->Dispatch(true);
    hint->ShowHintButton();
    hint->HideCollectiblePopUp();
    return;
  }
  // With no item left to find, a shortage does not matter, so neither the popup nor the signal is
  // sent.
  if (model->activeItemsInRoom.empty()) return;
  // During the intro the popup would cover the script, so until the intro is complete it is left
  // to OnDialogCompleted.
  if (model->IsIntroComplete) hint->ShowCollectiblePopUp();
  collectibleInfo->Dispatch(false);
  hint->HideHintButton();
}

// Decides what follows a script. When the player cannot afford a pick, the first-time script leads
// to the popup, and the intro does so too unless the user is new to the metagame. After item
// feedback nothing is shown here in that case, because the item's mediator sends the level info
// signal, which OnLevelInfo answers. An outro changes nothing.
void MetaGameMysteryHintMediator::OnDialogCompleted(MetaGameDialogType type) {
  const bool affordable =
      MetaMysteryModel::CanAffordPick(collections->GetCollectiblesCount(), SessionThreshold());
  switch (type) {
    case MetaGameDialogType::SelectionFeedBack:
      if (affordable) hint->ShowHintButton();
      break;
    case MetaGameDialogType::Ftue:
      if (affordable) {
        hint->ShowHintButton();
      } else {
        hint->ShowCollectiblePopUp();
      }
      break;
    case MetaGameDialogType::Intro:
      if (affordable) {
        hint->ShowHintButton();
      } else if (!playerModel->IsUserNewToMetagame()) {
        hint->ShowCollectiblePopUp();
      }
      break;
    default:
      break;
  }
}

// The signal also carries false, sent on each tap of an item, so only true means that the level is
// over.
void MetaGameMysteryHintMediator::OnLevelCompletion(bool isNodeComplete) {
  if (isNodeComplete) hint->HideHintButton();
}

void MetaGameMysteryHintMediator::OnTLCComplete() {
  hint->ShowTlcCompleteDialog();
  hint->HideHintButton();
}

// Game screen

void MysteryGameView::Describe(Core::TypeTable<MysteryGameView>& type) {
  using Self = MysteryGameView;
  // The string "AssetList" belongs to the member assetReferences, so a search for the member name
  // alone does not lead to it.
  type.Base<VBSceneView>()
      .Field("RoomObjectMarker", &Self::RoomObjectMarker)
      .Field("RoomLoadingObject", &Self::RoomLoadingObject)
      .Field("RewardDialog", &Self::RewardDialog)
      .Field("AssetList", &Self::assetReferences);
}

// Initialises the views below this one, inactive ones included, since much of the screen starts
// hidden. This view is left out because it is being initialised right now. A child that throws is
// logged and the remaining ones still get their turn.
bool MysteryGameView::InitView() {
  VBSceneView::InitView();
  for (VBSceneView* view : GetNode().GetAllInChildren<VBSceneView>(Engine::Inactive::Include)) {
    if (view == this) continue;
    try {
      view->Init();
    } catch (const std::exception& error) {
      VBLog::LogHandledException(LogException(std::string("[MysteryGameView]: Exception : ") + error.what()));
    }
  }
  return true;
}

void MysteryGameView::Cleanup() {
  try {
    // The room was instantiated by MakeRoom and is not part of the screen's own layout, so it is
    // destroyed explicitly.
    if (roomObject) roomObject->Destroy();
    roomObject = nullptr;
    RoomObjectMarker = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryGameView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void MysteryGameMediator::Describe(Core::TypeTable<MysteryGameMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MysteryGameMediator::Init);
}

void MysteryGameMediator::Init(MysteryGameView& view, MetaMysteryModel& newModel,
                               MetaMysteryAssets& newAssets, ProcessMysterySpinResult& newProcess,
                               ShowMysteryLevelRewardPanel& newShowReward, LoadMysteryRoomSignal& newLoadRoom,
                               OnTLCCompleteSignal& newTlcComplete, ShowDialogSignal& newShowDialog,
                               MetaGameObjectRefs& newRefs) {
  game = &view;
  model = &newModel;
  assets = &newAssets;
  process = &newProcess;
  showReward = &newShowReward;
  loadRoom = &newLoadRoom;
  tlcComplete = &newTlcComplete;
  showDialog = &newShowDialog;
  refs = &newRefs;
}

// The order matters: the shared assets are published and their lookups filled before the child
// views are initialised and before a signal can ask for a room.
void MysteryGameMediator::OnInit() {
  VBSceneMediator::OnInit();
  assets->References = game->AssetList();
  if (MetaMysteryAssetReferences* references = game->AssetList()) references->Init();
  game->InitView();
  process->AddListener(this, &MysteryGameMediator::OnProcess);
  showReward->AddListener(this, &MysteryGameMediator::OnShowReward);
}

void MysteryGameMediator::Cleanup() {
  try {
    if (process) process->RemoveListener(this, &MysteryGameMediator::OnProcess);
    if (showReward) showReward->RemoveListener(this, &MysteryGameMediator::OnShowReward);
    CoroutineManager::StopAllCoroutines(COROUTINE_KEY);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryGameMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Chooses between three outcomes. A finished metagame hides the loading object and announces the
// end; an unchanged level sends loadRoom with false, which refreshes without building a room; a
// new level builds one.
void MysteryGameMediator::OnProcess() {
  if (model->isMetaGameComplete()) {
    if (game->RoomLoadingObject) game->RoomLoadingObject->SetActive(false);
    tlcComplete->Dispatch();
    return;
  }
  if (model->CurrentLevel() == currentLevelID) {
    loadRoom->Dispatch(false);
    return;
  }
  // Remembered before the routine starts, so a second result that arrives during loading takes the
  // refresh path and does not build the room twice.
  currentLevelID = model->CurrentLevel();
  CoroutineManager::StartCoroutine(COROUTINE_KEY, LoadRoom(0));
}

// Puts up the loading object, builds the room behind it, announces it and keeps the loading object
// for ROOM_LOADINGSCREEN_DURATION more. After each wait the mediator is checked again, as the
// screen may have closed in the meantime.
Core::Routine MysteryGameMediator::LoadRoom(double delay) {
  const Core::Ref<MysteryGameMediator> alive(this);
  if (game->RoomLoadingObject) game->RoomLoadingObject->SetActive(true);
  ShowSharedButtons(refs, false);
  // Must come before loadRoom is dispatched, so that the views of the new room are initialised by
  // the time listeners react.
  MakeRoom();
  co_await Core::Seconds(delay);
  if (!alive) co_return;
  loadRoom->Dispatch(true);
  co_await Core::Seconds(MetaMysteryConstants::ROOM_LOADINGSCREEN_DURATION);
  if (alive && game->RoomLoadingObject) game->RoomLoadingObject->SetActive(false);
}

// Replaces the room instance. The old one goes first, so two rooms never stand side by side, and
// when the prefab or the marker is absent roomObject simply stays null.
void MysteryGameMediator::MakeRoom() {
  if (game->roomObject) game->roomObject->Destroy();
  game->roomObject = nullptr;
  MetaMysteryAssetReferences* references = game->AssetList();
  if (references == nullptr || !references->RoomPrefab || !game->RoomObjectMarker) return;
  Engine::Node& room = references->RoomPrefab->Instantiate(game->RoomObjectMarker.Get());
  // Position and scale are set after the room has its parent, so it sits at the marker's origin at
  // its own size.
  room.SetLocalPosition(Engine::Vec2(0));
  room.SetLocalScale(1);
  room.MoveToFront();
  game->roomObject = &room;
  // Inactive views are included because a room's layouts and items can be hidden when it is made.
  for (VBSceneView* view : room.GetAllInChildren<VBSceneView>(Engine::Inactive::Include)) view->Init();
}

// The value object carries the amount that MysteryLevelRewardMediator::OnShow writes on the panel.
void MysteryGameMediator::OnShowReward(std::shared_ptr<MetaMysteryRewardVO> vo) {
  showDialog->Dispatch(std::move(vo), game->RewardDialog.Get());
}

// Room

void MysteryRoomView::Describe(Core::TypeTable<MysteryRoomView>& type) {
  using Self = MysteryRoomView;
  type.Base<VBSceneView>()
      .Field("ImageBackground", &Self::ImageBackground)
      .Field("RoomObjects", &Self::RoomObjects)
      .Field("fade", &Self::fade);
}

// All layouts go off here; InitItemViews switches on the one that belongs to the room.
bool MysteryRoomView::InitView() {
  VBSceneView::InitView();
  for (const Core::Ref<Engine::Node>& layout : RoomObjects) {
    if (layout) layout->SetActive(false);
  }
  return true;
}

// Picks the layout for RoomId and indexes its items. Room ids start at 1, so room 3 uses
// RoomObjects[2]. An id outside the list, or an empty slot, is logged and leaves ItemViews empty,
// after which every ItemView lookup returns null. RoomId has to be set before the call.
void MysteryRoomView::InitItemViews() {
  ItemViews.clear();
  const std::int32_t index = RoomId - 1;
  if (index < 0 || index >= static_cast<std::int32_t>(RoomObjects.size()) || !RoomObjects[index]) {
    VBLog::LogHandledException(LogException(fmt::format("[MysteryRoomView]: No layout for room {}", RoomId)));
    return;
  }
  Engine::Node& layout = *RoomObjects[static_cast<std::size_t>(index)];
  layout.SetActive(true);
  const std::vector<MysteryRoomObjectView*> views =
      layout.GetAllInChildren<MysteryRoomObjectView>(Engine::Inactive::Include);
  // Slots follow ItemID, not the order in the scene: slot 0 belongs to item 1. The ids are
  // expected to run from 1 without gaps. With views for items 1, 2 and 5 there are three slots,
  // the third stays empty and item 5 has no place.
  ItemViews.resize(views.size());
  for (std::size_t i = 0; i < views.size(); ++i) {
    const auto found =
        std::ranges::find(views, static_cast<std::int32_t>(i) + 1, &MysteryRoomObjectView::ItemID);
    if (found != views.end()) ItemViews[i] = *found;
  }
  // Goes over all views found and not over ItemViews, so a view without a slot is reset and hidden
  // as well.
  for (MysteryRoomObjectView* view : views) {
    view->Init();
    view->ResetItem();
  }
}

// Returns null, with a log entry, for an id without a view, so callers have to test the result.
MysteryRoomObjectView* MysteryRoomView::ItemView(std::int32_t itemId) const {
  // Widened to 64 bits so that subtracting 1 cannot overflow at the smallest id. The index stays
  // signed, so id 0 gives -1 and is refused by the range check.
  const std::int64_t index = static_cast<std::int64_t>(itemId) - 1;
  if (index >= 0 && index < static_cast<std::int64_t>(ItemViews.size()) &&
      ItemViews[static_cast<std::size_t>(index)])
    return ItemViews[static_cast<std::size_t>(index)].Get();
  VBLog::LogHandledException(
      LogException(fmt::format("[MysteryRoomView]: Room {} has no place for item {}", RoomId, itemId)));
  return nullptr;
}

void MysteryRoomView::SetBGSprite(Engine::Sprite& bgSprite) {
  if (ImageBackground) ImageBackground->sprite = Core::Own<Engine::Sprite>(&bgSprite);
}

void MysteryRoomView::ShowFade() {
  if (fade) fade->SetActive(true);
}

void MysteryRoomView::HideFade() {
  if (fade) fade->SetActive(false);
}

// After this ItemView finds nothing until InitItemViews runs again.
void MysteryRoomView::UnloadRoom() {
  for (const Core::Ref<Engine::Node>& layout : RoomObjects) {
    if (layout) layout->SetActive(false);
  }
  ItemViews.clear();
}

// The level start, a room update and the end of a find script can each discover that all items are
// found. ClaimCompletion lets one of them through, so the completion and what hangs on it are not
// triggered twice.
void CompleteLevel(MetaMysteryModel& model, MysteryLevelCompletionSignal& completion,
                   MetaGameObjectRefs* refs) {
  if (!model.ClaimCompletion()) return;
  // The shared buttons go off before the signal, so the listeners of the completion find them
  // already out of use.
  ShowSharedButtons(refs, false);
  completion.Dispatch(true);
}

void MysteryRoomMediator::Describe(Core::TypeTable<MysteryRoomMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MysteryRoomMediator::Init);
}

void MysteryRoomMediator::Init(MysteryRoomView& view, MetaMysteryModel& newModel,
                               MetaMysteryAssets& newAssets, StartMysteryLevelSignal& newStart,
                               UpdateMysteryRoomSignal& newUpdate, UpdateLevelInfoSignal& newLevelInfo,
                               MysteryLevelCompletionSignal& newLevelCompletion,
                               MetaGameObjectRefs& newRefs) {
  room = &view;
  model = &newModel;
  assets = &newAssets;
  start = &newStart;
  update = &newUpdate;
  levelInfo = &newLevelInfo;
  levelCompletion = &newLevelCompletion;
  refs = &newRefs;
}

void MysteryRoomMediator::OnInit() {
  VBSceneMediator::OnInit();
  // Hides every layout before a start signal can switch one on.
  room->InitView();
  start->AddListener(this, &MysteryRoomMediator::OnStartLevel);
  update->AddListener(this, &MysteryRoomMediator::OnUpdateRoom);
}

void MysteryRoomMediator::Cleanup() {
  try {
    if (start) start->RemoveListener(this, &MysteryRoomMediator::OnStartLevel);
    if (update) update->RemoveListener(this, &MysteryRoomMediator::OnUpdateRoom);
    CoroutineManager::StopAllCoroutines(COROUTINE_KEY);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryRoomMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Sets up the room for the current level. RoomId comes first because InitItemViews chooses the
// layout by it, and the item views must be indexed before ItemView can find them. InitItem then
// makes each item's mediator set the picture and status through InitItemSignal.
void MysteryRoomMediator::OnStartLevel() {
  room->RoomId = model->GetRoomId(model->CurrentLevel());
  room->InitItemViews();
  if (MetaMysteryAssetReferences* references = assets->References.Get()) {
    // The lookup has already logged an absent background, so the exception is dropped and the
    // image keeps the sprite it has.
    try {
      room->SetBGSprite(references->GetRoomBGSprite(room->RoomId));
    } catch (const std::out_of_range&) {
    }
  }
  // An id that the layout has no place for is reported and skipped, so that the rest of the room still sets
  // up, takes taps and completes.
  for (const auto& [id, status] : model->currentItemsStatus) {
    const MysteryItemInfo* info = model->GetItemInfo(model->CurrentLevel(), id);
    MysteryRoomObjectView* view = room->ItemView(id);
    if (info != nullptr && view != nullptr) view->InitItem(*info);
  }
  // Sent once the items stand, so the level panel and the hint controls react to a room that is
  // set up.
  levelInfo->Dispatch();
  ShowSharedButtons(refs, true);
  if (model->CurrentLevel() == MetaMysteryConstants::FADE_PF_ROOM_LEVEL) {
    room->ShowFade();
  } else {
    room->HideFade();
  }
  // A level that is entered with all its items already found gets no tap to finish it, so it
  // completes right here.
  if (model->AllRoomObjectsFound()) CompleteLevel(*model, *levelCompletion, refs);
}

// A reply for the room on screen may bring the last find after its script has ended; the room then completes
// here, as it would have at the script's end.
void MysteryRoomMediator::OnUpdateRoom() {
  // While a find script is pending, its end does the completing, so the room is not closed
  // underneath the dialog. The test for an empty status map keeps a room without item states from
  // completing.
  if (!model->findScriptPending && !model->currentItemsStatus.empty() && model->AllRoomObjectsFound())
    CompleteLevel(*model, *levelCompletion, refs);
}

// Items

void MysteryRoomObjectView::Describe(Core::TypeTable<MysteryRoomObjectView>& type) {
  using Self = MysteryRoomObjectView;
  type.Base<VBSceneView>()
      .Field("ItemID", &Self::ItemID)
      .Field("ItemImage", &Self::ItemImage)
      .Field("button", &Self::button)
      .Field("foundAnimation", &Self::foundAnimation);
}

bool MysteryRoomObjectView::InitView() {
  VBSceneView::InitView();
  ResetItem();
  return true;
}

// The data is stored before the signal goes out, because the mediator's ApplyStatus ignores a view
// without ItemInfo.
void MysteryRoomObjectView::InitItem(const MysteryItemInfo& info) {
  ItemInfo = info;
  InitItemSignal->Dispatch();
}

void MysteryRoomObjectView::SetItemSprite(Engine::Sprite& img) {
  if (ItemImage) ItemImage->sprite = Core::Own<Engine::Sprite>(&img);
}

// A locked item can be seen but not tapped, an unlocked one can be tapped, and a completed one
// disappears from the room. Other values leave the item as it is.
void MysteryRoomObjectView::UpdateStatus(ENUM_NODE_PROGRESSION_STATUS status) {
  switch (status) {
    case ENUM_NODE_PROGRESSION_STATUS::LOCKED:
      ShowItem(true);
      EnableItem(false);
      break;
    case ENUM_NODE_PROGRESSION_STATUS::UNLOCKED:
      ShowItem(true);
      EnableItem(true);
      break;
    case ENUM_NODE_PROGRESSION_STATUS::COMPLETED:
      ShowItem(false);
      break;
    default:
      break;
  }
}

// The item stops reacting at once, so a second tap during the animation cannot count the find
// again. It stays visible here; the status update hides it.
void MysteryRoomObjectView::OnItemClicked() {
  EnableItem(false);
  if (foundAnimation) foundAnimation->SetAnimation(FOUND_STATE, false);
}

void MysteryRoomObjectView::ShowAwardText(const Engine::Template& prefabObj, const std::string& text) {
  CoinAnimator::ShowTextFloatEffect(prefabObj, GetNode(), text, 1.0f, {this, [] {}});
}

// The image has a hit flag of its own, which follows the button so that neither part takes taps
// while the item is off.
void MysteryRoomObjectView::EnableItem(bool isEnabled) {
  if (button) button->SetInteractable(isEnabled);
  if (ItemImage) ItemImage->takesHits = isEnabled;
}

// The reset pose stands at once, since the item is hidden straight after and a hidden rig does not play.
void MysteryRoomObjectView::ResetItem() {
  if (foundAnimation) foundAnimation->ShowPose(RESET_STATE, 0);
  EnableItem(false);
  ShowItem(false);
}

void MysteryRoomObjectView::ShowItem(bool show) {
  if (ItemImage) ItemImage->GetNode().SetActive(show);
  if (button) button->GetNode().SetActive(show);
}

void MysteryRoomObjectView::Cleanup() {
  try {
    // The signal is dropped together with the data, which is why the mediator tests InitItemSignal
    // before it removes its listener: the view may have been cleaned up first.
    ItemInfo.reset();
    mysteryModel = nullptr;
    InitItemSignal = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryItemView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void MysteryRoomObjectMediator::Describe(Core::TypeTable<MysteryRoomObjectMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MysteryRoomObjectMediator::Init);
}

void MysteryRoomObjectMediator::Init(MysteryRoomObjectView& view, MetaMysteryModel& newModel,
                                     MetaMysteryAssets& newAssets, UpdateMysteryRoomSignal& newUpdate,
                                     ResetMysteryRoomSignal& newReset, ShowHintGlow& newHintGlow,
                                     OnMysteryObjectClick& newObjectClick,
                                     ShowItemSelectionFeedBack& newShowFeedBack,
                                     MetaGameMysteryDialogCompleted& newDialogCompleted,
                                     UpdateLevelInfoSignal& newLevelInfo,
                                     MysteryLevelCompletionSignal& newLevelCompletion,
                                     MetaGameObjectRefs& newRefs, CommonGameObjectRefs* newCommonRefs) {
  item = &view;
  model = &newModel;
  assets = &newAssets;
  update = &newUpdate;
  reset = &newReset;
  hintGlow = &newHintGlow;
  objectClick = &newObjectClick;
  showFeedBack = &newShowFeedBack;
  dialogCompleted = &newDialogCompleted;
  levelInfo = &newLevelInfo;
  levelCompletion = &newLevelCompletion;
  refs = &newRefs;
  commonRefs = newCommonRefs;
}

// dialogCompleted gets no listener here. FeedBackLater adds it for the tapped item alone;
// otherwise every item in the room would react to the end of one item's script.
void MysteryRoomObjectMediator::OnInit() {
  VBSceneMediator::OnInit();
  item->mysteryModel = model;
  item->InitView();
  using Self = MysteryRoomObjectMediator;
  item->InitItemSignal->AddListener(this, &Self::OnInitItem);
  update->AddListener(this, &Self::ApplyStatus);
  reset->AddListener(this, &Self::OnReset);
  hintGlow->AddListener(this, &Self::OnHintGlow);
  objectClick->AddListener(this, &Self::OnObjectClick);
}

void MysteryRoomObjectMediator::Cleanup() {
  try {
    using Self = MysteryRoomObjectMediator;
    if (item != nullptr && item->InitItemSignal)
      item->InitItemSignal->RemoveListener(this, &Self::OnInitItem);
    if (item != nullptr && item->button) item->button->onClick.RemoveAll(this);
    if (update) update->RemoveListener(this, &Self::ApplyStatus);
    if (reset) reset->RemoveListener(this, &Self::OnReset);
    if (hintGlow) hintGlow->RemoveListener(this, &Self::OnHintGlow);
    if (objectClick) objectClick->RemoveListener(this, &Self::OnObjectClick);
    if (dialogCompleted) dialogCompleted->RemoveListener(this, &Self::OnDialogCompleted);
    // Both routines use the item and the signals after their wait, so they must not outlive the
    // listeners removed above.
    glowRoutine.Cancel();
    feedBackRoutine.Cancel();
    DestroyGlow();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryItemMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void MysteryRoomObjectMediator::OnInitItem() {
  if (item->button) {
    // An item can be filled more than once, and a second handler would make one tap run OnTap
    // twice, so the old one is removed before the new one is added.
    item->button->onClick.RemoveAll(this);
    item->button->onClick.Add(this, &MysteryRoomObjectMediator::OnTap);
  }
  if (MetaMysteryAssetReferences* references = assets->References.Get()) {
    // An item without a picture in the assets keeps its current sprite and can still be tapped;
    // the lookup has logged it.
    try {
      item->SetItemSprite(references->GetRoomObjectById(model->RoomId, item->ItemID));
    } catch (const std::out_of_range&) {
    }
  }
  ApplyStatus();
}

// Runs after the item is filled and again on each update signal. An item that was not filled, or
// that has no entry in the status map, is left as the last reset put it, which is hidden.
void MysteryRoomObjectMediator::ApplyStatus() {
  const auto status = model->currentItemsStatus.find(item->ItemID);
  if (!item->ItemInfo || status == model->currentItemsStatus.end()) return;
  item->UpdateStatus(status->second);
}

// Handles a find from start to finish. The find is recorded and findScriptPending raised before
// any signal goes out, so an update that arrives while the script is pending leaves the completion
// to the script's end. An item that was never filled ignores the tap.
void MysteryRoomObjectMediator::OnTap() {
  if (!item->ItemInfo) return;
  // They come back when the feedback script ends, through the item list's mediator.
  ShowSharedButtons(refs, false);
  item->OnItemClicked();
  model->AddItemFound(item->ItemID);
  model->findScriptPending = true;
  objectClick->Dispatch(item->ItemID);
  if (MetaMysteryAssetReferences* references = assets->References.Get()) {
    try {
      // An award of 50 floats up as "+50". Without the prefab only this effect is lost and the
      // find still counts.
      item->ShowAwardText(references->GetPrefabByName(MetaMysteryConstants::PREFAB_AWARD_TEXT),
                          "+" + std::to_string(item->ItemInfo->award));
    } catch (const std::out_of_range&) {
    }
  }
  PlayClip(commonRefs, "SFX_Mystery_ItemFound");
  feedBackRoutine = Core::StartRoutine(this, FeedBackLater());
  // false reports a find without ending the level; CompleteLevel sends true for that.
  levelCompletion->Dispatch(false);
}

// The pause of one second leaves the found animation and the award text in view before the dialog
// box opens. The listener is added before the script is requested, so the end of even an empty
// script is not missed.
Core::Routine MysteryRoomObjectMediator::FeedBackLater() {
  co_await Core::Seconds(1);
  dialogCompleted->AddListener(this, &MysteryRoomObjectMediator::OnDialogCompleted);
  showFeedBack->Dispatch({model->RoomId, item->ItemID});
}

// Any tap stops every item's pending work; the tapped item's own script is started after this.
void MysteryRoomObjectMediator::OnObjectClick(std::int32_t) {
  item->EnableItem(false);
  DestroyGlow();
  glowRoutine.Cancel();
  feedBackRoutine.Cancel();
}

// Works once per tap: it removes itself so that the next item's script does not run it again.
// Other script types pass by without using up the listener.
void MysteryRoomObjectMediator::OnDialogCompleted(MetaGameDialogType type) {
  if (type != MetaGameDialogType::SelectionFeedBack) return;
  dialogCompleted->RemoveListener(this, &MysteryRoomObjectMediator::OnDialogCompleted);
  // Lowered first, so whatever reacts to the level info below no longer sees a script pending.
  model->findScriptPending = false;
  levelInfo->Dispatch();
  if (model->AllRoomObjectsFound()) CompleteLevel(*model, *levelCompletion, refs);
}

// Each item gets the signal, and the one with the announced id answers, provided both it and its
// image are in view. The glow is parented to the image, so it is hidden along with it.
void MysteryRoomObjectMediator::OnHintGlow(HintInfo info) {
  if (info.itemId != item->ItemID || !item->GetNode().ActiveInHierarchy() || !item->ItemImage ||
      !item->ItemImage->GetNode().ActiveInHierarchy())
    return;
  MetaMysteryAssetReferences* references = assets->References.Get();
  if (references == nullptr) return;
  const MetaMysteryLevelInfo* level = model->GetCurrentLevelInfo();
  const double wait = level != nullptr ? level->hintRevealTime : 0;
  // An item shows one glow at a time; a glow left from an earlier hint would otherwise lose its
  // reference and stay on screen.
  DestroyGlow();
  try {
    Engine::Node& made = references->GetPrefabByName(MetaMysteryConstants::PREFAB_HINT_GLOW)
                             .Instantiate(&item->ItemImage->GetNode());
    made.SetLocalPosition(Engine::Vec2(0));
    made.SetLocalScale(1);
    glow = &made;
  } catch (const std::out_of_range&) {
    return;
  }
  glowRoutine = Core::StartRoutine(this, GlowFor(wait));
}

Core::Routine MysteryRoomObjectMediator::GlowFor(double seconds) {
  co_await Core::Seconds(seconds);
  DestroyGlow();
}

// The reference is emptied as well, so the repeated calls from a tap, the timer and Cleanup find
// nothing to destroy a second time.
void MysteryRoomObjectMediator::DestroyGlow() {
  if (glow) glow->Destroy();
  glow = nullptr;
}

void MysteryRoomObjectMediator::OnReset() {
  item->ResetItem();
}

// Item list

void MysteryItemMenuView::Describe(Core::TypeTable<MysteryItemMenuView>& type) {
  type.Base<VBSceneView>().Field("MenuItemViews", &MysteryItemMenuView::MenuItemViews);
}

// The list starts hidden; OnStartLevel shows it once the entries are filled.
bool MysteryItemMenuView::InitView() {
  VBSceneView::InitView();
  HideDialog();
  return true;
}

void MysteryItemMenuMediator::Describe(Core::TypeTable<MysteryItemMenuMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MysteryItemMenuMediator::Init);
}

void MysteryItemMenuMediator::Init(MysteryItemMenuView& view, MetaMysteryModel& newModel,
                                   CollectionsModel& newCollections, StartMysteryLevelSignal& newStart,
                                   ShowItemSelectionFeedBack& newShowFeedBack,
                                   MetaGameMysteryDialogCompleted& newDialogCompleted,
                                   UpdateCollectibleInfoSignal& newCollectibleInfo,
                                   ShowMetaDialog& newShowMetaDialog,
                                   MysteryLevelCompletionSignal& newLevelCompletion,
                                   OnTLCCompleteSignal& newTlcComplete, MetaGameObjectRefs& newRefs) {
  menu = &view;
  model = &newModel;
  collections = &newCollections;
  start = &newStart;
  showFeedBack = &newShowFeedBack;
  dialogCompleted = &newDialogCompleted;
  collectibleInfo = &newCollectibleInfo;
  showMetaDialog = &newShowMetaDialog;
  levelCompletion = &newLevelCompletion;
  tlcComplete = &newTlcComplete;
  refs = &newRefs;
}

void MysteryItemMenuMediator::OnInit() {
  VBSceneMediator::OnInit();
  menu->InitView();
  using Self = MysteryItemMenuMediator;
  start->AddListener(this, &Self::OnStartLevel);
  showFeedBack->AddListener(this, &Self::OnShowFeedBack);
  dialogCompleted->AddListener(this, &Self::OnDialogCompleted);
  collectibleInfo->AddListener(this, &Self::OnCollectibleInfo);
  showMetaDialog->AddListener(this, &Self::OnShowMetaDialog);
  levelCompletion->AddListener(this, &Self::OnLevelCompletion);
  tlcComplete->AddListener(this, &Self::OnTLCComplete);
}

void MysteryItemMenuMediator::Cleanup() {
  try {
    using Self = MysteryItemMenuMediator;
    if (start) start->RemoveListener(this, &Self::OnStartLevel);
    if (showFeedBack) showFeedBack->RemoveListener(this, &Self::OnShowFeedBack);
    if (dialogCompleted) dialogCompleted->RemoveListener(this, &Self::OnDialogCompleted);
    if (collectibleInfo) collectibleInfo->RemoveListener(this, &Self::OnCollectibleInfo);
    if (showMetaDialog) showMetaDialog->RemoveListener(this, &Self::OnShowMetaDialog);
    if (levelCompletion) levelCompletion->RemoveListener(this, &Self::OnLevelCompletion);
    if (tlcComplete) tlcComplete->RemoveListener(this, &Self::OnTLCComplete);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryItemMenuMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Fills the entries in the order of currentItemsStatus. next moves on only for items that have
// info, so an id without info leaves no gap: with ids 1, 2 and 3 and no info for 2, items 1 and 3
// take entries 0 and 1. An empty entry in the menu uses up its item, and items beyond the last
// entry are not listed.
void MysteryItemMenuMediator::OnStartLevel() {
  std::size_t next = 0;
  for (const auto& [id, status] : model->currentItemsStatus) {
    if (next >= menu->MenuItemViews.size()) break;
    const MysteryItemInfo* info = model->GetItemInfo(model->CurrentLevel(), id);
    if (info == nullptr) continue;
    if (MysteryItemMenuObjectView* entry = menu->MenuItemViews[next++].Get()) entry->InitItem(*info);
  }
  menu->ShowDialog();
}

void MysteryItemMenuMediator::ShowButtons(bool shown) {
  ShowSharedButtons(refs, shown);
}

// Clears the screen for the dialog box; OnDialogCompleted brings the parts back.
void MysteryItemMenuMediator::OnScriptAboutToPlay() {
  menu->HideDialog();
  ShowButtons(false);
}

// The list returns only if the player can afford another pick, and not after an outro, when the
// level is over. The shared buttons return after each type of script.
void MysteryItemMenuMediator::OnDialogCompleted(MetaGameDialogType type) {
  if (type != MetaGameDialogType::Outro &&
      MetaMysteryModel::CanAffordPick(collections->GetCollectiblesCount(), collections->maxRequired))
    menu->ShowDialog();
  ShowButtons(true);
}

// Answers the hint mediator's OnLevelInfo, which sends true when the player holds enough for the
// current level.
void MysteryItemMenuMediator::OnCollectibleInfo(bool show) {
  if (show) {
    menu->ShowDialog();
  } else {
    menu->HideDialog();
  }
}

// The false that each tap sends is ignored here; the list leaves for good only when the level is
// complete.
void MysteryItemMenuMediator::OnLevelCompletion(bool isNodeComplete) {
  if (isNodeComplete) menu->HideDialog();
}

void MysteryItemMenuMediator::OnTLCComplete() {
  menu->HideDialog();
}

void MysteryItemMenuObjectView::Describe(Core::TypeTable<MysteryItemMenuObjectView>& type) {
  using Self = MysteryItemMenuObjectView;
  type.Base<VBSceneView>()
      .Field("ItemNameText", &Self::ItemNameText)
      .Field("ItemFoundMarker", &Self::ItemFoundMarker);
}

bool MysteryItemMenuObjectView::InitView() {
  VBSceneView::InitView();
  ResetItem();
  return true;
}

// ItemId repeats the id from the info because it also marks the entry as used: ResetItem sets it
// back to 0. Both are set before the signal, whose listener reads them.
void MysteryItemMenuObjectView::InitItem(const MysteryItemInfo& itemInfo) {
  ItemInfo = itemInfo;
  ItemId = itemInfo.id;
  InitItemSignal->Dispatch();
}

void MysteryItemMenuObjectView::SetItemName(const std::string& value) {
  SetText(ItemNameText, value);
}

// The name of an item that can be picked pulses until the item is found; then the pulse stops and
// the marker appears.
void MysteryItemMenuObjectView::UpdateStatus(ENUM_NODE_PROGRESSION_STATUS status) {
  switch (status) {
    case ENUM_NODE_PROGRESSION_STATUS::LOCKED:
      Show(ItemFoundMarker, false);
      break;
    case ENUM_NODE_PROGRESSION_STATUS::UNLOCKED:
      Show(ItemFoundMarker, false);
      StartPulse();
      break;
    case ENUM_NODE_PROGRESSION_STATUS::COMPLETED:
      SetItemFound();
      break;
    default:
      break;
  }
}

void MysteryItemMenuObjectView::SetItemFound() {
  StopPulse();
  Show(ItemFoundMarker, true);
}

// Returns the entry to its unused state, with 0 as the id that ApplyStatus and OnObjectClick pass
// over.
void MysteryItemMenuObjectView::ResetItem() {
  StopPulse();
  ItemId = 0;
  ItemInfo.reset();
  SetText(ItemNameText, "");
  Show(ItemFoundMarker, false);
}

// An unlocked entry comes here again on every status update, so a running pulse is stopped first;
// two routines would fight over the scale of the same label.
void MysteryItemMenuObjectView::StartPulse() {
  StopPulse();
  if (ItemNameText) pulse = Core::StartRoutine(this, Pulse());
}

// Cancelling can catch the name at any point of its swing, so the scale is put back to full size.
void MysteryItemMenuObjectView::StopPulse() {
  pulse.Cancel();
  if (ItemNameText) ItemNameText->GetNode().SetLocalScale(1);
}

// To 0.9 of its size over 0.85 s and back, until stopped.
Core::Routine MysteryItemMenuObjectView::Pulse() {
  constexpr double kHalf = 0.85;
  // The loop has no end of its own and stops when pulse is cancelled. The time is counted in steps
  // of a sixtieth of a second, not measured, so longer waits slow the pulse down instead of making
  // it jump.
  for (double elapsed = 0;; elapsed += 1.0 / 60) {
    // phase runs from 0 to 2 over 1.7 s, and toward folds it into 0 to 1 and back. At 0.425 s
    // phase is 0.5 and the scale 0.95; at 0.85 s it is 1 and 0.9; at 1.275 s it is 1.5, toward is
    // 0.5 and the scale is 0.95 again.
    const double phase = std::fmod(elapsed, 2 * kHalf) / kHalf;
    const double toward = phase <= 1 ? phase : 2 - phase;
    if (ItemNameText) ItemNameText->GetNode().SetLocalScale(static_cast<float>(1 - 0.1 * toward));
    co_await Core::Seconds(1.0 / 60);
  }
}

void MysteryItemMenuObjectView::Cleanup() {
  try {
    // Comes before the label is let go, since StopPulse needs it to restore the scale.
    StopPulse();
    ItemNameText = nullptr;
    ItemFoundMarker = nullptr;
    InitItemSignal = nullptr;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryItemMenuObjectView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void MysteryItemMenuObjectMediator::Describe(Core::TypeTable<MysteryItemMenuObjectMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MysteryItemMenuObjectMediator::Init);
}

// Only stores its arguments; entry has to be set before OnInit, which initialises that view and
// listens to its signal.
void MysteryItemMenuObjectMediator::Init(MysteryItemMenuObjectView& view, MetaMysteryModel& newModel,
                                         UpdateMysteryRoomSignal& newUpdate,
                                         OnMysteryObjectClick& newObjectClick,
                                         ResetMysteryRoomSignal& newReset) {
  entry = &view;
  model = &newModel;
  update = &newUpdate;
  objectClick = &newObjectClick;
  reset = &newReset;
}

void MysteryItemMenuObjectMediator::OnInit() {
  VBSceneMediator::OnInit();
  entry->InitView();
  using Self = MysteryItemMenuObjectMediator;
  entry->InitItemSignal->AddListener(this, &Self::OnFill);
  update->AddListener(this, &Self::ApplyStatus);
  objectClick->AddListener(this, &Self::OnObjectClick);
  reset->AddListener(this, &Self::OnReset);
}

void MysteryItemMenuObjectMediator::Cleanup() {
  try {
    using Self = MysteryItemMenuObjectMediator;
    if (entry != nullptr && entry->InitItemSignal) entry->InitItemSignal->RemoveListener(this, &Self::OnFill);
    if (update) update->RemoveListener(this, &Self::ApplyStatus);
    if (objectClick) objectClick->RemoveListener(this, &Self::OnObjectClick);
    if (reset) reset->RemoveListener(this, &Self::OnReset);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryItemMenuObjectMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Writes the name before the status, so an unlocked entry starts pulsing with its text in place.
void MysteryItemMenuObjectMediator::OnFill() {
  if (entry->ItemInfo) entry->SetItemName(entry->ItemInfo->name);
  ApplyStatus();
}

// Entries that no item has filled have ItemId 0 and are left alone, as are ids that the model
// holds no status for.
void MysteryItemMenuObjectMediator::ApplyStatus() {
  if (entry->ItemId == 0) return;
  const auto status = model->currentItemsStatus.find(entry->ItemId);
  if (status != model->currentItemsStatus.end()) entry->UpdateStatus(status->second);
}

// Marks the entry as soon as the item is tapped, without waiting for an update signal. The test
// against 0 keeps unused entries, whose ItemId is 0, from matching.
void MysteryItemMenuObjectMediator::OnObjectClick(std::int32_t id) {
  if (id != 0 && id == entry->ItemId) entry->SetItemFound();
}

void MysteryItemMenuObjectMediator::OnReset() {
  entry->ResetItem();
}

// Level panel

void MysteryLevelInfoView::Describe(Core::TypeTable<MysteryLevelInfoView>& type) {
  using Self = MysteryLevelInfoView;
  type.Base<VBSceneView>()
      .Field("TotalCollectibleText", &Self::TotalCollectibleText)
      .Field("CollectibleForPickText", &Self::CollectibleForPickText)
      .Field("TokenAwardText", &Self::TokenAwardText);
}

void MysteryLevelInfoView::SetLevelInfo(std::int32_t collectibleForPick, std::int32_t award,
                                        std::int32_t collectibleCount) {
  SetText(CollectibleForPickText, std::to_string(collectibleForPick));
  // The formatter takes an unsigned number, so a negative award is raised to 0 first; -1 would
  // otherwise turn into 18446744073709551615.
  SetText(TokenAwardText, Utility::FormatNumber(static_cast<std::uint64_t>(std::max(award, 0))));
  UpdateCollectibleCount(collectibleCount);
}

void MysteryLevelInfoView::UpdateCollectibleCount(std::int32_t count) {
  SetText(TotalCollectibleText, std::to_string(count));
}

void MysteryLevelInfoMediator::Describe(Core::TypeTable<MysteryLevelInfoMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MysteryLevelInfoMediator::Init);
}

void MysteryLevelInfoMediator::Init(MysteryLevelInfoView& view, MetaMysteryModel& newModel,
                                    CollectionsModel& newCollections, LoadMysteryRoomSignal& newLoadRoom,
                                    UpdateLevelInfoSignal& newLevelInfo,
                                    OnTLCCompleteSignal& newTlcComplete) {
  panel = &view;
  model = &newModel;
  collections = &newCollections;
  loadRoom = &newLoadRoom;
  levelInfo = &newLevelInfo;
  tlcComplete = &newTlcComplete;
}

void MysteryLevelInfoMediator::OnInit() {
  VBSceneMediator::OnInit();
  // The panel has no numbers yet, so it stays hidden until a room is loaded or level info arrives.
  panel->ShowLevelInfo(false);
  using Self = MysteryLevelInfoMediator;
  loadRoom->AddListener(this, &Self::OnLoadRoom);
  levelInfo->AddListener(this, &Self::OnLevelInfo);
  tlcComplete->AddListener(this, &Self::OnTLCComplete);
}

void MysteryLevelInfoMediator::Cleanup() {
  try {
    using Self = MysteryLevelInfoMediator;
    if (loadRoom) loadRoom->RemoveListener(this, &Self::OnLoadRoom);
    if (levelInfo) levelInfo->RemoveListener(this, &Self::OnLevelInfo);
    if (tlcComplete) tlcComplete->RemoveListener(this, &Self::OnTLCComplete);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryLevelInfoMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// A refresh of the same room sends false and leaves the panel as it is, and a finished metagame
// has no further level to describe.
void MysteryLevelInfoMediator::OnLoadRoom(bool loadNewRoom) {
  if (loadNewRoom && !model->isMetaGameComplete()) panel->ShowLevelInfo(true);
}

// Reads all three numbers afresh from the models, so whoever changes them has only to send the
// signal.
void MysteryLevelInfoMediator::OnLevelInfo() {
  panel->ShowLevelInfo(true);
  panel->SetLevelInfo(model->PickCost(), model->GetAwardForLevel(model->CurrentLevel()),
                      collections->GetCollectiblesCount());
}

void MysteryLevelInfoMediator::OnTLCComplete() {
  panel->ShowLevelInfo(false);
}

// Reward panel

void MysteryLevelRewardView::Describe(Core::TypeTable<MysteryLevelRewardView>& type) {
  using Self = MysteryLevelRewardView;
  type.Base<DialogSceneView>().Field("TxtReward", &Self::TxtReward).Field("BtnClose", &Self::BtnClose);
}

void MysteryLevelRewardView::OnShow() {
  GetNode().SetActive(true);
}

void MysteryLevelRewardView::OnHide() {
  GetNode().SetActive(false);
}

// A negative award is shown as 0, for the same reason as in SetLevelInfo. The type is spelled out
// for std::max because its two arguments would otherwise differ in type.
void MysteryLevelRewardView::SetAwardText(std::int64_t award) {
  SetText(TxtReward,
          Utility::FormatNumber(static_cast<std::uint64_t>(std::max<std::int64_t>(award, 0))) + " Coins");
}

void MysteryLevelRewardMediator::Describe(Core::TypeTable<MysteryLevelRewardMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MysteryLevelRewardMediator::Init);
}

void MysteryLevelRewardMediator::Init(MysteryLevelRewardView& view, MysteryLevelRewardPanelClosed& newClosed,
                                      DialogManager* newDialogManager) {
  reward = &view;
  closed = &newClosed;
  dialogManager = newDialogManager;
}

void MysteryLevelRewardMediator::OnInit() {
  DialogSceneViewMediator::OnInit();
  if (reward->BtnClose) reward->BtnClose->onClick.Add(this, &MysteryLevelRewardMediator::OnClose);
}

void MysteryLevelRewardMediator::Cleanup() {
  try {
    if (reward != nullptr && reward->BtnClose) reward->BtnClose->onClick.RemoveAll(this);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MysteryLevelRewardMediator]: Cleanup: Error", error));
  }
  DialogSceneViewMediator::Cleanup();
}

// Only asks the manager to take the dialog away. The closed signal comes from OnHide, so it does
// not depend on this button being the way out.
void MysteryLevelRewardMediator::OnClose() {
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
}

// The cast gives null when the dialog carries no value object or one of another type, and the text
// then stays as it is. The amount is written before the base class shows the panel, so the panel
// does not appear with an old one.
void MysteryLevelRewardMediator::OnShow() {
  if (const auto* vo = dynamic_cast<const MetaMysteryRewardVO*>(reward->vo().get()))
    reward->SetAwardText(vo->LevelAward);
  DialogSceneViewMediator::OnShow();
}

// The base class finishes hiding first, so listeners of closed run with the panel already put
// away.
void MysteryLevelRewardMediator::OnHide() {
  DialogSceneViewMediator::OnHide();
  closed->Dispatch();
}

// Lists the asset component and the views, but not the mediators or the plain data types. A new
// view has to be added here for this registry to know it.
void Register(Core::TypeRegistry& registry) {
  registry.Add<MetagameMystery, MetaMysteryAssetReferences, MysteryGameView, MysteryRoomView,
               MysteryRoomObjectView, MysteryItemMenuView, MysteryItemMenuObjectView, MysteryLevelInfoView,
               MetaGameMysteryDialogView, MetaGameMysteryFTUEDialogView, MetaGameMysteryHintView,
               MysteryLevelRewardView>();
}

}  // namespace com::qorgames::videobingo::meta::mystery
