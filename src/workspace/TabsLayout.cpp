/*
 * Turns the register mode and developer flag into plain visibility flags and a caption; nothing
 * here touches a widget.
 */
#include "workspace/TabsLayout.h"

bool Is3400Type(const std::string& sDravinType) { return sDravinType == "1"; }

TabsLayout LayoutFor(bool b3400Mode, bool bOstrel)
{
    const bool standAlone = !b3400Mode;
    TabsLayout l;
    // Entry 7 needs both conditions: with b3400Mode false and bOstrel false it stays hidden while
    // its neighbours show.
    l.tabVisible = {true, standAlone, standAlone, standAlone, standAlone, true, true,
                    standAlone && bOstrel, standAlone, standAlone};
    l.registerChoice = standAlone;
    l.getAndSendAll = standAlone;
    l.extraLineEditors = standAlone;
    l.dateTimeButtons = standAlone;
    l.labels3400 = b3400Mode;
    l.sendLabelsCaption =
        b3400Mode ? "Send Product Labels to Dravin" : "Send Product Labels and Descriptions to Dravin";
    return l;
}
