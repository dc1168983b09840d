#include "workspace/ProductLabelsTab.h"

#include "link/RegisterCommands.h"
#include "platform/FixedPitchFont.h"
#include "platform/QtText.h"
#include "ui_frmTabs.h"
#include "workspace/TabsFrame.h"
#include "workspace/TabsLayout.h"

ProductLabelsTab::ProductLabelsTab(const TabEnv& env) : TabUnit(env)
{
    Ui::frmTabs& ui = env_.ui;
    VarnelData& d = env_.data;
    ShowList(d.lstProductLabels, ui.lstProductLabels);
    ShowList(d.lstExtraLines, ui.lstExtraLines);
    ShowList(d.lstProductExtraLineText, ui.lstProductExtraLineText);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.txtExtraLine, ui.cboExtraProductLineStart,
                                                      ui.cboExtraProductLineEnd})
        w->setFont(FixedPitchFont());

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
    connect(ui.cmdSendProductLabels, &QPushButton::clicked, this, [this] { env_.commands.cmdSendProductLabels_Click(); });
}

void ProductLabelsTab::ClearProductLabelEdit()
{
    ResetPane({env_.ui.txtProductLabel, env_.ui.lbl_ThisProduct, env_.ui.cmdSaveLabel});
    env_.frame.SetModified(true);
}

void ProductLabelsTab::ClearExtraLineEdit()
{
    ResetPane({env_.ui.txtExtraLine, env_.ui.lbl_ThisExtraLine, env_.ui.cmdSaveExtraLine});
    env_.frame.SetModified(true);
}

void ProductLabelsTab::ClearExtraProductLineEdit()
{
    Ui::frmTabs& ui = env_.ui;
    ResetPane({ui.cboExtraProductLineStart, ui.cboExtraProductLineEnd, ui.lbl_ThisProductExtraLineStart,
               ui.lbl_ThisProductExtraLineEnd, ui.cmdSaveExtraProductLine});
    env_.frame.SetModified(true);
}

void ProductLabelsTab::ApplyLayout(const TabsLayout& l)
{
    Ui::frmTabs& ui = env_.ui;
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
