// EventID.h — the numbers of the game events carried by the event bus.
#pragma once

#include <cstdint>

namespace propbox {

enum class EventID : int32_t {
    None = 0,
    OnWinLevel = 1,
    OnLoseLevel = 2,
    OnFlagged = 3,
    OnUnflagged = 4,
    OnGameLoad = 5,
    OnGenerateBoard = 6,
    OnSwitch = 7,
    OnNewRecord = 8,
    OnFirstWinLastLevel = 9,
    OnExplodeBomb = 10,
    DeactiveBombScene = 11,
    ShowHint = 12,
    Tutorial = 13,
    InstantiateBomb = 14,
    ActiveBomb = 15,
    InitBomb = 16,
    SaberSelect = 17,
    SaberBGSelect = 18,
    ChangeLanguge = 19,
};

const char* EventName(EventID id);

}  // namespace propbox
