#pragma once
// Shows one list of the configuration model in a list widget and hands the operator's clicks and
// check-box changes back to the model, which runs the list's click handler. Its owner (a tab
// unit) ends it before the model and the widget end.
#include <QObject>
#include <functional>

class QListWidget;
class VarnelList;

class ModelListView : public QObject {
    Q_OBJECT
public:
    // checkable: the list shows a check box per entry (its selected flag).
    ModelListView(VarnelList& model, QListWidget* widget, bool checkable);
    ~ModelListView() override;

    // Runs after the model emptied the list (a whole rebuild starts).
    std::function<void()> afterClear;

    // True while a move the operator made with the keys (an arrow key, Tab into the list, Space
    // on a check box) runs the list's click handler: the entry's pane shows, the focus stays in
    // the list. Enter in the list, or a click, runs the handler to move the focus into the pane.
    bool Walking() const { return walking_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowChange(int change, int index);
    void OperatorMovedTo(int row);
    void OperatorChecked(int row);

    VarnelList& model_;
    QListWidget* widget_;
    bool checkable_;
    int rowAtPress_ = -1;
    bool clickedInPress_ = false;
    bool byMouse_ = false;   // the list's latest input came from the mouse
    bool walking_ = false;
};
