#pragma once
// A tab brought to the front in the middle of a long command, and painted before it goes on.
#include "core/Platform.h"
#include "core/Tab.h"

inline void SwitchTab(TabHost& tabs, Pump& pump, Tab tab)
{
    tabs.ShowTab(tab);
    pump.DoEvents();
}
