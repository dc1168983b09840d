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

private:
    void ShowChange(int change, int index);
    void OperatorMovedTo(int row);
    void OperatorChecked(int row);

    VarnelList& model_;
    QListWidget* widget_;
    bool checkable_;
    int rowAtPress_ = -1;
    bool clickedInPress_ = false;
};
