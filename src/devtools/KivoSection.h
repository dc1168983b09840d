#pragma once
// The Printers tab's "~s" handshake of the Kivo register, with the clock as its twelve characters.
#include <QWidget>
#include <memory>

namespace Ui {
class KivoSection;
}
class ConsoleHost;

class KivoSection : public QWidget {
public:
    explicit KivoSection(ConsoleHost& console);
    ~KivoSection() override;

private:
    std::unique_ptr<Ui::KivoSection> ui_;
};
