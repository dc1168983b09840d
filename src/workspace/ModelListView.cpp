#include "workspace/ModelListView.h"

#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QScopedValueRollback>

#include "core/VarnelData.h"
#include "platform/QtText.h"

ModelListView::ModelListView(VarnelList& model, QListWidget* widget, bool checkable)
    : model_(model), widget_(widget), checkable_(checkable)
{
    // Every entry of a list is one line of the same columns in a fixed-pitch font: one entry's
    // size serves for all, so showing a list does not measure each of its hundred entries.
    widget_->setUniformItemSizes(true);
    model_.onChanged = [this](ListChange change, int index) { ShowChange(int(change), index); };
    // Rebuild what the model already holds.
    ShowChange(int(ListChange::Cleared), -1);
    for (int i = 0; i < model_.count(); ++i)
        ShowChange(int(ListChange::Added), i);
    ShowChange(int(ListChange::Current), model_.currentIndex());

    widget_->installEventFilter(this);
    widget_->viewport()->installEventFilter(this);
    connect(widget_, &QListWidget::currentRowChanged, this, &ModelListView::OperatorMovedTo);
    connect(widget_, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { OperatorChecked(widget_->row(item)); });
    // A click on the entry that is already current still opens its editor, as the operator expects
    // (the press is noted in eventFilter, before the list moves its current row).
    connect(widget_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = widget_->row(item);
        if (row == rowAtPress_ && row == model_.currentIndex() && !clickedInPress_ && model_.onClick)
            model_.onClick();
        rowAtPress_ = -1;
    });
}

ModelListView::~ModelListView() { model_.onChanged = nullptr; }

void ModelListView::ShowChange(int change, int index)
{
    QSignalBlocker block(widget_);
    switch (ListChange(change)) {
    case ListChange::Cleared:
        widget_->clear();
        if (afterClear)
            afterClear();
        break;
    case ListChange::Added: {
        auto* item = new QListWidgetItem(ToQt(model_.entry(index)));
        if (checkable_) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(model_.selected(index) ? Qt::Checked : Qt::Unchecked);
        }
        widget_->addItem(item);
        break;
    }
    case ListChange::Text:
        widget_->item(index)->setText(ToQt(model_.entry(index)));
        break;
    case ListChange::Selected:
        if (checkable_)
            widget_->item(index)->setCheckState(model_.selected(index) ? Qt::Checked : Qt::Unchecked);
        break;
    case ListChange::Current: {
        // Code moving the current entry (checking a line, a refill) leaves the view where the
        // operator has it: the view does not hear of it, so it does not scroll there (now or
        // when it is next shown); the operator's own moves scroll as usual.
        QItemSelectionModel* selection = widget_->selectionModel();
        {
            QSignalBlocker quiet(selection);
            const QModelIndex at = widget_->model()->index(index, 0);
            selection->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
        }
        widget_->viewport()->update();
        break;
    }
    }
}

bool ModelListView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Noted before the list handles the press: a press on another entry moves the current
        // row (and so runs the click handler) before the list reports the press itself.
        if (watched == widget_->viewport()) {
            rowAtPress_ = model_.currentIndex();
            clickedInPress_ = false;
        }
        byMouse_ = true;
        break;
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:   // a check box toggles on the release
        byMouse_ = true;
        break;
    case QEvent::FocusIn:
        byMouse_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        break;
    case QEvent::KeyPress: {
        byMouse_ = false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == widget_ && (key == Qt::Key_Return || key == Qt::Key_Enter) && model_.currentIndex() >= 0 &&
            model_.onClick) {
            model_.onClick();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ModelListView::OperatorMovedTo(int row)
{
    if (row != model_.currentIndex()) {
        clickedInPress_ = true;
        const QScopedValueRollback walk(walking_, !byMouse_);
        model_.setCurrentIndex(row);
    }
}

void ModelListView::OperatorChecked(int row)
{
    if (row < 0 || row >= model_.count())
        return;
    const bool checked = widget_->item(row)->checkState() == Qt::Checked;
    if (checked != model_.selected(row)) {
        clickedInPress_ = true;
        const QScopedValueRollback walk(walking_, !byMouse_);
        model_.setSelected(row, checked);
    }
}
