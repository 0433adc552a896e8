#include "platform/widgets/form_translator.h"

#include "platform/i18n.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>

namespace senvora {

namespace {

QString Tr(const QString& text) {
    return text.isEmpty() ? text : Translate(text);
}

bool Kept(const QObject* object) {
    for (const QObject* o = object; o != nullptr; o = o->parent())
        if (o->property(kKeepUntranslated).toBool())
            return true;
    return false;
}

void TranslateAction(QAction* action) {
    // A menu's own action carries the menu's title, which the menu translates.
    if (action->menu() != nullptr)
        return;
    // Without a hint of its own an action shows its text, as Qt strips it for hints.
    QString derived = action->text();
    derived.remove(QStringLiteral("...")).remove(QChar(0x2026)).remove('&');
    const QString toolTip = action->toolTip();
    const bool ownToolTip = toolTip != derived.trimmed();
    action->setText(Tr(action->text()));
    if (ownToolTip)
        action->setToolTip(Tr(toolTip));
    if (!action->statusTip().isEmpty())
        action->setStatusTip(Tr(action->statusTip()));
}

void TranslateLines(QPlainTextEdit* edit) {
    QStringList lines = edit->toPlainText().split('\n');
    for (QString& line : lines)
        line = Tr(line);
    edit->setPlainText(lines.join('\n'));
}

void TranslateWidget(QWidget* widget) {
    if (widget->isWindow() || !widget->windowTitle().isEmpty())
        widget->setWindowTitle(Tr(widget->windowTitle()));
    widget->setToolTip(Tr(widget->toolTip()));
    widget->setStatusTip(Tr(widget->statusTip()));
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(Tr(label->text()));
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(Tr(button->text()));
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(Tr(group->title()));
    else if (auto* menu = qobject_cast<QMenu*>(widget))
        menu->setTitle(Tr(menu->title()));
    else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemText(i, Tr(combo->itemText(i)));
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setText(Tr(list->item(i)->text()));
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        TranslateLines(edit);
    else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setTabText(i, Tr(tabs->tabText(i)));
            tabs->setTabToolTip(i, Tr(tabs->tabToolTip(i)));
        }
    }
}

void Translate(QObject* object) {
    if (Kept(object))
        return;
    if (auto* action = qobject_cast<QAction*>(object))
        TranslateAction(action);
    else if (auto* widget = qobject_cast<QWidget*>(object))
        TranslateWidget(widget);
}

} // namespace

void TranslateForm(QWidget* form) {
    if (form == nullptr)
        return;
    Translate(form);
    // Collected first and guarded: replacing a text box's text renews its document's inner
    // objects, which must not be visited after they are gone.
    QList<QPointer<QObject>> children;
    for (QObject* child : form->findChildren<QObject*>())
        if (child->isWidgetType() || qobject_cast<QAction*>(child) != nullptr)
            children << child;
    for (const QPointer<QObject>& child : children) {
        // Line edits are typed into; their text is data, not a caption.
        if (child.isNull() || qobject_cast<QLineEdit*>(child.data()) != nullptr)
            continue;
        Translate(child.data());
    }
}

void KeepUntranslated(QObject* object) {
    object->setProperty(kKeepUntranslated, true);
}

} // namespace senvora
