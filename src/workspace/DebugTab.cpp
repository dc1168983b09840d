#include "workspace/DebugTab.h"

#include "platform/QtText.h"
#include "ui_frmTabs.h"
#include "workspace/TabsLayout.h"

DebugTab::DebugTab(const TabEnv& env) : TabUnit(env)
{
    connect(env_.ui.cmdClearDebug, &QPushButton::clicked, env_.ui.lstDebug, &QListWidget::clear);
}

void DebugTab::SetVersionCaption(const std::string& sCaption) { env_.ui.lblVersion->setText(ToQt(sCaption)); }

void DebugTab::ApplyLayout(const TabsLayout& l)
{
    env_.ui.cmdGetDateTime->setVisible(l.dateTimeButtons);
    env_.ui.cmdSetDateTime->setVisible(l.dateTimeButtons);
}
