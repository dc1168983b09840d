#pragma once
// The Misc tab's link-module section: "sls p tst" drives the link module on the console's
// second serial port.
#include <QGroupBox>
#include <memory>

namespace Ui {
class LinkModulePage;
}
class ConsoleHost;

class LinkModulePage : public QGroupBox {
    Q_OBJECT
public:
    explicit LinkModulePage(ConsoleHost& console);
    ~LinkModulePage() override;

    // "sls p tst": the module's signal, then four slow-printed lines.
    void Command62_Click();

private:
    ConsoleHost& console_;
    std::unique_ptr<Ui::LinkModulePage> ui_;
};
