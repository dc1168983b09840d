/*
 * Supplies the behaviour that tabs share: lists shown through views, edit panes opened and saved
 * by table, and text boxes that filter what is typed or pasted. A click on a list row opens its
 * pane from the set's data, and Save or Enter checks the input, writes it to the set and closes
 * the pane. Both paths refuse to run while the window is busy and hold the busy flag while they
 * work. Controls are found by the names in the pane and filter tables, so those must match the
 * tab's form.
 */
#include "workspace/TabUnit.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/modLogging.h"
#include "link/LinkContext.h"
#include "platform/QtText.h"
#include "workspace/ModelListView.h"
#include "workspace/TabsFrame.h"
#include "workspace/TabsState.h"

TabUnit::TabUnit(const TabEnv& env) : env_(env) {}

TabUnit::~TabUnit() = default;

// Each view is allocated on its own, so the returned reference stays valid when views_ grows.
ModelListView& TabUnit::ShowList(VarnelList& list, QListWidget* widget, bool checkable)
{
    views_.push_back(std::make_unique<ModelListView>(list, widget, checkable));
    return *views_.back();
}

void TabUnit::OnDefaultsButton(QPushButton* button, DefaultsSection section, const char* caller,
                               DefaultsAction action)
{
    // The pointer caller is captured, not its text, so it must outlive the button, as a string
    // literal does.
    OnPress(button, this, [this, section, caller, action] { env_.frame.RunDefaultsCommand(section, caller, action); });
}

void TabUnit::OnListReplaced(ListId list, std::function<void()> closePane)
{
    // The listener is called for every notice of the set and picks out its own list; the
    // subscription is kept as a member of the tab.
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

// Disables each control and empties it according to its type; for a combo box, index -1 means no
// choice. A button matches none of the casts and is only disabled.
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

// The names are plain strings that the compiler cannot check, so a misspelt one ends the program
// here and not in a null pointer later.
QWidget* TabUnit::Control(const char* name) const
{
    auto* c = findChild<QWidget*>(QString::fromLatin1(name));
    if (!c)
        qFatal("tab %s has no control %s", qPrintable(objectName()), name);
    return c;
}

void TabUnit::WirePane(PaneId id, std::function<void()> clear, std::function<void()> refresh)
{
    const PaneSpec& paneSpec = Pane(id);
    panes_.push_back({id, std::move(clear), std::move(refresh)});
    // A list has one click handler, so wiring a second pane to the same list would replace the
    // first.
    env_.data.list(paneSpec.list).onClick = [this, id] { OpenPaneOf(id); };
    // A LineChoice pane has combo boxes, for which the cast to QLineEdit would be wrong.
    if (paneSpec.kind != PaneKind::LineChoice)
        FilterKeys(static_cast<QLineEdit*>(Control(paneSpec.box)));
    connect(static_cast<QPushButton*>(Control(paneSpec.saveButton)), &QPushButton::clicked, this,
            [this, id] { SavePane(id); });
}

void TabUnit::OpenPaneOf(PaneId id)
{
    const PaneSpec& paneSpec = Pane(id);
    // Filling the header and footer from code opens no pane.
    if (paneSpec.keptAnswer != KeptAnswer::None && env_.data.gbFillingLists())
        return;
    Log_Error(env_.ctx, paneSpec.clickHandler);
    if (env_.frame.GetWorking())
        return;
    BusyGuard busy(env_.frame);
    // Without an opening for the current selection the controls stay as they are and nothing is
    // enabled.
    const std::optional<PaneOpening> o = OpenPane(id, env_.data);
    if (o) {
        QWidget* box = Control(paneSpec.box);
        // A pane with a single caption or box leaves the other names null, and these are skipped.
        for (const char* name : {paneSpec.caption, paneSpec.caption2, paneSpec.box, paneSpec.box2, paneSpec.saveButton})
            if (name)
                Control(name)->setEnabled(true);
        if (paneSpec.caption)
            static_cast<QLabel*>(Control(paneSpec.caption))->setText(ToQt(o->caption));
        if (paneSpec.kind == PaneKind::LineChoice) {
            static_cast<QLabel*>(Control(paneSpec.caption2))->setText(ToQt(o->caption2));
            QStringList items;
            for (const std::string& item : ExtraLineChoices(env_.data))
                items << ToQt(item);
            for (const char* name : {paneSpec.box, paneSpec.box2}) {
                auto* combo = static_cast<QComboBox*>(Control(name));
                // The choices are rebuilt at each opening because the extra lines may have changed
                // since. The indexes are set only afterwards, as they refer to the new items and
                // clear() would drop them.
                combo->clear();
                combo->addItems(items);
            }
            static_cast<QComboBox*>(box)->setCurrentIndex(o->start);
            static_cast<QComboBox*>(Control(paneSpec.box2))->setCurrentIndex(o->end);
        } else {
            static_cast<QLineEdit*>(box)->setText(ToQt(o->text));
        }
        if (paneSpec.keptAnswer != KeptAnswer::None) {
            // Only panes with a kept answer refresh on opening; SavePane refreshes any pane that
            // was wired with a refresh.
            for (const WiredPane& p : panes_)
                if (p.id == id && p.refresh)
                    p.refresh();
            if (paneSpec.keptAnswer == KeptAnswer::Header)
                env_.state.preview.ForgetHeader();
            else
                env_.state.preview.ForgetFooter();
        }
        FocusPaneBox(box);
    }
}

void TabUnit::FocusPaneBox(QWidget* box)
{
    // While a view reports Walking, the pane opens without taking the focus, so the walk through
    // the list is not cut short.
    for (const auto& view : views_)
        if (view->Walking())
            return;
    box->setFocus();
}

// Reads the pane's controls, lets CheckPaneSave judge them without writing, and changes the set
// only for the outcome Saved.
void TabUnit::SavePane(PaneId id)
{
    const PaneSpec& paneSpec = Pane(id);
    Log_Error(env_.ctx, paneSpec.saveHandler);
    if (env_.frame.GetWorking())
        return;
    // Held until the function returns, so it also covers the time a refusal message is up.
    BusyGuard busy(env_.frame);
    // Removes the text of an earlier refusal before the new attempt is judged.
    env_.frame.ShowStatus("");
    PaneInput input;
    if (paneSpec.kind == PaneKind::LineChoice) {
        input.start = static_cast<QComboBox*>(Control(paneSpec.box))->currentIndex();
        input.end = static_cast<QComboBox*>(Control(paneSpec.box2))->currentIndex();
    } else {
        input.text = FromQt(static_cast<QLineEdit*>(Control(paneSpec.box))->text());
    }
    const PaneSave save = CheckPaneSave(id, env_.data, input);
    const WiredPane* wired = nullptr;
    for (const WiredPane& p : panes_)
        if (p.id == id)
            wired = &p;
    switch (save.outcome) {
    case SaveOutcome::Saved:
        // The box takes the text as the check returned it, which may differ from what was typed.
        if (paneSpec.kind != PaneKind::LineChoice)
            static_cast<QLineEdit*>(Control(paneSpec.box))->setText(ToQt(save.boxText));
        ApplyPaneSave(env_.data, save);
        if (paneSpec.afterSave == AfterSave::PricingLabelsStale)
            env_.state.m_bPricingLabelsStale = true;
        if (wired && wired->refresh)
            wired->refresh();
        // A saved pane closes the same way as one with no selection.
        [[fallthrough]];
    case SaveOutcome::NoSelection:
        if (wired && wired->clear)
            wired->clear();
        break;
    case SaveOutcome::Refused:
        // A refusal without a message shows no box; the status line below is decided separately,
        // by the kind of pane.
        if (!save.message.empty()) {
            Log_Error(env_.ctx, save.message);
            ShowLoggedMessage(env_.ctx, save.message);
            Log_Error(env_.ctx, "<OK>");
        }
        // A number out of its range keeps the pane open: the status line says what it takes.
        if (paneSpec.kind == PaneKind::Number)
            ShowRefusal(NumberPaneRefusedText(id, FromQt(Control(paneSpec.box)->accessibleName())));
        break;
    }
}

void TabUnit::ShowRefusal(const std::string& sText)
{
    Log_Error(env_.ctx, sText);
    env_.frame.ShowStatus(sText);
}

void TabUnit::FilterKeys(QLineEdit* box)
{
    const BoxFilter* filter = FindBoxFilter(FromQt(box->objectName()));
    // A box without an entry in the filter table keeps Qt's normal behaviour.
    if (!filter)
        return;
    // Only a pointer is stored, so the table entry must live as long as the tab.
    filters_[box] = filter;
    if (filter->maxLength > 0)
        box->setMaxLength(filter->maxLength);
    box->installEventFilter(this);
    // textEdited is not sent for setText, so filling the box from code does not mark the set
    // modified.
    if (filter->modifiedOnEdit)
        connect(box, &QLineEdit::textEdited, this, [this] { env_.frame.SetModified(true); });
}

bool TabUnit::eventFilter(QObject* watched, QEvent* event)
{
    const auto it = filters_.find(watched);
    // Events of objects that were never registered go to the base class, and the cast below relies
    // on this.
    if (it == filters_.end())
        return QWidget::eventFilter(watched, event);
    auto* box = static_cast<QLineEdit*>(watched);
    const BoxFilter& filter = *it->second;
    switch (event->type()) {
    case QEvent::KeyPress:
        return BoxKeyPress(box, filter, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        if (filter.modifiedOnFocus)
            env_.frame.SetModified(true);
        // After the mouse press that gave the focus has placed the caret.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
        break;
    case QEvent::ContextMenu: {
        // The menu's Paste goes through the same filter as Ctrl+V.
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QLatin1String("edit-paste")) {
                // Drops the action's built-in paste; if it stayed connected, the unfiltered text
                // would go in as well.
                action->disconnect();
                connect(action, &QAction::triggered, box, [this, box, &filter] { PasteFiltered(box, filter); });
            }
        }
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        // The event ends here, as otherwise the box would open its own menu after this one closed.
        return true;
    }
    case QEvent::FocusOut:
        // A pane closing disables its boxes first: only an open rate box is formatted.
        if (filter.priceField > 0 && box->isEnabled())
            FormatPriceField(filter.priceField);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Returns true when the key has been dealt with, which keeps it from the box, and false when the
// box should handle it as usual.
bool TabUnit::BoxKeyPress(QLineEdit* box, const BoxFilter& filter, QKeyEvent* key)
{
    // Gives the start and length of the selection, or the caret and 0. In 12345 with 34 selected
    // it gives 2 and 2; with the caret at the end, 5 and 0.
    const auto selection = [box] {
        const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        return std::pair{start, box->hasSelectedText() ? int(box->selectedText().size()) : 0};
    };
    // Tested first, because the Control test below would hand Ctrl+V back to the box unfiltered.
    if (key->matches(QKeySequence::Paste)) {
        PasteFiltered(box, filter);
        return true;
    }
    char ch = 0;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        ch = kEnterKey;
    } else {
        // Only keys that produce a character are filtered: editing and moving keys and the
        // Ctrl shortcuts (select all, copy, cut, undo) keep their usual meaning.
        const QString text = key->text();
        if (text.isEmpty() || text.at(0) < QChar(0x20) || text.at(0) == QChar(0x7F) ||
            (key->modifiers() & Qt::ControlModifier))
            return false;
        const std::string bytes = FromQt(text);
        // The filter works on single bytes, so a character that converts to more than one is
        // swallowed.
        if (bytes.size() != 1)
            return true;
        ch = bytes[0];
    }
    const auto [start, length] = selection();
    const KeyResult r = FilterKey(filter, FromQt(box->text()), start, length, ch);
    // Applied before the action is looked at, so even a dropped key can mark the set modified.
    if (r.markModified)
        env_.frame.SetModified(true);
    switch (r.action) {
    case KeyAction::Insert:
        // Replaces a selection if there is one, and inserts the filter's character, which need not
        // be the one typed.
        box->insert(ToQt(std::string(1, r.ch)));
        if (filter.modifiedOnEdit)
            env_.frame.SetModified(true);
        break;
    case KeyAction::Enter:
        RunEnterAction(filter);
        break;
    case KeyAction::Drop:
        break;
    }
    return true;
}

void TabUnit::PasteFiltered(QLineEdit* box, const BoxFilter& filter)
{
    const bool selected = box->hasSelectedText();
    const int start = selected ? box->selectionStart() : box->cursorPosition();
    const int length = selected ? int(box->selectedText().size()) : 0;
    // The result is the box's whole new text, with the selection already taken into account,
    // together with the caret position.
    const PasteResult r =
        FilterPaste(filter, FromQt(box->text()), start, length, FromQt(QGuiApplication::clipboard()->text()));
    box->setText(ToQt(r.text));
    // Has to follow setText, which moves the caret to the end.
    box->setCursorPosition(r.cursor);
    // Marked by hand, since setText does not trigger the textEdited connection made in FilterKeys.
    if (filter.modifiedOnEdit || filter.modifiedOnKey)
        env_.frame.SetModified(true);
}

void TabUnit::RunEnterAction(const BoxFilter& filter)
{
    switch (filter.enter) {
    case EnterAction::None:
        break;
    case EnterAction::SavePane:
        SavePane(filter.pane);
        break;
    case EnterAction::PricingStep:
        // The focus moves on only when the field was formatted; otherwise the user stays in the
        // box to correct it.
        if (FormatPriceField(filter.priceField))
            Control(filter.next)->setFocus();
        break;
    case EnterAction::FocusNext:
        Control(filter.next)->setFocus();
        break;
    case EnterAction::SaveMoney:
        SaveMoney();
        break;
    }
}
