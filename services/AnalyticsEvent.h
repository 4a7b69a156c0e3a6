// AnalyticsEvent.h — the names of the app's own analytics events.
#pragma once

namespace propbox {

struct AnalyticsEvent {
    static constexpr const char* GUN_SELECTED = "gun_selected";
    static constexpr const char* TIMEBOMB_SELECTED = "timebomb_selected";
    static constexpr const char* MINESWEEPER_SELECTED = "minesweeper_selected";
    static constexpr const char* PLAY_MODE = "play_mode";
    static constexpr const char* BOTTLE_GUN_SELECTED = "bottle_gun_selected";
};

}  // namespace propbox
