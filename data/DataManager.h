// DataManager.h — owns the app's data assets and records: hands them out by type, loads or
// builds every record at start-up, and saves them all when the app pauses or quits.
#pragma once

#include <optional>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/MonoSingleton.h"
#include "data/GameAsset.h"
#include "data/GameData.h"
#include "data/RecordFields.h"

namespace propbox {

class DataManager : public MonoSingleton<DataManager> {
    PROPBOX_TYPE_NAME(DataManager)
public:
    std::vector<GameAsset*> assetsList;                  // authored
    std::vector<engine::Handle<GameData>> gameDatasList; // authored

    // The first entry whose concrete type is T, or empty.
    template <class T> T* GetAsset() const {
        for (GameAsset* a : assetsList) {
            if (!a) {
                engine::Log::Error("Missing ScriptableObject: {0}", T::kTypeName);
                return nullptr;
            }
            if (typeid(*a) == typeid(T)) return static_cast<T*>(a);
        }
        return nullptr;
    }
    template <class T> T* GetData() const {
        for (auto& h : gameDatasList) {
            GameData* d = h.Get();
            if (!d) {
                engine::Log::Error("Missing GameData: {0}", T::kTypeName);
                return nullptr;
            }
            if (typeid(*d) == typeid(T)) return static_cast<T*>(d);
        }
        return nullptr;
    }

    template <class T> void SaveData(const std::string& key, const T& userSaveData) {
        nlohmann::json j = userSaveData;
        Store().Save(key, j);
    }
    // The payload stored under `key`; the empty payload when nothing is stored.
    template <class T> T LoadData(const std::string& key) {
        return TryLoadData<T>(key).value_or(T{});
    }
    // nullopt when nothing readable is stored; a file of the wrong shape is moved aside.
    template <class T> std::optional<T> TryLoadData(const std::string& key) {
        auto j = Store().Load(key);
        if (!j) return std::nullopt;
        try {
            return j->get<T>();
        } catch (const std::exception& e) {
            RejectStored(key, e.what());
            return std::nullopt;
        }
    }
    bool HasData(const std::string& key) { return Store().Exists(key); }

    void LoadAllData();
    void SaveAllData();
    void DeleteAllData();

    void Initiate() override;
    void OnApplicationPause(bool paused) override;

protected:
    void OnQuitting() override { SaveAllData(); }

private:
    engine::SaveStore& Store() { return GetSceneObject().GetEngine().Saves(); }
    void RejectStored(const std::string& key, const std::string& reason);
};

// A record holding one payload of type P, saved and loaded whole under the record's name.
template <class P>
class RecordOf : public GameData {
public:
    P& DataSave() { return payload_; }
    nlohmann::json StoredFields() const override { return record_fields::FieldKinds<P>(); }
    void SaveData() override {
        if (auto* dm = DataManager::Instance()) dm->SaveData(GetName(), payload_);
    }
    void LoadData() override {
        auto* dm = DataManager::Instance();
        if (!dm) return;
        if (auto p = dm->TryLoadData<P>(GetName())) {
            payload_ = std::move(*p);
        } else {
            engine::Log::Error("Stored {0} could not be read; it is built anew", GetName());
            NewData();
        }
    }
protected:
    P payload_{};
};

}  // namespace propbox
