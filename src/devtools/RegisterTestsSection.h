#pragma once
// The Misc tab's register tests: host-mode and single-tilde presets, the set-clock timing test
// and the temperature query.
#include <QWidget>
#include <memory>

namespace Ui {
class RegisterTestsSection;
}
class ConsoleHost;

class RegisterTestsSection : public QWidget {
public:
    explicit RegisterTestsSection(ConsoleHost& console);
    ~RegisterTestsSection() override;

private:
    std::unique_ptr<Ui::RegisterTestsSection> ui_;
};
