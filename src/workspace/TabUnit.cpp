#include "workspace/TabUnit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "workspace/ModelListView.h"
#include "workspace/TabsFrame.h"

TabUnit::TabUnit(const TabEnv& env) : env_(env) {}

TabUnit::~TabUnit() = default;

ModelListView& TabUnit::ShowList(VarnelList& list, QListWidget* widget, bool checkable)
{
    views_.push_back(std::make_unique<ModelListView>(list, widget, checkable));
    return *views_.back();
}

void TabUnit::OnDefaultsButton(QPushButton* button, DefaultsSection section, const char* caller,
                               DefaultsAction action)
{
    connect(button, &QPushButton::clicked, this,
            [this, section, caller, action] { env_.frame.RunDefaultsCommand(section, caller, action); });
}

void TabUnit::OnListReplaced(ListId list, std::function<void()> closePane)
{
    subscriptions_.push_back(env_.data.Listen([list, closePane = std::move(closePane)](const ModelNotice& n) {
        if (n.event == ModelEvent::ListReplaced && n.list == list)
            closePane();
    }));
}

void TabUnit::OnNotice(ModelEvent event, std::function<void()> handler)
{
    subscriptions_.push_back(env_.data.Listen([event, handler = std::move(handler)](const ModelNotice& n) {
        if (n.event == event)
            handler();
    }));
}

void TabUnit::ResetPane(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* w : widgets) {
        w->setEnabled(false);
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->clear();
        else if (auto* label = qobject_cast<QLabel*>(w))
            label->clear();
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setCurrentIndex(-1);
    }
}
