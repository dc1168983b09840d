/*
 * Builds a tab of three lists, each paired with an edit pane, and ties them to the configuration
 * set and the register commands. The base class handles row clicks and saves through WirePane, and
 * calls back into the Clear operation given here when a pane has to close. A list replaced by code
 * closes its pane through the same operation, so both paths reset the same controls and mark the
 * set modified.
 */
#include "workspace/ProductLabelsTab.h"

#include "link/RegisterCommands.h"
#include "platform/FixedPitchFont.h"
#include "platform/QtText.h"
#include "workspace/SendButtons.h"
#include "workspace/TabsFrame.h"
#include "workspace/TabsLayout.h"
#include "workspace/ui_ProductLabelsTab.h"

ProductLabelsTab::ProductLabelsTab(const TabEnv& env) : TabUnit(env), ui_(std::make_unique<Ui::ProductLabelsTab>())
{
    // The controls exist only after setupUi, so the wiring below has to follow it. WirePane also
    // looks its controls up by object name and stops the program if one is missing.
    ui_->setupUi(this);
    Ui::ProductLabelsTab& ui = *ui_;
    VarnelData& d = env_.data;
    ShowList(d.lstProductLabels, ui.lstProductLabels);
    ShowList(d.lstExtraLines, ui.lstExtraLines);
    ShowList(d.lstProductExtraLineText, ui.lstProductExtraLineText);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.txtExtraLine, ui.cboExtraProductLineStart,
                                                      ui.cboExtraProductLineEnd})
        w->setFont(FixedPitchFont());

    // Each handler answers to its own list id, so replacing one list leaves the panes of the other
    // two alone.
    OnListReplaced(ListId::ProductLabels, [this] { ClearProductLabelEdit(); });
    OnListReplaced(ListId::ExtraLines, [this] { ClearExtraLineEdit(); });
    OnListReplaced(ListId::ProductExtraLineText, [this] { ClearExtraProductLineEdit(); });

    WirePane(PaneId::ProductLabel, [this] { ClearProductLabelEdit(); });
    WirePane(PaneId::ExtraLine, [this] { ClearExtraLineEdit(); });
    WirePane(PaneId::ExtraProductLine, [this] { ClearExtraProductLineEdit(); });

    OnDefaultsButton(ui.cmdDefaultProductLabels, DefaultsSection::ProductLabels, "cmdDefaultProductLabels_Click");
    OnDefaultsButton(ui.cmdDefaultExtraLines, DefaultsSection::ExtraLines, "cmdDefaultExtraLines_Click");
    OnDefaultsButton(ui.cmdDefaultExtraProductLines, DefaultsSection::ProductExtraLines,
                     "cmdDefaultExtraProductLines_Click");
    OnPress(ui.cmdSendProductLabels, this, [this] { env_.sendButtons.cmdSendProductLabels_Click(); });
    // The 3400 system's one label button.
    OnPress(ui.cmdGetLabels_3400, this, [this] {
        env_.commands.Get3400ProductLabels({.checkVersion = false, .progress = "Get Product Labels", .step = 1, .steps = 3});
    });
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
ProductLabelsTab::~ProductLabelsTab() = default;

void ProductLabelsTab::ClearProductLabelEdit()
{
    ResetPane({ui_->txtProductLabel, ui_->lbl_ThisProduct, ui_->cmdSaveLabel});
    env_.frame.SetModified(true);
}

void ProductLabelsTab::ClearExtraLineEdit()
{
    ResetPane({ui_->txtExtraLine, ui_->lbl_ThisExtraLine, ui_->cmdSaveExtraLine});
    env_.frame.SetModified(true);
}

void ProductLabelsTab::ClearExtraProductLineEdit()
{
    Ui::ProductLabelsTab& ui = *ui_;
    // Both combo boxes go to index -1, so no start or end choice is carried over to the next
    // product opened.
    ResetPane({ui.cboExtraProductLineStart, ui.cboExtraProductLineEnd, ui.lbl_ThisProductExtraLineStart,
               ui.lbl_ThisProductExtraLineEnd, ui.cmdSaveExtraProductLine});
    env_.frame.SetModified(true);
}

void ProductLabelsTab::ApplyLayout(const TabsLayout& l)
{
    Ui::ProductLabelsTab& ui = *ui_;
    // Only visibility changes here: the connections made in the constructor stay in place, so a
    // later layout can show the editors again without wiring them anew.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui.lblExtraLinesHeading, ui.lstExtraLines, ui.txtExtraLine, ui.lbl_ThisExtraLine, ui.cmdSaveExtraLine,
             ui.cmdDefaultExtraLines, ui.lblProductExtraLineHeading, ui.lstProductExtraLineText,
             ui.cboExtraProductLineStart, ui.cboExtraProductLineEnd, ui.lbl_ThisProductExtraLineStart,
             ui.lbl_ThisProductExtraLineEnd, ui.cmdSaveExtraProductLine, ui.cmdDefaultExtraProductLines})
        w->setVisible(l.extraLineEditors);
    ui.cmdGetLabels_3400->setVisible(l.labels3400);
    ui.lbl24Chars->setVisible(l.labels3400);
    ui.cmdSendProductLabels->setText(ToQt(l.sendLabelsCaption));
}
