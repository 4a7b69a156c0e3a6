/*
 * Keeps balances in a list indexed by currency number. Credit and debit change memory, then pass
 * the new balance to the listener; neither saves.
 */
#include "data/DataCurrency.h"

#include "engine/core/CheckedNumber.h"

namespace propbox {

void DataCurrency::NewData() {
    payload_ = CurrencySave{};
    payload_.dataList = {0};
    SaveData();
}

void DataCurrency::Credit(CurrencyType type, int value, bool hasEffect, const std::string&) {
    if (value == 0) return;
    // A short list is padded with zeros first: index 2 on {5} gives {5, 0, 0}.
    size_t index = uint8_t(type);
    while (payload_.dataList.size() <= index) payload_.dataList.push_back(0);
    payload_.dataList[index] = engine::SaturatingAdd(payload_.dataList[index], value);
    if (OnValueChange) OnValueChange(type, payload_.dataList[index], hasEffect);
}

bool DataCurrency::Debit(CurrencyType type, int value, bool hasEffect, const std::string&) {
    size_t index = uint8_t(type);
    // A refused debit changes nothing and notifies nobody.
    if (index >= payload_.dataList.size() || payload_.dataList[index] < value) return false;
    payload_.dataList[index] = engine::SaturatingSub(payload_.dataList[index], value);
    if (OnValueChange) OnValueChange(type, payload_.dataList[index], hasEffect);
    return true;
}

}  // namespace propbox
