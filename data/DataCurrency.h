// DataCurrency.h — the wallet record: one balance per currency; credits and debits notify
// listeners and are saved with the record at pause and quit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/RecordFields.h"

namespace propbox {

enum class CurrencyType : int32_t { Gold = 0 };

struct CurrencySave {
    std::vector<int> dataList;
};
PROPBOX_RECORD_FIELDS(CurrencySave, dataList)

class DataCurrency : public RecordOf<CurrencySave> {
    PROPBOX_TYPE_NAME(DataCurrency)
public:
    std::function<void(CurrencyType, int, bool)> OnValueChange;

    void NewData() override;
    // A wallet in memory, or one in the store (read, or kept aside when damaged, like every record).
    bool HasData() override { return !payload_.dataList.empty() || GameData::HasData(); }
    void Credit(CurrencyType type, int value, bool hasEffect, const std::string& source);
    bool Debit(CurrencyType type, int value, bool hasEffect, const std::string& reason);
    bool Enough(CurrencyType type, int value) const { return Balance(uint8_t(type)) >= value; }
    bool Enough(uint8_t typeId, int value) const { return Balance(typeId) >= value; }
    int GetCurrency(CurrencyType type) const { return Balance(uint8_t(type)); }
private:
    int Balance(uint8_t index) const { return index < payload_.dataList.size() ? payload_.dataList[index] : 0; }
};

}  // namespace propbox
