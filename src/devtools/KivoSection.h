#pragma once
// The Printers tab's "~s" handshake of the Kivo register, with the clock as its twelve characters.
#include <QWidget>
#include <memory>

namespace Ui {
class KivoSection;
}
class frmMain;

class KivoSection : public QWidget {
public:
    explicit KivoSection(frmMain& console);
    ~KivoSection() override;

private:
    std::unique_ptr<Ui::KivoSection> ui_;
};
