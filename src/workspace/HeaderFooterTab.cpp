#include "workspace/HeaderFooterTab.h"

#include "link/RegisterCommands.h"
#include "ui_frmTabs.h"
#include "workspace/FixedPitchFont.h"
#include "workspace/TabsFrame.h"
#include "workspace/TabsState.h"

HeaderFooterTab::HeaderFooterTab(const TabEnv& env) : TabUnit(env)
{
    Ui::frmTabs& ui = env_.ui;
    ShowList(env_.data.lstHeader, ui.lstHeader, /*checkable=*/true);
    ShowList(env_.data.lstFooter, ui.lstFooter, /*checkable=*/true);
    ui.txtSampleHeaderFooter->setFont(FixedPitchFont());

    OnListReplaced(ListId::Header, [this] { ClearHeaderEdit(); });
    OnListReplaced(ListId::Footer, [this] { ClearFooterEdit(); });
    OnNotice(ModelEvent::HeaderFooterCleared, [this] { ClearSampleHeaderFooter(); });
    OnNotice(ModelEvent::HeaderFooterRefilled, [this] { UpdateSampleHeaderFooter(); });

    OnDefaultsButton(ui.cmdDefaultTicketHeader, DefaultsSection::Header, "cmdDefaultTicketHeader_Click");
    OnDefaultsButton(ui.cmdDefaultTicketFooter, DefaultsSection::Footer, "cmdDefaultTicketFooter_Click");
    connect(ui.cmdSendHeader, &QPushButton::clicked, this, [this] { env_.commands.cmdSendHeader_Click(); });
}

void HeaderFooterTab::ClearHeaderEdit()
{
    ResetPane({env_.ui.txtHeader, env_.ui.lbl_ThisHeader, env_.ui.cmdSaveHeader});
    env_.frame.SetModified(true);
    env_.state.m_bHeaderStateKnown = false;
}

void HeaderFooterTab::ClearFooterEdit()
{
    ResetPane({env_.ui.txtFooter, env_.ui.lbl_ThisFooter, env_.ui.cmdSaveFooter});
    env_.frame.SetModified(true);
    env_.state.m_bFooterStateKnown = false;
}

// The sample's text comes from the ticket preview, which is not built yet.
void HeaderFooterTab::UpdateSampleHeaderFooter() {}

void HeaderFooterTab::ClearSampleHeaderFooter() { env_.ui.txtSampleHeaderFooter->clear(); }
