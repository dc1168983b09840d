#pragma once
// The LCR tab: the query buttons of the two LCR registers. Each sends its frame with the check
// appended; the receive poll shows whatever the registers answer.
#include <QWidget>
#include <memory>

namespace Ui {
class LcrPage;
}
class ConsoleHost;

class LcrPage : public QWidget {
public:
    explicit LcrPage(ConsoleHost& console);
    ~LcrPage() override;

private:
    std::unique_ptr<Ui::LcrPage> ui_;
};
