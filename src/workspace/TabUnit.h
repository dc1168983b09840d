#pragma once
// The common ground of the tab units: each is the page of its tab, built from its own form, owns
// the views of its lists, closes its edit panes when the set's notice says code replaced their
// list, and wires its buttons. It reaches the rest of the window only through its TabEnv.
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DefaultsSection.h"
#include "core/VarnelData.h"
#include "platform/NextTurn.h"
#include "workspace/EditPanes.h"
#include "workspace/KeyFilters.h"
#include "workspace/TabEnv.h"

class QEvent;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPushButton;
class ModelListView;
struct TabsLayout;

class TabUnit : public QWidget {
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
    // A defaults, preset or register action button: RunDefaultsCommand(section, caller, action),
    // on the loop's next turn like every button that starts an exchange (OnPress).
    void OnDefaultsButton(QPushButton* button, DefaultsSection section, const char* caller,
                          DefaultsAction action = DefaultsAction::LoadDefaults);
    // Runs `closePane` when code replaces `list` (the set's ListReplaced notice).
    void OnListReplaced(ListId list, std::function<void()> closePane);
    // Runs `handler` on the set's other notices.
    void OnNotice(ModelEvent event, std::function<void()> handler);
    // Closes an edit pane: each control disabled, edit boxes and labels emptied, combo boxes
    // left without a choice.
    static void ResetPane(std::initializer_list<QWidget*> widgets);
    // One of this tab's controls by its object name.
    QWidget* Control(const char* name) const;
    // Wires one edit pane of the table: its list's click opens it, its Save button (and the Enter
    // of its box) checks, writes the entry back, runs `refresh` and closes it through `clear`, the
    // pane's public clear operation.
    void WirePane(PaneId id, std::function<void()> clear, std::function<void()> refresh = {});
    // The Save of a wired pane (the Enter key of its box runs it too).
    void SavePane(PaneId id);
    // A Save's refusal in the window's status line (and the log).
    void ShowRefusal(const std::string& sText);
    // Puts the focus in an opened pane's box, unless the operator walks one of this tab's lists
    // with the keys: the focus then stays in the list, so the next key moves on, not edits.
    void FocusPaneBox(QWidget* box);
    // Puts the box under its key filter: what it accepts as typed or pasted, its Enter action,
    // select-all on focus and the modified flag where its rule says so.
    void FilterKeys(QLineEdit* box);
    // The pricing pane's part of the Enter actions and of leaving a rate box.
    virtual bool FormatPriceField(int /*iField*/) { return true; }
    virtual void SaveMoney() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

    TabEnv env_;

private:
    void OpenPaneOf(PaneId id);
    bool BoxKeyPress(QLineEdit* box, const BoxFilter& filter, QKeyEvent* key);
    void RunEnterAction(const BoxFilter& filter);
    // The clipboard's text typed into the box through its filter (Ctrl+V and the menu's Paste).
    void PasteFiltered(QLineEdit* box, const BoxFilter& filter);

    std::map<QObject*, const BoxFilter*> filters_;
    struct WiredPane {
        PaneId id;
        std::function<void()> clear;
        std::function<void()> refresh;
    };
    std::vector<WiredPane> panes_;
    std::vector<std::unique_ptr<ModelListView>> views_;
    std::vector<Subscription> subscriptions_;
};
