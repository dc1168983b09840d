#pragma once
// The "Ticket Header/Footer" tab: lstHeader and lstFooter (checked = printed) with their panes,
// the centering buttons, the sample header and footer (txtSampleHeaderFooter), the defaults
// buttons of both lists and the send button.
#include <memory>

#include "workspace/TabUnit.h"

namespace Ui {
class HeaderFooterTab;
}

class HeaderFooterTab : public TabUnit {
public:
    explicit HeaderFooterTab(const TabEnv& env);
    ~HeaderFooterTab() override;

    // Closing the panes: each marks the set modified and its sample-ticket answer unknown.
    void ClearHeaderEdit();
    void ClearFooterEdit();

    // txtSampleHeaderFooter: rebuilt from the printed header and footer lines, or emptied.
    void UpdateSampleHeaderFooter();
    void ClearSampleHeaderFooter();

    // "Center" (-2) and "Left" (-1) of the header or the footer lines; nothing while a command runs.
    void CenterHeader(int iIndex);
    void CenterFooter(int iIndex);

private:
    std::unique_ptr<Ui::HeaderFooterTab> ui_;
};
