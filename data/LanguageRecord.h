// LanguageRecord.h — the face of the record that keeps the chosen language (the gun user's
// record, saved as "DataGunUser"), so the shell reads and writes it without knowing the mode.
#pragma once

namespace propbox {

class LanguageRecord {
public:
    static constexpr const char* kRecordName = "DataGunUser";   // its save key
    static constexpr const char* kField = "languageID";         // its field in the saved record

    virtual int GetLanguageId() const = 0;
    virtual void SetLanguageId(int id) = 0;

protected:
    ~LanguageRecord() = default;
};

}  // namespace propbox
