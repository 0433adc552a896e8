/*
 * Walks a form and its descendant widgets and actions, putting a rewritten text in place of each
 * caption, hint, title, item and text-box line. TextRewriter holds one rewrite function and
 * applies it by object kind, passing empty texts through and skipping any object at or below a
 * kKeepUntranslated mark. RewriteFormTexts visits the form first, then every descendant widget and
 * action, collected before any text changes and guarded by QPointer. TranslateForm supplies the
 * catalog's Translate as the rewrite; tests can supply their own.
 */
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

using Rewrite = std::function<QString(const QString&)>;

// Climbs the parent chain, so a mark on any ancestor keeps the whole subtree, the object itself
// included.
bool Kept(const QObject* object) {
    for (const QObject* o = object; o != nullptr; o = o->parent())
        if (o->property(kKeepUntranslated).toBool())
            return true;
    return false;
}

// Empty texts are left alone: nothing to translate, and the empty msgid is a catalog's header.
class TextRewriter {
public:
    explicit TextRewriter(const Rewrite& rewrite) : rewrite_(rewrite) {}

    QString operator()(const QString& text) const { return text.isEmpty() ? text : rewrite_(text); }

    // Only the text is always rewritten; the tooltip and status tip follow the rules below.
    void Action(QAction* action) const {
        // A menu's own action carries the menu's title, which the menu translates.
        if (action->menu() != nullptr)
            return;
        // Without a hint of its own an action shows its text, as Qt strips it for hints.
        QString derived = action->text();
        // Rebuilds the hint Qt would derive from the text, e.g. "&Open..." gives "Open", so a
        // derived tooltip can be told from one set on purpose.
        derived.remove(QStringLiteral("...")).remove(QChar(0x2026)).remove('&');
        const QString toolTip = action->toolTip();
        // A tooltip equal to the derived hint is Qt's own and follows the translated text;
        // rewriting it too would pin it as an explicit tooltip.
        const bool ownToolTip = toolTip != derived.trimmed();
        action->setText((*this)(action->text()));
        if (ownToolTip)
            action->setToolTip((*this)(toolTip));
        if (!action->statusTip().isEmpty())
            action->setStatusTip((*this)(action->statusTip()));
    }

    void Lines(QPlainTextEdit* edit) const {
        // Each line is rewritten on its own, so the catalog needs one entry per line; empty lines
        // stay empty.
        QStringList lines = edit->toPlainText().split('\n');
        for (QString& line : lines)
            line = (*this)(line);
        edit->setPlainText(lines.join('\n'));
    }

    void Widget(QWidget* widget) const {
        const auto& tr = *this;
        if (widget->isWindow() || !widget->windowTitle().isEmpty())
            widget->setWindowTitle(tr(widget->windowTitle()));
        widget->setToolTip(tr(widget->toolTip()));
        widget->setStatusTip(tr(widget->statusTip()));
        // Only the first matching kind gets its own texts rewritten; the order matters for classes
        // that match more than one cast.
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(tr(label->text()));
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(tr(button->text()));
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            group->setTitle(tr(group->title()));
        else if (auto* menu = qobject_cast<QMenu*>(widget))
            menu->setTitle(tr(menu->title()));
        else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                combo->setItemText(i, tr(combo->itemText(i)));
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setText(tr(list->item(i)->text()));
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
            Lines(edit);
        else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setTabText(i, tr(tabs->tabText(i)));
                tabs->setTabToolTip(i, tr(tabs->tabToolTip(i)));
            }
        }
    }

    // Actions and widgets are the only kinds touched; any other object is left as it is.
    void Object(QObject* object) const {
        if (Kept(object))
            return;
        if (auto* action = qobject_cast<QAction*>(object))
            Action(action);
        else if (auto* widget = qobject_cast<QWidget*>(object))
            Widget(widget);
    }

private:
    // A reference, not a copy: the Rewrite passed in must outlive the rewriter, as it does inside
    // RewriteFormTexts.
    const Rewrite& rewrite_;
};

} // namespace

void RewriteFormTexts(QWidget* form, const Rewrite& rewrite) {
    if (form == nullptr)
        return;
    const TextRewriter rewriter(rewrite);
    rewriter.Object(form);
    // Collected first and guarded: replacing a text box's text renews its document's inner
    // objects, which must not be visited after they are gone.
    QList<QPointer<QObject>> children;
    // findChildren is recursive, so grandchildren are reached here, not by recursion in Object.
    for (QObject* child : form->findChildren<QObject*>())
        if (child->isWidgetType() || qobject_cast<QAction*>(child) != nullptr)
            children << child;
    for (const QPointer<QObject>& child : children) {
        // Line edits are typed into; their text is data, not a caption.
        if (child.isNull() || qobject_cast<QLineEdit*>(child.data()) != nullptr)
            continue;
        rewriter.Object(child.data());
    }
}

void TranslateForm(QWidget* form) {
    // The one place the installed catalog is used; the walk itself knows nothing of translation.
    RewriteFormTexts(form, [](const QString& text) { return Translate(text); });
}

void KeepUntranslated(QObject* object) {
    // Read back by Kept through toBool; setting it after a form was walked changes nothing already
    // rewritten.
    object->setProperty(kKeepUntranslated, true);
}

} // namespace senvora
