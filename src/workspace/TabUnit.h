#pragma once
// The common ground of the tab units: each owns the views of its lists, closes its edit panes
// when the set's notice says code replaced their list, and wires its buttons.
#include <QObject>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/DefaultsSection.h"
#include "core/VarnelData.h"
#include "workspace/TabEnv.h"

class QListWidget;
class QPushButton;
class QWidget;
class ModelListView;
struct TabsLayout;

class TabUnit : public QObject {
public:
    explicit TabUnit(const TabEnv& env);
    ~TabUnit() override;

    // The operator (or code) brought this tab to the front.
    virtual void Shown() {}
    // The register type's layout: a tab shows or hides its own controls.
    virtual void ApplyLayout(const TabsLayout&) {}

protected:
    // Shows the model's list in the widget for as long as this tab lives.
    ModelListView& ShowList(VarnelList& list, QListWidget* widget, bool checkable = false);
    // A defaults, preset or register action button: RunDefaultsCommand(section, caller, action).
    void OnDefaultsButton(QPushButton* button, DefaultsSection section, const char* caller,
                          DefaultsAction action = DefaultsAction::LoadDefaults);
    // Runs `closePane` when code replaces `list` (the set's ListReplaced notice).
    void OnListReplaced(ListId list, std::function<void()> closePane);
    // Runs `handler` on the set's other notices.
    void OnNotice(ModelEvent event, std::function<void()> handler);
    // Closes an edit pane: each control disabled, edit boxes and labels emptied, combo boxes
    // left without a choice.
    static void ResetPane(std::initializer_list<QWidget*> widgets);

    TabEnv env_;

private:
    std::vector<std::unique_ptr<ModelListView>> views_;
    std::vector<Subscription> subscriptions_;
};
