// GameData.h — base of persistent records: a component holding one payload that is saved whole
// under the record's name. RecordOf<Payload> supplies the save and load through DataManager;
// a record whose stored payload cannot be read is rebuilt with its defaults.
#pragma once

#include <string>

#include "core/TypeName.h"
#include "engine/core/Engine.h"

namespace propbox {

class IGameData {
public:
    virtual ~IGameData() = default;
    virtual void Initiate() = 0;
    virtual void NewData() = 0;
    virtual void UpdateData() = 0;
    virtual void Delete() = 0;
    virtual void SaveData() = 0;
    virtual void LoadData() = 0;
    virtual bool HasData() = 0;
    virtual bool HasUpdateData() = 0;
    virtual engine::Routine ProcessData() = 0;
    virtual std::string GetName() const = 0;
};

class GameData : public engine::Component, public IGameData {
public:
    virtual const char* TypeName() const = 0;
    void Initiate() override {}
    void NewData() override {}
    void UpdateData() override {}
    void Delete() override {}
    void SaveData() override {}
    void LoadData() override {}
    bool HasData() override;           // the save store holds an entry under GetName()
    bool HasUpdateData() override { return false; }
    engine::Routine ProcessData() override;   // waits one frame
    std::string GetName() const override { return TypeName(); }
    // The fields of the stored form (record_fields::FieldKinds), so every field of every
    // record can be checked against damage.
    virtual nlohmann::json StoredFields() const = 0;
};

}  // namespace propbox
