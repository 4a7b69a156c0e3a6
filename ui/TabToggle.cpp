/*
 * Turns the toggle's change events into showing or hiding the tab, skipping them once this
 * component's handle is empty.
 */
#include "ui/TabToggle.h"

namespace propbox {

void TabToggle::OnInit() {
    engine::Toggle* t = togTab.Get();
    if (!t) return;
    engine::Handle<TabToggle> self(this);
    t->onValueChanged.AddListener([self](bool on) {
        TabToggle* me = self.Get();
        if (!me) return;
        if (on) me->OnShowToggleTab();
        else me->OnHideToggleTab();
    });
}

}  // namespace propbox
