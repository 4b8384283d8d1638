/*
 * Plays the bingo game's music, effects and spoken calls, driven by game events and by sound names
 * that are looked up in tables of clips. Short sounds from all the players end in the free
 * function PlayOneShot, which gives each its own short-lived node. The music component shows one
 * loop at a time and obeys pause events, which the effects controller sends around its sounds when
 * it is set to. The spoken calls also raise named sound events, which the effects controller and
 * the caller itself both hear. A separate player takes its orders from string-named events and can
 * start and stop loops, and a debug component sets the volume of the whole sound system.
 */
#include "games/juniper_bingo/audio.h"

#include <algorithm>

#include "core/build.h"
#include "engine/audio/sound_source.h"
#include "games/juniper_bingo/basket.h"
#include "games/juniper_bingo/common.h"
#include "games/juniper_bingo/screens.h"
#include "games/shared/list_extensions.h"

namespace Games::JuniperBingo {
namespace {

using Qor::Services::AudioManager::AudioChannels::MusicAudioGroup;
using Qor::Services::AudioManager::AudioChannels::SFXAudioGroup;

// Maps each name to the position of its clip. Callers index their clip list with the result and
// make no further bounds check, so count must be the size of that same list. A name seen twice
// keeps its first table entry, because emplace does not overwrite.
std::map<std::string, std::size_t> IndexByName(const std::vector<std::string>& names, std::size_t count) {
  std::vector<std::size_t> positions(count);
  for (std::size_t i = 0; i < count; ++i) positions[i] = i;
  std::map<std::string, std::size_t> table;
  for (const auto& [name, position] : Shared::ListExtensions::CreateDictionary(names, positions))
    table.emplace(name, position);
  return table;
}

// Gives null both for an empty reference and for a node without a sound source, so callers need a
// single test.
Engine::SoundSource* SourceOf(const Core::Ref<Engine::Node>& node) {
  return node ? node->Get<Engine::SoundSource>() : nullptr;
}

}  // namespace

// The sound lives on a node of its own, so it plays on when the component that asked for it goes
// away. An empty clip is ignored, which lets callers pass optional clips unchecked.
void PlayOneShot(Engine::Node& where, const Core::Own<Engine::SoundClip>& clip,
                 const Core::Ref<Engine::MixerGroup>& group, float volume, bool atOrigin) {
  if (!clip) return;
  Engine::Node& shot = Engine::Scene::Current().CreateNode("One shot audio");
  shot.SetPosition(atOrigin ? Engine::Vec3(0) : where.Position());
  auto& source = shot.Add<Engine::SoundSource>();
  source.SetClip(clip);
  source.output = group;
  // Volume is capped at 1 but has no lower limit here.
  source.volume = std::min(volume, 1.0f);
  source.Play();
  // The node's lifetime follows the time scale: a 3-second clip gets 6 at a scale of 2. At a scale
  // of 0 the floor of 0.01 still leaves it 0.03 instead of nothing.
  shot.DestroyAfter(clip->Length() * std::max(Core::Runtime::Current().timeScale, 0.01f));
}

// Music.

void BingoMusic::Describe(Core::TypeTable<BingoMusic>& type) {
  using Self = BingoMusic;
  // CheckMusic is listed as a method because OnStart calls it by that name; renaming one means
  // renaming both.
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("setupMusic", &Self::setupMusic)
      .Field("playMusic", &Self::playMusic)
      .Field("resultsMusic", &Self::resultsMusic)
      .Method("CheckMusic", &Self::CheckMusic);
}

// The loops play in the app's music group, so that the player's volume setting applies to them.
void BingoMusic::Init(Qor::Services::AudioManager::IAudioManagerService& audio) {
  const Core::Ref<Engine::MixerGroup> music = audio.GetAudioMixerGroup(MusicAudioGroup);
  for (const Core::Ref<Engine::Node>* loop : {&setupMusic, &playMusic, &resultsMusic}) {
    if (Engine::SoundSource* source = SourceOf(*loop)) source->output = music;
  }
}

void BingoMusic::OnCreate() {
  ListenFor(*this, {BingoGameSetupEvent::Name(), BingoGameStartEvent::Name(), BingoGameResultsEvent::Name(),
                    BingoPauseMusicEvent::Name()});
}

void BingoMusic::OnStart() {
  // The short wait lets a game event choose the music first. CheckMusic then falls back to the
  // setup loop only if none has been chosen.
  CallLater("CheckMusic", 0.1);
}

void BingoMusic::CheckMusic() {
  if (!curMusic) PlayMusic(setupMusic);
}

void BingoMusic::StopAll() {
  for (const Core::Ref<Engine::Node>* music : {&setupMusic, &playMusic, &resultsMusic})
    SetShown(*music, false);
}

// The loops are hidden before the check for a missing node, so an unset loop leaves silence, with
// curMusic still naming the previous one.
void BingoMusic::PlayMusic(const Core::Ref<Engine::Node>& music) {
  StopAll();
  if (!music) return;
  // StopAll has just hidden this node too, so it must be active again before its source is played.
  music->SetActive(true);
  if (Engine::SoundSource* source = SourceOf(music)) source->Play();
  curMusic = music;
  // A new loop begins unpaused, so an unpause event left over from the previous one has no effect
  // on it.
  paused = false;
}

bool BingoMusic::HandleEvent(const IBingoEvent& evt) {
  if (dynamic_cast<const BingoGameSetupEvent*>(&evt) != nullptr) {
    // Setup music that is already current goes on without a restart. The start and results events
    // restart their loops each time.
    if (curMusic.Get() != setupMusic.Get() || !curMusic) PlayMusic(setupMusic);
  } else if (dynamic_cast<const BingoGameStartEvent*>(&evt) != nullptr) {
    PlayMusic(playMusic);
  } else if (dynamic_cast<const BingoGameResultsEvent*>(&evt) != nullptr) {
    PlayMusic(resultsMusic);
  } else if (const auto* pause = dynamic_cast<const BingoPauseMusicEvent*>(&evt)) {
    Engine::SoundSource* source = SourceOf(curMusic);
    if (pause->Pause) {
      // The pause is a flag and not a count: after two pause events a single unpause resumes the
      // music, and an unpause with no pause before it is ignored.
      paused = true;
      if (source != nullptr) source->Pause();
    } else if (paused) {
      paused = false;
      if (source != nullptr) source->UnPause();
    }
  }
  return false;
}

// Named effects.

void BingoUISoundController::Describe(Core::TypeTable<BingoUISoundController>& type) {
  using Self = BingoUISoundController;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("musicAudioSource", &Self::musicAudioSource)
      .Field("clipNames", &Self::clipNames)
      .Field("clipList", &Self::clipList)
      .Field("pausesMusic", &Self::pausesMusic)
      .Method("UnpauseMusic", &Self::UnpauseMusic)
      .Method("CheckAmbientPlaying", &Self::CheckAmbientPlaying);
}

void BingoUISoundController::Init(IBingoStateModel& model,
                                  Qor::Services::AudioManager::IAudioManagerService& audio) {
  // The table is built from the clip list's size, so each found position can be used on clipList
  // directly.
  table = IndexByName(clipNames, clipList.size());
  effects = audio.GetAudioMixerGroup(SFXAudioGroup);
  music = audio.GetAudioMixerGroup(MusicAudioGroup);
  stateModel = &model;
  // The music fades out while the progression screen is shown and returns to full volume when it
  // closes.
  model.ShowProgressionRequested.Add(this, [this] { FadeMusic(0); });
  model.CloseProgressionRequested.Add(this, [this] { FadeMusic(1); });
  // Reads effects and music, so it has to come after both groups have been fetched.
  SetWidgetAudioSourceChannel();
}

// The buttons' clicks play in the effects group and the faded music in the music group.
void BingoUISoundController::SetWidgetAudioSourceChannel() {
  if (HasNode()) {
    // Starts at the top node and includes inactive children, so that buttons on screens not yet
    // shown are covered too.
    Engine::Node* root = &GetNode().TopNode();
    for (Engine::SoundSource* source :
         root->GetAllInChildren<Engine::SoundSource>(Engine::Inactive::Include)) {
      // Only sources with no group that do not loop are assigned, so a group chosen elsewhere is
      // kept and looping music does not end up among the effects.
      if (!source->output && !source->loop) source->output = effects;
    }
  }
  if (musicAudioSource) musicAudioSource->output = music;
}

void BingoUISoundController::OnCreate() {
  ListenFor(*this, {BingoPlayAudioEvent::Name()});
}

void BingoUISoundController::OnStart() {
  CallLater("CheckAmbientPlaying", 1);
}

void BingoUISoundController::OnDestroy() {
  // The model is null if Init has not run. Otherwise both handlers must go, since they hold a
  // pointer to this component.
  if (stateModel) {
    stateModel->ShowProgressionRequested.RemoveAll(this);
    stateModel->CloseProgressionRequested.RemoveAll(this);
  }
}

bool BingoUISoundController::CleanupListeners() {
  StopListeningFor(*this, {BingoPlayAudioEvent::Name()});
  return true;
}

// Takes the name by value because the routine outlives the event that carried it. The second call
// passes a delay of 0, which plays at once and does not start another routine.
Core::Routine BingoUISoundController::PlayLater(std::string name, float delay) {
  co_await Core::Seconds(delay);
  PlaySoundTypeWithDelay(name, 0);
}

void BingoUISoundController::PlaySoundTypeWithDelay(const std::string& name, float delay) {
  const auto found = table.find(name);
  // Unknown names stop here, before a routine is started or the music paused.
  if (found == table.end()) return;
  if (delay != 0) {
    StartRoutine(PlayLater(name, delay));
    return;
  }
  const Core::Own<Engine::SoundClip>& clip = clipList[found->second];
  if (pausesMusic) {
    // A later sound takes over the pause from an earlier one. With a 2-second clip at time 0 and a
    // 3-second clip at time 1, the unpause due at 2 is cancelled and the music returns at 4.
    CancelCalls("UnpauseMusic");
    Trigger(BingoPauseMusicEvent(true));
  }
  PlayOneShot(GetNode(), clip, effects, 1);
  if (pausesMusic && clip) CallLater("UnpauseMusic", clip->Length());
}

void BingoUISoundController::UnpauseMusic() {
  Trigger(BingoPauseMusicEvent(false));
}

// Moves the volume by 0.5 a second, so a full fade takes 2 seconds. Raising the volume also starts
// a source that is not playing; a volume already at the target ends the routine without a wait.
Core::Routine BingoUISoundController::Fade(float targetVolume) {
  if (!musicAudioSource) co_return;
  Engine::SoundSource& source = *musicAudioSource;
  if (source.volume < targetVolume) {
    if (!source.IsPlaying()) source.Play();
    while (source.volume < targetVolume) {
      source.volume += 0.5f * Core::Time().delta;
      co_await Core::NextFrame();
    }
  } else {
    while (source.volume > targetVolume) {
      source.volume -= 0.5f * Core::Time().delta;
      co_await Core::NextFrame();
    }
  }
  // The last step can overshoot by part of a frame's change, so the exact target is set at the
  // end.
  source.volume = targetVolume;
}

void BingoUISoundController::FadeMusic(float targetVolume) {
  if (!musicAudioSource) return;
  // Two fades at once would pull the volume against each other. The new one begins from the level
  // reached: cancelled at 0.4 on the way down, the way back to 1 takes 1.2 seconds.
  fading.Cancel();
  fading = StartRoutine(Fade(targetVolume));
}

// Looks for the ambient node under this node's parent by its exact name. A missing parent, node or
// source simply leaves the ambience off.
void BingoUISoundController::CheckAmbientPlaying() {
  Engine::Node* parent = GetNode().Parent();
  Engine::Node* ambient = parent == nullptr ? nullptr : parent->Find("Ambient Audio");
  Engine::SoundSource* source = ambient == nullptr ? nullptr : ambient->Get<Engine::SoundSource>();
  if (source == nullptr) return;
  source->output = music;
  source->Play();
}

bool BingoUISoundController::HandleEvent(const IBingoEvent& evt) {
  if (const auto* sound = dynamic_cast<const BingoPlayAudioEvent*>(&evt))
    PlaySoundTypeWithDelay(sound->SoundClip, sound->Delay);
  return false;
}

// The caller.

void BingoVocalCaller::Describe(Core::TypeTable<BingoVocalCaller>& type) {
  using Self = BingoVocalCaller;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("timeBetweenClips", &Self::timeBetweenClips)
      .Field("clipVolume", &Self::clipVolume)
      .Field("audio_numbers", &Self::audio_numbers)
      .Field("audio_letters", &Self::audio_letters)
      .Field("bingo_clips", &Self::bingo_clips)
      .Field("bonus_bingo_clip", &Self::bonus_bingo_clip)
      .Field("general_clip_names", &Self::general_clip_names)
      .Field("general_clips", &Self::general_clips);
}

void BingoVocalCaller::Init(Qor::Services::AudioManager::IAudioManagerService& audio) {
  effects = audio.GetAudioMixerGroup(SFXAudioGroup);
}

void BingoVocalCaller::OnCreate() {
  voiceLines = IndexByName(general_clip_names, general_clips.size());
  ListenFor(*this, {BingoBallPickEvent::Name(), BingoGotBingoEvent::Name(), BingoGotBonusBingoEvent::Name(),
                    BingoGameFinishedEvent::Name(), BingoPlayAudioEvent::Name()});
}

bool BingoVocalCaller::CleanupListeners() {
  StopListeningFor(*this,
                   {BingoBallPickEvent::Name(), BingoGotBingoEvent::Name(), BingoGotBonusBingoEvent::Name(),
                    BingoGameFinishedEvent::Name(), BingoPlayAudioEvent::Name()});
  return true;
}

// Speaks the letter, waits for its length plus the gap, then speaks the number. Without a letter
// clip the number comes at once.
Core::Routine BingoVocalCaller::SayCall() {
  if (letterClip) {
    PlayOneShot(GetNode(), letterClip, effects, clipVolume, true);
    co_await Core::Seconds(letterClip->Length() + timeBetweenClips);
  }
  PlayOneShot(GetNode(), numberClip, effects, clipVolume, true);
}

void BingoVocalCaller::CallBall(const BingoBall& ball) {
  const auto letter = static_cast<std::size_t>(ball.letter);
  letterClip = letter < audio_letters.size() ? audio_letters[letter] : nullptr;
  // Ball numbers begin at 1, so ball 7 uses audio_numbers[6]. The max keeps a 0 from going
  // negative before the cast, and the next line gives such a ball no number clip.
  const auto number = static_cast<std::size_t>(std::max(ball.number - 1, 0));
  numberClip = ball.number >= 1 && number < audio_numbers.size() ? audio_numbers[number] : nullptr;
  // The clips are members that SayCall reads again after its wait, so the old routine must end
  // before it can speak the new number. A clip that has already started sits on its own node and
  // plays out.
  calling.Cancel();
  calling = StartRoutine(SayCall());
}

void BingoVocalCaller::CallBingo(std::int32_t bingoStyle) {
  static const char* const kNames[] = {"Bingo", "DoubleBingo", "TripleBingo", "MegaBingo"};
  if (bingo_clips.empty()) return;
  const std::int32_t count = static_cast<std::int32_t>(bingo_clips.size());
  // Styles count from 1, and those at or past the clip count take the last clip. With four clips,
  // style 1 gives index 0, style 4 gives index 3, and a style of 0 is raised from -1 to 0.
  const std::int32_t index = std::clamp(bingoStyle < count ? bingoStyle - 1 : count - 1, 0, count - 1);
  PlayOneShot(GetNode(), bingo_clips[static_cast<std::size_t>(index)], effects, clipVolume, true);
  // The name list has four entries while the clip list can be longer, hence the limit: with six
  // clips, style 5 has index 4 but takes the name at 3.
  const char* name = bingoStyle < count ? kNames[std::min(index, 3)] : "MegaBingo";
  // This component listens for the same event, so the name is looked up in its own voice lines as
  // well as in the effects controller's table.
  Trigger(BingoPlayAudioEvent(name));
}

void BingoVocalCaller::CallBonusBingo() {
  // A missing clip is skipped inside PlayOneShot, and the named event still goes out.
  PlayOneShot(GetNode(), bonus_bingo_clip, effects, clipVolume, true);
  Trigger(BingoPlayAudioEvent("BonusBingo"));
}

Core::Routine BingoVocalCaller::PlayLater(std::string name, float delay) {
  co_await Core::Seconds(delay);
  const auto found = voiceLines.find(name);
  if (found != voiceLines.end()) PlayOneShot(GetNode(), general_clips[found->second], effects, 1);
}

// Even a delay of 0 goes through a routine here, unlike in the effects controller. These lines
// neither cancel a ball call nor wait for one, so they can overlap it.
void BingoVocalCaller::PlaySoundTypeWithDelay(const std::string& name, float delay) {
  if (!voiceLines.contains(name)) return;
  StartRoutine(PlayLater(name, delay));
}

bool BingoVocalCaller::HandleEvent(const IBingoEvent& evt) {
  if (const auto* pick = dynamic_cast<const BingoBallPickEvent*>(&evt)) {
    // A ball is spoken only if the event asks for it, carries a ball and that ball has a number.
    if (pick->CallBall && pick->BallPicked && !pick->BallPicked->Numberless()) CallBall(*pick->BallPicked);
  } else if (const auto* bingo = dynamic_cast<const BingoGotBingoEvent*>(&evt)) {
    CallBingo(bingo->BingoStyle);
  } else if (dynamic_cast<const BingoGotBonusBingoEvent*>(&evt) != nullptr) {
    CallBonusBingo();
  } else if (const auto* sound = dynamic_cast<const BingoPlayAudioEvent*>(&evt)) {
    PlaySoundTypeWithDelay(sound->SoundClip, sound->Delay);
  }
  return false;
}

// The named-event sound player.

void SoundController::Describe(Core::TypeTable<SoundController>& type) {
  using Self = SoundController;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("clipNames", &Self::clipNames)
      .Field("clipList", &Self::clipList);
}

void SoundController::Init(Qor::Services::AudioManager::IAudioManagerService& audio) {
  effects = audio.GetAudioMixerGroup(SFXAudioGroup);
}

void SoundController::OnCreate() {
  table = IndexByName(clipNames, clipList.size());
  EventManager::RegisterEvent("PlaySound", {this, &SoundController::OnPlaySound}, 0);
  EventManager::RegisterEvent("PlaySoundLooping", {this, &SoundController::OnPlayLooping}, 0);
  EventManager::RegisterEvent("StopSoundLooping", {this, &SoundController::OnStopLooping}, 0);
}

void SoundController::PlaySoundType(const std::string& name) {
  const auto found = table.find(name);
  if (found != table.end()) PlayOneShot(GetNode(), clipList[found->second], effects, 1);
}

// Expects the sound's name and an optional delay in seconds; a delay of zero or less plays at
// once.
void SoundController::OnPlaySound(const Shared::EventParams& param) {
  if (param.empty()) return;
  const std::string name = param[0].ToText();
  const float delay = param.size() > 1 ? param[1].ToFloat() : 0;
  if (delay <= 0) {
    PlaySoundType(name);
    return;
  }
  Core::After(delay, {this, [this, name] { PlaySoundType(name); }});
}

// Needs both the sound's name and a name for the new node. The second is the handle by which
// OnStopLooping finds the loop, so the two events must agree on it.
void SoundController::OnPlayLooping(const Shared::EventParams& param) {
  if (param.size() < 2) return;
  const auto found = table.find(param[0].ToText());
  if (found == table.end()) return;
  Engine::Node& loop = Engine::Scene::Current().CreateNode(param[1].ToText());
  loop.SetPosition(GetNode().Position());
  auto& source = loop.Add<Engine::SoundSource>();
  source.SetClip(clipList[found->second]);
  source.loop = true;
  source.Play();
}

Core::Routine SoundController::FadeOut(Core::Ref<Engine::Node> loop, float seconds) {
  float elapsed = 0;
  // The reference is tested again every frame because the node may be destroyed during a wait. The
  // fade runs down from 1: for 2 seconds, the volume at 0.5 is 0.75.
  while (loop && elapsed < seconds) {
    if (auto* source = loop->Get<Engine::SoundSource>())
      source->volume = 1 - std::clamp(elapsed / seconds, 0.0f, 1.0f);
    co_await Core::EndOfFrame();
    elapsed += Core::Time().delta;
  }
}

void SoundController::OnStopLooping(const Shared::EventParams& param) {
  if (param.empty()) return;
  Engine::Node* loop = Engine::Scene::Current().FindByName(param[0].ToText());
  if (loop == nullptr) return;
  const float seconds = param.size() > 1 ? param[1].ToFloat() : 0;
  // The limit is the smallest normal positive float, so zero and negative times destroy the loop
  // at once and FadeOut never divides by zero.
  if (seconds > std::numeric_limits<float>::min()) {
    StartRoutine(FadeOut(loop, seconds));
    // The fade only lowers the volume; this timer of the same length is what removes the node.
    loop->DestroyAfter(seconds);
  } else {
    loop->Destroy();
  }
}

// A constant of the build: when it is false, none of the three methods below does anything.
constexpr bool kSoundDebugActs = Core::kDevelopmentBuild;

void SoundDebug::OnCreate() {
  if (kSoundDebugActs) GetNode().KeepAcrossScenes();
}

void SoundDebug::OnStart() {
  if (kSoundDebugActs && SoundOff) Engine::SoundSystem::Current().volume = 0;
}

void SoundDebug::OnUpdate() {
  // Written every frame, so SoundOff can be switched while the game runs, and a system volume set
  // elsewhere lasts only until the next update.
  if (kSoundDebugActs) Engine::SoundSystem::Current().volume = SoundOff ? 0 : 1;
}

}  // namespace Games::JuniperBingo
