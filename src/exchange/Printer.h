#pragma once
// The run's current printer and the operator's way to choose another. The real one (platform)
// starts on the system's default printer and keeps a confirmed choice for the rest of the run.
class QPrinter;
class QWidget;

class Printer {
public:
    virtual ~Printer() = default;
    // The printer the next job goes to.
    virtual QPrinter& Current() = 0;
    // Shows the printer choice over owner, starting from the current printer; true when the
    // operator confirmed, and the choice with its settings is then current.
    virtual bool SelectPrinter(QWidget* owner) = 0;
};
