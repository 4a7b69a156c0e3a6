/*
 * Looks up clips by key and plays them on a music source, a current sound source or sources from a
 * pool. OnInit must run first: until then the play methods return silently, and sound effects also
 * need the sound switch on. The overloads that take a key or saber id find the clip and hand it to
 * the source or to the clip overload. Failures inside a play operation are thrown as exceptions
 * and logged at its edge, so callers see a normal return. PlaySoundBomb redirects soundSource to
 * the pooled source it used, and later sound calls then act on that one.
 */
#include "audio/AudioManager.h"

#include <stdexcept>

#include "core/FrameWorkUtility.h"
#include "data/DataBombUser.h"

namespace propbox {

const std::vector<AudioType>& AllAudioTypes() {
    // Kept by hand, since the enum values jump from 11 to 100 and cannot be counted through. A new
    // key needs an entry here and a case in AudioTypeName.
    static const std::vector<AudioType> all = {
        AudioType::BG_MUSIC, AudioType::LOSE, AudioType::WIN, AudioType::CLICK, AudioType::ADS, AudioType::Hit,
        AudioType::ExplodeBottle, AudioType::ExplodeBoss, AudioType::Kill5, AudioType::HitBoss, AudioType::Empty,
        AudioType::Bomb_LOSE, AudioType::Bom_WIN, AudioType::Bomb_CLICK, AudioType::Idle_Saber,
        AudioType::start_Saber, AudioType::end_Saber, AudioType::swing_Saber};
    return all;
}

const char* AudioTypeName(AudioType t) {
    switch (t) {
        case AudioType::BG_MUSIC: return "BG_MUSIC";
        case AudioType::LOSE: return "LOSE";
        case AudioType::WIN: return "WIN";
        case AudioType::CLICK: return "CLICK";
        case AudioType::ADS: return "ADS";
        case AudioType::Hit: return "Hit";
        case AudioType::ExplodeBottle: return "ExplodeBottle";
        case AudioType::ExplodeBoss: return "ExplodeBoss";
        case AudioType::Kill5: return "Kill5";
        case AudioType::HitBoss: return "HitBoss";
        case AudioType::Empty: return "Empty";
        case AudioType::Bomb_LOSE: return "Bomb_LOSE";
        case AudioType::Bom_WIN: return "Bom_WIN";
        case AudioType::Bomb_CLICK: return "Bomb_CLICK";
        case AudioType::Idle_Saber: return "Idle_Saber";
        case AudioType::start_Saber: return "start_Saber";
        case AudioType::end_Saber: return "end_Saber";
        case AudioType::swing_Saber: return "swing_Saber";
    }
    // Reached only by a value that matches no enumerator, such as one cast from a stray integer.
    return "Unknown";
}

SaberSound::SaberSound(int id_) : id(id_) {
    for (AudioType t : {AudioType::Idle_Saber, AudioType::start_Saber, AudioType::end_Saber, AudioType::swing_Saber})
        data.push_back({t, nullptr});
}

void AudioAsset::InitDic() {
    // Clearing first lets a repeated call rebuild the table from the current set; later edits to
    // audioDataSet do not show until then.
    dicClips.clear();
    for (const AudioData& d : audioDataSet) dicClips.emplace(d.audioType, d.audioClip);
}

engine::AudioClipPtr AudioAsset::GetClip(AudioType type) const {
    auto it = dicClips.find(type);
    if (it == dicClips.end()) {
        engine::Log::Error("Missing audio type :{0}", AudioTypeName(type));
        return nullptr;
    }
    // May still be null without a log line, when the key exists but its clip is empty.
    return it->second;
}

// The pointer goes into saberSoundList, so it must not be kept across a change to that list, such
// as SpawnSaberSound.
const SaberSound* AudioAsset::getSaberSound(int id) const {
    for (const SaberSound& s : saberSoundList)
        if (s.id == id) return &s;
    return nullptr;
}

void AudioAsset::SpawnSaberSound() {
    saberSoundList.clear();
    for (int i = 0; i < 10; ++i) saberSoundList.emplace_back(i);
}

// ---- AudioManager ---------------------------------------------------------------------------

namespace {
// Every play operation reports a failure and returns normally.
template <class F>
void Reported(F&& f) {
    // f runs at once, before the caller returns, so lambdas may capture locals by reference. Where
    // calls nest, the inner one logs its own failure and the outer one catches what the clip
    // lookup throws.
    try {
        f();
    } catch (const std::exception& e) {
        FrameWorkUtility::Log(e);
    }
}
}  // namespace

void AudioManager::Initiate() {
    MonoSingleton<AudioManager>::Initiate();
    KeepAndRetireEarlierCopies();
}

void AudioManager::OnInit() {
    if (isInit) return;
    // Set before the work below because PlayMusic returns early while it is false. The clip table
    // must likewise be filled before the music starts.
    isInit = true;
    audioSourcePool = std::make_unique<AudioSourcePool>(audioPrefab);
    if (audioAsset) audioAsset->InitDic();
    // The stored switches hold from the first sound on, not only once the settings are opened.
    if (DataManager::HasInstance())
        if (const DataBombUser* settings = DataManager::Instance()->GetData<DataBombUser>()) {
            SetMusic(settings->HasMusic());
            SetSound(settings->HasSound());
        }
    PlayMusic(AudioType::BG_MUSIC, 0.5f, true);
}

void AudioManager::PlayMusic(AudioType type, float volume, bool isLoop) {
    if (!isInit) return;
    Reported([&] {
        engine::AudioClipPtr clip = GetClip(type);
        engine::AudioSource* music = musicSource.Get();
        if (!music) throw std::runtime_error("the music source is missing");
        if (!clip) {
            // Without a clip the previous track stops, rather than playing on under the wrong key.
            music->Stop();
            engine::Log::Error("Miss AudioType :{0}", AudioTypeName(type));
            return;
        }
        music->SetVolume(volume);
        music->SetLoop(isLoop);
        music->SetClip(clip);
        bool musicOn = true;
        if (auto* dm = DataManager::Instance())
            if (auto* settings = dm->GetData<DataBombUser>()) musicOn = settings->HasMusic();
        // Music that is switched off still plays, but muted, so unmuting makes it heard without
        // another PlayMusic. Muting comes before Play so that nothing sounds first.
        music->SetMute(!musicOn);
        music->Play();
    });
}

// Mutes instead of pausing and leaves isMusicOn as it was.
void AudioManager::PauseMusic() { if (auto* m = musicSource.Get()) m->SetMute(true); }
void AudioManager::UnPauseMusic() { if (auto* m = musicSource.Get()) m->SetMute(false); }

void AudioManager::SetMusic(bool isOn) {
    isMusicOn = isOn;
    if (auto* m = musicSource.Get()) m->SetMute(!isOn);
}

void AudioManager::SetSound(bool isOn) {
    isSoundOn = isOn;
    engine::AudioSource* s = soundSource.Get();
    if (!s) return;
    if (isOn) {
        // Only a paused source is resumed; one that was stopped or never started is left alone.
        if (s->IsPaused()) s->UnPause();
    } else {
        s->Pause();
    }
}

void AudioManager::PlaySound(AudioType type, bool loop) {
    if (!Guard()) return;
    // The lookup sits inside the lambda so that whatever it throws is caught too.
    Reported([&] { PlaySound(GetClip(type), loop); });
}

void AudioManager::PlaySound(engine::AudioClipPtr clip, bool loop) {
    if (!Guard()) return;
    Reported([&] {
        if (!clip) return;
        engine::AudioSource* s = soundSource.Get();
        if (!s) throw std::runtime_error("the sound source is missing");
        // There is one source, so a new sound takes the place of the clip set before it.
        s->SetClip(clip);
        s->SetLoop(loop);
        s->Play();
    });
}

void AudioManager::PlaySoundBomb(AudioType type, bool loop) {
    if (!Guard()) return;
    Reported([&] { PlaySoundBomb(GetClip(type), loop); });
}

void AudioManager::PlaySoundBomb(engine::AudioClipPtr clip, bool loop) {
    if (!Guard()) return;
    Reported([&] {
        if (!clip) return;
        if (!audioSourcePool) throw std::runtime_error("the sound source pool is missing");
        engine::AudioSource* s = audioSourcePool->GetSource();
        if (!s) throw std::runtime_error("no sound source could be made");
        // Lets StopSound, PauseSound and SetSound reach the latest bomb sound; earlier ones still
        // playing are out of their reach.
        soundSource = s;
        // A reused source is normally parented already, so only a new one is moved.
        if (s->GetTransform().Parent() != &GetTransform()) s->GetTransform().SetParent(&GetTransform());
        s->SetClip(clip);
        s->SetLoop(loop);
        s->Play();
    });
}

engine::AudioSource& AudioManager::EnsureSoundSource() {
    // Adds a source only when the handle is empty, so repeated one-shots share one component.
    if (!soundSource) soundSource = &GetSceneObject().AddComponent<engine::AudioSource>();
    return *soundSource;
}

void AudioManager::PlayOnceShot(AudioType type) {
    if (!Guard()) return;
    Reported([&] {
        engine::AudioSource& s = EnsureSoundSource();
        if (engine::AudioClipPtr clip = GetClip(type)) s.PlayOneShot(clip);
    });
}

void AudioManager::PlayOnceShot(engine::AudioClipPtr clip) {
    if (!Guard()) return;
    Reported([&] {
        engine::AudioSource* s = soundSource.Get();
        if (!s) throw std::runtime_error("the sound source is missing");
        s->PlayOneShot(clip);
    });
}

void AudioManager::StopSound() {
    if (auto* s = soundSource.Get()) s->Stop();
    else engine::Log::Error("[Exception]{0}", "the sound source is missing");
}
void AudioManager::PauseSound() { if (auto* s = soundSource.Get()) s->Pause(); }
void AudioManager::UnPauseSound() { if (auto* s = soundSource.Get()) s->UnPause(); }

// Start the returned source in the same frame: the pool's sweep in a later frame takes back any
// source that is not playing.
engine::AudioSource* AudioManager::GetSource() { return audioSourcePool ? audioSourcePool->GetSource() : nullptr; }

engine::AudioClipPtr AudioManager::GetClip(AudioType type) const {
    return audioAsset ? audioAsset->GetClip(type) : nullptr;
}

// Throws for an unknown id or a missing asset, so call it inside Reported. A known set without a
// clip for the type gives null, which the callers skip.
engine::AudioClipPtr AudioManager::GetSaberClip(int id, AudioType type) const {
    const SaberSound* set = audioAsset ? audioAsset->getSaberSound(id) : nullptr;
    if (!set) throw std::runtime_error("no saber sound set has the id " + std::to_string(id));
    for (const AudioData& d : set->data)
        if (d.audioType == type) return d.audioClip;
    return nullptr;
}

void AudioManager::PlayOnceShotSaber(int id, AudioType type) {
    if (!Guard()) return;
    Reported([&] {
        engine::AudioSource& s = EnsureSoundSource();
        if (engine::AudioClipPtr clip = GetSaberClip(id, type)) s.PlayOneShot(clip);
    });
}

void AudioManager::PlaySoundSaber(int id, AudioType type, bool loop) {
    if (!Guard()) return;
    Reported([&] { PlaySound(GetSaberClip(id, type), loop); });
}

void PlayAudioClip::PlayAudio() {
    // Nothing is heard if no manager exists, or if it is not initialised or has sound off.
    if (auto* am = AudioManager::Instance()) am->PlaySound(clip, false);
}

}  // namespace propbox
