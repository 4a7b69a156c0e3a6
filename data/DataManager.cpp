/*
 * Takes the records through start-up, bulk load, save and reset in list order, skipping empty
 * handles. At start-up a record with data loads it, and one without builds its defaults.
 */
#include "data/DataManager.h"

namespace propbox {

bool GameData::HasData() {
    auto* dm = DataManager::Instance();
    return dm && dm->HasData(GetName());
}

engine::Routine GameData::ProcessData() { co_await engine::NextFrame{}; }

void DataManager::Initiate() {
    MonoSingleton<DataManager>::Initiate();
    for (auto& h : gameDatasList) {
        GameData* d = h.Get();
        if (!d) continue;
        if (d->HasData()) {
            d->LoadData();
        } else {
            engine::Log::Debug("1 : {0}", d->GetName());
            d->NewData();
        }
        // Comes last so that a record's own set-up finds its payload loaded or built.
        d->Initiate();
    }
}

void DataManager::LoadAllData() {
    for (auto& h : gameDatasList) if (GameData* d = h.Get()) d->LoadData();
}
void DataManager::SaveAllData() {
    for (auto& h : gameDatasList) if (GameData* d = h.Get()) d->SaveData();
}
void DataManager::DeleteAllData() {
    // NewData in the payload records saves defaults over the stored entry; nothing is removed from
    // the store.
    for (auto& h : gameDatasList) if (GameData* d = h.Get()) d->NewData();
}

void DataManager::OnApplicationPause(bool paused) {
    if (paused) SaveAllData();
}

void DataManager::RejectStored(const std::string& key, const std::string& reason) { Store().Reject(key, reason); }

}  // namespace propbox
