// AudioManager.h — plays every sound of the app by key: looping music, one shared sound source,
// overlapping one-shots, time bomb sounds on pooled sources and the per-saber sound sets. Obeys
// the music switch of the settings record and a sound switch of its own; survives loads.
#pragma once

#include <memory>
#include <vector>

#include "audio/AudioType.h"
#include "core/MonoSingleton.h"
#include "engine/core/AudioSource.h"
#include "engine/core/Prefab.h"

namespace propbox {

// A reuse pool of components of type T: free objects in a first-in first-out queue, handed-out
// ones in a linked list scanned at most once per frame for those no longer busy. Once warm,
// taking an object allocates nothing.
template <class T>
class PoolPolling {
public:
    explicit PoolPolling(const engine::Prefab* prefab_) : prefab(prefab_) {}
    virtual ~PoolPolling() {
        while (inuse) { Node* n = inuse; inuse = n->next; delete n; }
        for (Node* n : nodePool) delete n;
    }
    PoolPolling(const PoolPolling&) = delete;
    PoolPolling& operator=(const PoolPolling&) = delete;

    T* Get() {
        long long frame = engine::Time::FrameCount();
        if (lastCheckFrame != frame) {
            lastCheckFrame = frame;
            CheckInUse();
        }
        T* obj = nullptr;
        while (!obj && poolHead < pool.size()) {
            obj = pool[poolHead].Get();
            pool[poolHead].Reset();
            ++poolHead;
        }
        if (poolHead == pool.size()) { pool.clear(); poolHead = 0; }
        if (!obj) obj = Create();
        if (!obj) return nullptr;
        Node* node;
        if (!nodePool.empty()) { node = nodePool.back(); nodePool.pop_back(); }
        else node = new Node;
        node->item = obj;
        node->prev = tail;
        node->next = nullptr;
        if (tail) tail->next = node; else inuse = node;
        tail = node;
        obj->GetSceneObject().SetActive(true);
        return obj;
    }
    size_t InUseCount() const { size_t n = 0; for (Node* x = inuse; x; x = x->next) ++n; return n; }
    size_t FreeCount() const { return pool.size() - poolHead; }
    size_t StoredCount() const { return pool.size(); }   // free entries and spent slots

    const engine::Prefab* prefab;
    long long lastCheckFrame = -1;

protected:
    virtual bool IsActive(T& obj) = 0;

private:
    struct Node { engine::Handle<T> item; Node* prev = nullptr; Node* next = nullptr; };
    T* Create() {
        if (!prefab) { engine::Log::Error("[error]Cant spawn, Missing prefab"); return nullptr; }
        engine::SceneObject& o = engine::Engine::Current().Instantiate(*prefab);
        return o.GetComponent<T>();
    }
    void CheckInUse() {
        // Drop the handed-out front first, so that a pool that always keeps a spare does not
        // grow by one entry per sound (the erase moves what is left and allocates nothing).
        if (poolHead > 0) {
            pool.erase(pool.begin(), pool.begin() + long(poolHead));
            poolHead = 0;
        }
        for (Node* n = inuse; n;) {
            Node* next = n->next;
            T* obj = n->item.Get();
            if (!obj || !IsActive(*obj)) {
                if (obj) {
                    obj->GetSceneObject().SetActive(false);
                    pool.emplace_back(obj);
                }
                if (n->prev) n->prev->next = n->next; else inuse = n->next;
                if (n->next) n->next->prev = n->prev; else tail = n->prev;
                n->item.Reset();
                nodePool.push_back(n);
            }
            n = next;
        }
    }
    std::vector<engine::Handle<T>> pool;   // free objects; oldest at poolHead
    size_t poolHead = 0;
    Node* inuse = nullptr;
    Node* tail = nullptr;
    std::vector<Node*> nodePool;
};

class AudioSourcePool : public PoolPolling<engine::AudioSource> {
public:
    using PoolPolling::PoolPolling;
    engine::AudioSource* GetSource() { return Get(); }
protected:
    bool IsActive(engine::AudioSource& s) override { return s.IsPlaying(); }
};

class AudioManager : public MonoSingleton<AudioManager> {
    PROPBOX_TYPE_NAME(AudioManager)
public:
    const engine::Prefab* audioPrefab = nullptr;    // authored
    std::unique_ptr<AudioSourcePool> audioSourcePool;
    AudioAsset* audioAsset = nullptr;                // authored
    engine::Handle<engine::AudioSource> soundSource; // authored
    engine::Handle<engine::AudioSource> musicSource; // authored
    bool isMusicOn = true, isSoundOn = true, isInit = false;

    void Initiate() override;
    void OnInit();
    void PlayMusic(AudioType type, float volume, bool isLoop);
    void PauseMusic();
    void UnPauseMusic();
    void SetMusic(bool isOn);
    void SetSound(bool isOn);
    void PlaySound(AudioType type, bool loop);
    void PlaySound(engine::AudioClipPtr clip, bool loop);
    void PlaySoundBomb(AudioType type, bool loop);
    void PlaySoundBomb(engine::AudioClipPtr clip, bool loop);
    void PlayOnceShot(AudioType type);
    void PlayOnceShot(engine::AudioClipPtr clip);
    void StopSound();
    void PauseSound();
    void UnPauseSound();
    engine::AudioSource* GetSource();
    engine::AudioClipPtr GetClip(AudioType type) const;
    engine::AudioClipPtr GetSaberClip(int id, AudioType type) const;
    void PlayOnceShotSaber(int id, AudioType type);
    void PlaySoundSaber(int id, AudioType type, bool loop);

private:
    bool Guard() const { return isInit && isSoundOn; }
    engine::AudioSource& EnsureSoundSource();
};

// Plays its clip on the shared sound source.
class PlayAudioClip : public engine::Component {
public:
    engine::AudioClipPtr clip;
    void PlayAudio();
};

}  // namespace propbox
