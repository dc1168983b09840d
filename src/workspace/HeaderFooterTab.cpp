/*
 * Ties the header and footer lists of the data model to their list widgets, edit panes and the
 * sample box. The constructor does all the wiring; afterwards model notices and button presses end
 * in the same few methods. Those close a pane, or change the alignment through the shared preview
 * state, and the sample text is rebuilt from the model data.
 */
#include "workspace/HeaderFooterTab.h"

#include "platform/FixedPitchFont.h"
#include "platform/QtText.h"
#include "workspace/SendButtons.h"
#include "workspace/TabsFrame.h"
#include "workspace/TabsState.h"
#include "workspace/ui_HeaderFooterTab.h"

HeaderFooterTab::HeaderFooterTab(const TabEnv& env) : TabUnit(env), ui_(std::make_unique<Ui::HeaderFooterTab>())
{
    // Must come first: it creates the widgets that the rest of the constructor uses.
    ui_->setupUi(this);
    Ui::HeaderFooterTab& ui = *ui_;
    ShowList(env_.data.lstHeader, ui.lstHeader, /*checkable=*/true);
    ShowList(env_.data.lstFooter, ui.lstFooter, /*checkable=*/true);
    ui.txtSampleHeaderFooter->setFont(FixedPitchFont());

    // An open pane could still show an entry of the old list, so replacing the list closes it.
    OnListReplaced(ListId::Header, [this] { ClearHeaderEdit(); });
    OnListReplaced(ListId::Footer, [this] { ClearFooterEdit(); });
    OnNotice(ModelEvent::HeaderFooterCleared, [this] { ClearSampleHeaderFooter(); });
    OnNotice(ModelEvent::HeaderFooterRefilled, [this] { UpdateSampleHeaderFooter(); });

    WirePane(PaneId::Header, [this] { ClearHeaderEdit(); }, [this] { UpdateSampleHeaderFooter(); });
    WirePane(PaneId::Footer, [this] { ClearFooterEdit(); }, [this] { UpdateSampleHeaderFooter(); });
    // The centering buttons: index -1 lays every line to the left, -2 centers them.
    connect(ui.cmdCenterHeaderLines, &QPushButton::clicked, this, [this] { CenterHeader(-2); });
    connect(ui.cmdCenterHeaderLine, &QPushButton::clicked, this, [this] { CenterHeader(-1); });
    connect(ui.cmdCenterFooterLines, &QPushButton::clicked, this, [this] { CenterFooter(-2); });
    connect(ui.cmdCenterFooterLine, &QPushButton::clicked, this, [this] { CenterFooter(-1); });

    OnDefaultsButton(ui.cmdDefaultTicketHeader, DefaultsSection::Header, "cmdDefaultTicketHeader_Click");
    OnDefaultsButton(ui.cmdDefaultTicketFooter, DefaultsSection::Footer, "cmdDefaultTicketFooter_Click");
    OnPress(ui.cmdSendHeader, this, [this] { env_.sendButtons.cmdSendHeader_Click(); });
}

// Defined here because deleting the unique_ptr's object needs the complete Ui type, which the
// header only forward-declares.
HeaderFooterTab::~HeaderFooterTab() = default;

void HeaderFooterTab::ClearHeaderEdit()
{
    ResetPane({ui_->txtHeader, ui_->lbl_ThisHeader, ui_->cmdSaveHeader});
    // Set on every close, also one caused by a replaced list. Code that wants the set unmodified
    // after a reload must clear the mark afterwards, as ImportVRNFile does.
    env_.frame.SetModified(true);
    env_.state.preview.ForgetHeader();
}

void HeaderFooterTab::ClearFooterEdit()
{
    ResetPane({ui_->txtFooter, ui_->lbl_ThisFooter, ui_->cmdSaveFooter});
    env_.frame.SetModified(true);
    env_.state.preview.ForgetFooter();
}

void HeaderFooterTab::UpdateSampleHeaderFooter()
{
    // The box breaks lines at LF alone.
    ui_->txtSampleHeaderFooter->setPlainText(ToQt(SampleHeaderFooterText(env_.data)).replace("\r\n", "\n"));
}

void HeaderFooterTab::CenterHeader(int iIndex)
{
    if (env_.frame.GetWorking())
        return;
    // The alignment changes before the sample is rebuilt; in the other order the box would show
    // the previous layout.
    env_.state.preview.CenterHeader(iIndex);
    UpdateSampleHeaderFooter();
    env_.frame.SetModified(true);
}

void HeaderFooterTab::CenterFooter(int iIndex)
{
    // A press while a command runs is dropped, not queued.
    if (env_.frame.GetWorking())
        return;
    env_.state.preview.CenterFooter(iIndex);
    UpdateSampleHeaderFooter();
    env_.frame.SetModified(true);
}

void HeaderFooterTab::ClearSampleHeaderFooter() { ui_->txtSampleHeaderFooter->clear(); }
