// TabToggle.h — a toggle that shows its tab while on and hides it while off.
#pragma once

#include "engine/ui/Toggle.h"
#include "ui/ScreenBase.h"

namespace propbox {

class TabToggle : public engine::Component {
public:
    engine::Handle<engine::Toggle> togTab;
    engine::Handle<TabBase> tab;

    virtual void OnInit();
    virtual void OnShowToggleTab() { if (TabBase* t = tab.Get()) t->OnShowTab(); }
    virtual void OnHideToggleTab() { if (TabBase* t = tab.Get()) t->OnHideTab(); }
    virtual void SetTab(TabBase* t) { tab = t; }
    // Sets the toggle, which fires the subscription when the state changes.
    virtual void SetToggle(bool on) { if (engine::Toggle* t = togTab.Get()) t->SetIsOn(on); }
};

}  // namespace propbox
