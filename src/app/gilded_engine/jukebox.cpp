/*
 * Plays sounds and music by id through one registered jukebox per runtime. The sfx and music lists
 * are turned into maps once, with a ring of sources for each sound, and playing looks only at
 * those maps. Music has a single source: PlayMusic starts a blend that fades the old clip out and
 * the new one in, and a request made during a blend waits on deck. Fades and blends run on the
 * UpdateMgr in real time, so they need one to exist. Extra jukeboxes hand their lists to the
 * registered one and destroy themselves.
 */
#include "app/gilded_engine/jukebox.h"

#include <algorithm>
#include <stdexcept>

#include "core/runtime.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "plinth/audio/audio_manager_service.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::GildedEngine {
namespace {

struct Registration {
  Core::Ref<Jukebox> instance;
};

Registration& Registered() {
  return Core::Runtime::Current().Local<Registration>();
}

// A node marked for destruction can still be reached for a while, so a non-null pointer alone does
// not count as live.
bool IsLive(const Jukebox* jukebox) {
  return jukebox != nullptr && jukebox->HasNode() && !jukebox->GetNode().IsBeingDestroyed();
}

}  // namespace

void JukeboxSoundEffect::Describe(Core::TypeTable<JukeboxSoundEffect>& type) {
  type.Field("id", &JukeboxSoundEffect::id)
      .Field("clip", &JukeboxSoundEffect::clip)
      .Field("volumeAdjust", &JukeboxSoundEffect::volumeAdjust)
      .Field("repeatCount", &JukeboxSoundEffect::repeatCount)
      .Field("priority", &JukeboxSoundEffect::priority)
      .Field("autoAssetBundled", &JukeboxSoundEffect::autoAssetBundled);
}

void JukeboxMusic::Describe(Core::TypeTable<JukeboxMusic>& type) {
  type.Field("id", &JukeboxMusic::id)
      .Field("clip", &JukeboxMusic::clip)
      .Field("volumeAdjust", &JukeboxMusic::volumeAdjust)
      .Field("noLoop", &JukeboxMusic::noLoop)
      .Field("autoAssetBundled", &JukeboxMusic::autoAssetBundled);
}

void Jukebox::Describe(Core::TypeTable<Jukebox>& type) {
  type.Base<Engine::Component>()
      .Inject(&Jukebox::Init)
      .Field("sfx", &Jukebox::sfx)
      .Field("music", &Jukebox::music)
      .Field("initialMusic", &Jukebox::initialMusic)
      .Field("sfxChannel", &Jukebox::sfxChannel)
      .Field("musicChannel", &Jukebox::musicChannel);
}

// Always gives a jukebox, making an empty one when none is live. That one knows no ids until
// another jukebox lends it some, so its PlaySFX returns null until then.
Jukebox& Jukebox::Inst() {
  Jukebox* live = Registered().instance.Get();
  if (IsLive(live)) return *live;
  return Engine::Scene::Current().CreateNode("Empty_Jukebox").Add<Jukebox>();
}

// The channels are copied into the sources as these are set up, so a later change here does not
// reach sources that already exist.
void Jukebox::Init(Plinth::AudioManager::IAudioManagerService& audioManagerService) {
  sfxChannel = audioManagerService.GetAudioMixerGroup("FX");
  musicChannel = audioManagerService.GetAudioMixerGroup("Music");
}

// Ends in one of three ways: this jukebox registers as the first, takes over from an empty one, or
// gives its lists to the live one and destroys itself.
void Jukebox::OnCreate() {
  Jukebox* live = Registered().instance.Get();
  // One made on demand has no music source, and gives way to a scene's jukebox that has one.
  const bool replacesEmpty =
      IsLive(live) && !live->musicSource && GetNode().Get<Engine::SoundSource>() != nullptr;
  if (replacesEmpty) {
    // Takes over what was lent to the empty jukebox. Its entries go after this one's own, so on a
    // shared id this jukebox's sound wins, as StoreIdMaps keeps the first.
    sfx.insert(sfx.end(), live->sfx.begin(), live->sfx.end());
    music.insert(music.end(), live->music.begin(), live->music.end());
    live->GetNode().Destroy();
  }
  if (!IsLive(live) || replacesEmpty) {
    Registered().instance = this;
    // Ready at once, for a screen that plays its music before this component's first frame.
    TakeSources();
    return;
  }
  // A scene's jukebox lends its sounds and music to the one that runs.
  live->sfx.insert(live->sfx.end(), sfx.begin(), sfx.end());
  live->music.insert(live->music.end(), music.begin(), music.end());
  // The whole lists are walked again, so ids already mapped are met a second time; passing false
  // keeps them from being logged as duplicates. If the maps are not built yet, TakeSources will
  // include the new entries.
  if (live->mapsBuilt) live->StoreIdMaps(false);
  GetNode().Destroy();
}

void Jukebox::TakeSources() {
  // Both OnCreate and OnStart call this; the flag makes the second call do nothing.
  if (mapsBuilt) return;
  if (auto* own = GetNode().Get<Engine::SoundSource>()) {
    musicSource = own;
    own->output = musicChannel;
  }
  mapsBuilt = true;
  StoreIdMaps(true);
}

void Jukebox::OnStart() {
  if (Registered().instance.Get() != this) return;
  TakeSources();
  StartRoutine(StartInitialMusic());
}

Core::Routine Jukebox::StartInitialMusic() {
  // PlayMusic cannot blend to a named track without an UpdateMgr, so the initial music waits until
  // there is one.
  co_await Core::Until([] { return UpdateMgr::Inst() != nullptr; });
  if (idToMusic.contains(initialMusic)) PlayMusic(initialMusic, kDefaultMusicBlendTime);
}

void Jukebox::OnUpdate() {
  // The exchange runs first, so the flag is used up even on a jukebox that is not registered. The
  // rest makes sure the music is running on the first frame; a track already playing under that
  // name is left alone.
  if (!std::exchange(firstFrame, false) || Registered().instance.Get() != this) return;
  PlayMusic(lastPlayedMusic, kDefaultMusicBlendTime);
  PauseMusic(false);
}

// A replaced jukebox may be destroyed after its successor has registered, so it must clear only a
// registration that is still its own.
void Jukebox::OnDestroy() {
  if (Registered().instance.Get() == this) Registered().instance.Reset();
}

// Adds entries that have a clip and an id not yet mapped; the first of a duplicated id is kept.
// Entries without a clip stay in the lists only, and SetExposedAsset can map them once a clip
// arrives.
void Jukebox::StoreIdMaps(bool warnOnDuplicate) {
  for (const SoundEffect& effect : sfx) {
    if (!effect.clip) continue;
    if (idToData.contains(effect.id)) {
      if (warnOnDuplicate) Core::LogWarning("duplicate sound ID in jukebox! " + effect.id);
      continue;
    }
    idToData.emplace(effect.id, BuildAudioData(effect));
  }
  for (const Music& entry : music) {
    if (!entry.clip) continue;
    if (idToMusic.contains(entry.id)) {
      if (warnOnDuplicate) Core::LogWarning("duplicate music ID in jukebox! " + entry.id);
      continue;
    }
    idToMusic.emplace(entry.id, entry);
  }
}

// Makes one child node with a source for each voice, so the same sound can overlap itself. A
// volumeAdjust of -0.25 gives a volume of 0.75.
Jukebox::AudioData Jukebox::BuildAudioData(const SoundEffect& effect) {
  AudioData data{.effect = effect};
  // repeatCount counts the extra voices: 0 gives one, 2 gives three, and a negative value gives
  // one. The list is therefore never empty, which Play needs for its index and its remainder.
  const std::int32_t count = effect.repeatCount < 0 ? 1 : effect.repeatCount + 1;
  for (std::int32_t i = 0; i < count; ++i) {
    Engine::Node& voice = GetNode().CreateChild(effect.clip->AssetName() + "_" + std::to_string(i));
    auto& source = voice.Add<Engine::SoundSource>();
    source.SetClip(effect.clip);
    source.volume = 1 + effect.volumeAdjust;
    source.output = sfxChannel;
    data.sources.emplace_back(&source);
  }
  return data;
}

// Takes the voices in turn: with three, the order is 0, 1, 2, 0. The position moves on before the
// null test, so a voice that is gone costs one call and does not block the next.
Engine::SoundSource* Jukebox::Play(AudioData& data, float pitch) {
  Engine::SoundSource* source = data.sources[data.nextToPlay].Get();
  data.nextToPlay = (data.nextToPlay + 1) % data.sources.size();
  if (source == nullptr) return nullptr;
  if (source->IsPlaying()) {
    // All voices may be busy, so a playing one is sent back to where it should begin: the start
    // when played forwards, the end when played backwards.
    source->SetTime(pitch > 0 ? 0 : source->Clip()->Length());
  } else {
    source->Play();
    if (pitch < 0) StartOnUpdateMgr(PlayBackwardsOnce(source));
  }
  source->pitch = pitch;
  return source;
}

// Returns null when sounds are not allowed, the id is unknown or the voice is gone, so callers
// must test the result before using it.
Engine::SoundSource* Jukebox::PlaySFX(const std::string& name, float pitch) {
  if (!SoundsAllowed()) return nullptr;
  const auto found = idToData.find(name);
  return found == idToData.end() ? nullptr : Play(found->second, pitch);
}

// Suited to being called again and again: it starts the next voice only if that is idle, and
// otherwise returns null without moving on. It also does nothing while frame time stands still.
// With a single voice, the sound begins again only after it has ended.
Engine::SoundSource* Jukebox::PlaySFXLoop(const std::string& name, float volume, float pitch) {
  if (!SoundsAllowed() || Core::Time().delta <= 0) return nullptr;
  const auto found = idToData.find(name);
  if (found == idToData.end()) return nullptr;
  AudioData& data = found->second;
  Engine::SoundSource* source = data.sources[data.nextToPlay].Get();
  if (source == nullptr || source->IsPlaying()) return nullptr;
  const float before = source->volume;
  source->volume = volume;
  source->pitch = pitch;
  source->Play();
  data.nextToPlay = (data.nextToPlay + 1) % data.sources.size();
  source->volume = before;
  return source;
}

// Each voice that is playing gets a fade of its own; idle ones are left out.
void Jukebox::FadeOutSFX(const std::string& name, float fadeSeconds) {
  const auto found = idToData.find(name);
  if (found == idToData.end()) return;
  for (const Core::Ref<Engine::SoundSource>& source : found->second.sources) {
    if (source && source->IsPlaying()) StartOnUpdateMgr(FadeOut(source, fadeSeconds));
  }
}

void Jukebox::PreloadSFX(const std::string& key) {
  const auto found = idToData.find(key);
  if (found != idToData.end()) found->second.Preload();
}

// Starts the clip at zero volume and stops it at once, so nothing is heard. A first voice that is
// already playing is left alone, as Stop would cut it off.
void Jukebox::AudioData::Preload() {
  Engine::SoundSource* first = sources.empty() ? nullptr : sources.front().Get();
  if (first == nullptr || first->IsPlaying()) return;
  first->PlayOneShot(first->Clip(), 0);
  first->Stop();
}

// Mutes are counted, so nested callers do not undo each other: after two mutes, the first release
// leaves the sound off and the second sets the volume to 1. A release with no mute outstanding is
// ignored.
void Jukebox::GlobalMute(bool flag) {
  if (flag) {
    if (muteCount++ == 0) Engine::SoundSystem::Current().volume = 0;
  } else if (muteCount >= 1 && --muteCount == 0) {
    Engine::SoundSystem::Current().volume = 1;
  }
}

void Jukebox::MuteSFXOnly(bool flag) {
  if (flag) {
    ++muteSfxCount;
  } else if (muteSfxCount >= 1) {
    --muteSfxCount;
  }
}

// Calls must come in pairs, one true and one false, for the count to return to where it was.
void Jukebox::PauseSFX(bool pause) {
  pauseSFX += pause ? 1 : -1;
}

void Jukebox::MusicError(const std::string& message) {
  Core::LogError(message);
  Plinth::QorLog::LogHandledException(std::runtime_error(message));
}

// Fades to the named track, or to silence for an empty name. A request for the track already
// playing, or for another id with the same clip, changes nothing.
void Jukebox::PlayMusic(const std::string& name, float fadeSeconds) {
  if (!musicSource) return MusicError("Failed to play music " + name + ": mMusicSource is null");
  if (!mapsBuilt) return;
  if (musicSource->IsPlaying() && name == lastPlayedMusic) return;
  // Must be read before Play is called below, after which the source would count as playing. A
  // source that was silent has nothing to fade from, so it switches at once.
  const float blendTime = musicSource->IsPlaying() ? fadeSeconds : 0;
  // Recorded before the lookups that can fail, so PlayLastAttemptedMusic can try the same name
  // again.
  lastPlayedMusic = name;
  if (!musicSource->IsPlaying()) musicSource->Play();
  std::optional<Music> next;
  if (!name.empty() && UpdateMgr::Inst() == nullptr) {
    return MusicError("Failed to blend music to " + name + ": UpdateMgr instance is null");
  }
  if (!name.empty()) {
    const auto found = idToMusic.find(name);
    if (found == idToMusic.end()) return;
    if (!found->second.clip)
      return MusicError("Failed to blend music to " + name + ": Music configuration is null");
    if (found->second.clip == musicSource->Clip()) return;
    next = found->second;
  }
  // Only one blend may drive the source's volume at a time. There is one place on deck, so of two
  // requests made during a blend, the later one is kept.
  if (blendingMusic) {
    onDeck = next;
    onDeckSeconds = blendTime;
    return;
  }
  StartOnUpdateMgr(BlendMusicTo(next, blendTime));
}

// Without an UpdateMgr the routine is dropped and never runs, so callers that need to report this
// must check beforehand.
void Jukebox::StartOnUpdateMgr(SteppedRoutine routine) {
  if (UpdateMgr* manager = UpdateMgr::Inst()) {
    manager->StartSequence(&GetNode(), std::move(routine), SequenceType::RealTime, true);
  }
}

void Jukebox::PlayLastAttemptedMusic() {
  if (musicSource && !musicSource->IsPlaying()) PlayMusic(lastPlayedMusic, kDefaultMusicBlendTime);
}

void Jukebox::PauseMusic(bool pause) {
  if (!musicSource) return;
  if (pause) {
    musicSource->Pause();
  } else {
    musicSource->UnPause();
    // UnPause resumes a paused source but does not start one that was stopped or never played.
    if (!musicSource->IsPlaying()) musicSource->Play();
  }
}

// Lowers the volume in a straight line: from 0.8 over 2 seconds, it is 0.6 after half a second. A
// fade of 0 seconds skips the loop, and with it the division, and stops the source at once.
SteppedRoutine Jukebox::FadeOut(Core::Ref<Engine::SoundSource> source, float fadeSeconds) {
  const float start = source->volume;
  float t = 0;
  while (t < fadeSeconds && source && source->IsPlaying()) {
    source->volume = start * (fadeSeconds - t) / fadeSeconds;
    co_yield std::monostate{};
    t += RealTime::DeltaTime();
  }
  if (!source) co_return;
  source->Stop();
  // Restored only after Stop, so the voice is ready for its next use without a loud moment at the
  // end of the fade.
  source->volume = start;
}

SteppedRoutine Jukebox::PlayBackwardsOnce(Core::Ref<Engine::SoundSource> source) {
  // A looping source already wraps by itself, and going on would switch its loop off at the end.
  if (source->loop) co_return;
  // Starting backwards at sample 0 wraps to the clip's end; once it has, it plays back to its start.
  source->loop = true;
  while (source) {
    co_yield std::monostate{};
    if (source && source->TimeSamples() != 0) {
      source->loop = false;
      co_return;
    }
  }
}

// Gives half of the time to fading out and half to fading in: a 2 second blend spends one second
// on each. The clock runs from 0 to 1 within each half. With no next track, it ends in silence
// after the first half.
SteppedRoutine Jukebox::BlendMusicTo(std::optional<Music> next, float fadeSeconds) {
  blendingMusic = true;
  const float half = fadeSeconds / 2;
  // A blend of no time switches at once.
  const auto advance = [half](float clock) { return half > 0 ? clock + RealTime::DeltaTime() / half : 1.f; };
  const float start = musicSource->volume;
  for (float clock = 0; clock < 1; clock = advance(clock)) {
    musicSource->volume = start * (1 - clock);
    if (half <= 0) break;
    co_yield std::monostate{};
    if (!musicSource) co_return;
  }
  musicSource->Stop();
  // The source is silent here, so a request that came in during the fade-out replaces the planned
  // track directly, without that track being heard.
  if (onDeck) {
    next = *onDeck;
    onDeck.reset();
  }
  musicSource->SetClip(next ? next->clip : Core::Own<Engine::SoundClip>());
  if (!next) {
    blendingMusic = false;
    co_return;
  }
  // Computed from the track's own adjustment and not from the volume found at the start, which a
  // previous fade may have left low.
  const float target = 1 + next->volumeAdjust;
  musicSource->loop = !next->noLoop;
  musicSource->Play();
  for (float clock = 0; clock < 1; clock = advance(clock)) {
    musicSource->volume = target * clock;
    if (half <= 0) break;
    co_yield std::monostate{};
    if (!musicSource) co_return;
  }
  musicSource->volume = target;
  blendingMusic = false;
  // A request that arrived during the fade-in missed the switch above, so it gets a whole blend of
  // its own, with the time it asked for.
  if (onDeck) {
    std::optional<Music> later = *onDeck;
    onDeck.reset();
    StartOnUpdateMgr(BlendMusicTo(later, onDeckSeconds));
  }
}

void Jukebox::GetExposedAssetKeys(std::vector<std::string>& list) const {
  for (const SoundEffect& effect : sfx) {
    if (effect.autoAssetBundled) list.push_back(effect.id);
  }
  for (const Music& entry : music) {
    if (entry.autoAssetBundled) list.push_back(entry.id);
  }
}

Core::Own<Engine::SoundClip> Jukebox::GetExposedAsset(const std::string& key) const {
  // The maps hold copies of the list entries, and SetExposedAsset updates a mapped copy without
  // touching the list, so they are asked first. The lists serve before the maps are built and for
  // entries that had no clip.
  if (mapsBuilt) {
    if (const auto found = idToData.find(key);
        found != idToData.end() && found->second.effect.autoAssetBundled)
      return found->second.effect.clip;
    if (const auto found = idToMusic.find(key); found != idToMusic.end() && found->second.autoAssetBundled)
      return found->second.clip;
  }
  for (const SoundEffect& effect : sfx) {
    if (effect.autoAssetBundled && effect.id == key) return effect.clip;
  }
  for (const Music& entry : music) {
    if (entry.autoAssetBundled && entry.id == key) return entry.clip;
  }
  return {};
}

// Sets the clip here and on every other jukebox in the scene of the same name, including inactive
// ones and clones: from one called Jukebox, it also reaches Jukebox(Clone). Only entries marked
// autoAssetBundled can be changed.
void Jukebox::SetExposedAsset(const std::string& key, const Core::Own<Engine::SoundClip>& value) {
  if (!recursionGuard) {
    // Set before the walk, because a jukebox of the same name walks the scene too and would
    // otherwise call back here without end.
    recursionGuard = true;
    const std::string& name = GetNode().name;
    for (Jukebox* other : Engine::Scene::Current().FindAll<Jukebox>(Engine::Inactive::Include)) {
      const std::string& otherName = other->GetNode().name;
      const bool sameName =
          otherName == name || otherName == name + "(Clone)" || otherName == name + "(Clone) (Immortal)";
      if (other != this && sameName) other->SetExposedAsset(key, value);
    }
    recursionGuard = false;
  }
  if (const auto found = idToData.find(key);
      found != idToData.end() && found->second.effect.autoAssetBundled) {
    found->second.effect.clip = value;
    return;
  }
  if (const auto found = idToMusic.find(key); found != idToMusic.end() && found->second.autoAssetBundled) {
    found->second.clip = value;
    return;
  }
  for (SoundEffect& effect : sfx) {
    if (!effect.autoAssetBundled || effect.id != key) continue;
    effect.clip = value;
    // The id is not mapped at this point, usually because its entry had no clip, so its voices are
    // built now. A null value is left out, as BuildAudioData reads the clip's name.
    if (mapsBuilt && value) idToData.insert_or_assign(key, BuildAudioData(effect));
    return;
  }
  for (Music& entry : music) {
    if (!entry.autoAssetBundled || entry.id != key) continue;
    entry.clip = value;
    if (mapsBuilt) idToMusic.insert_or_assign(key, entry);
    return;
  }
}

}  // namespace Qor::Modules::GildedEngine
