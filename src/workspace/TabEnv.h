#pragma once
// What every tab unit works with besides its own controls. frmTabs builds one for all its tabs; a
// test builds one for the tab it drives.
class RegisterCommands;
class SendButtons;
class TabsFrame;
class VarnelData;
struct LinkContext;
struct TabsState;

struct TabEnv {
    VarnelData& data;             // the configuration set: lists, their click handlers, its notices
    LinkContext& ctx;             // the platform services (Log_Error, boxes, pump) and the link's state
    TabsFrame& frame;             // busy and modified flags, save question, progress, defaults command
    RegisterCommands& commands;   // the register commands of the window's link
    TabsState& state;             // the flags tabs share
    SendButtons& sendButtons;     // the tabs' send buttons over those commands
};
