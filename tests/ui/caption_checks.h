#pragma once
// Looks for captions that do not show all their words: labels, check boxes, radio buttons,
// push buttons and group box titles narrower than their text, captions that run past the
// edge of the widget holding them or into a neighbour, and toolbars that fold controls away.

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QToolBar>
#include <QToolButton>

namespace senvora {

inline QString DescribeCut(const QString& where, const QWidget* widget, const QString& text,
                           int width, int needed) {
    return QStringLiteral("%1 %2 \"%3\": %4 < %5")
        .arg(where, widget->objectName(), text)
        .arg(width)
        .arg(needed);
}

// The caption a widget shows in one line; empty for widgets without one (or that wrap it).
inline QString OneLineCaption(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->wordWrap() || label->textFormat() == Qt::RichText ? QString() : label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return qobject_cast<const QToolButton*>(widget) ? QString() : button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    return {};
}

// The width the widget needs to show its whole caption.
inline int CaptionWidth(const QWidget* widget, const QString& text) {
    const QFontMetrics metrics = widget->fontMetrics();
    const int advance = metrics.size(Qt::TextShowMnemonic, text).width();
    const QStyle* style = widget->style();
    // What the style adds around a button's text, without the least width it gives a button.
    if (qobject_cast<const QPushButton*>(widget))
        return advance + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, widget) +
               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = text;
        option.lineWidth = 1;
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        // The title keeps the same margin on its right as on its left.
        return 2 * std::max(0, title.left()) + advance;
    }
    return widget->sizeHint().width();
}

// A widget the user can see: shown, and inside its parent's rectangle, and so on up to root.
// Dialogs park the controls of a later step below their bottom edge until that step.
inline bool InSight(const QWidget& root, const QWidget* widget) {
    for (; widget != &root; widget = widget->parentWidget()) {
        const QWidget* parent = widget->parentWidget();
        if (parent == nullptr || widget->isHidden() ||
            !parent->rect().intersects(widget->geometry()))
            return false;
    }
    return true;
}

// Every cut caption in sight under root: narrower than its text, or running past the right
// edge of its parent; and every toolbar in sight that folds controls away behind its
// extension arrow.
inline QStringList CutCaptions(const QWidget& root, const QString& where) {
    QStringList cut;
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        if (!InSight(root, widget))
            continue;
        if (const auto* toolbar = qobject_cast<const QToolBar*>(widget)) {
            const auto* more = toolbar->findChild<QToolButton*>("qt_toolbar_ext_button");
            if (more != nullptr && InSight(root, more))
                cut << where + " " + toolbar->objectName() + " folds controls away";
            continue;
        }
        const QString text = OneLineCaption(widget);
        if (text.isEmpty())
            continue;
        const int needed = CaptionWidth(widget, text);
        if (widget->width() < needed)
            cut << DescribeCut(where, widget, text, widget->width(), needed);
        const QWidget* parent = widget->parentWidget();
        if (widget->geometry().right() >= parent->width())
            cut << DescribeCut(where, widget, text + "\" ends outside \"" + parent->objectName(),
                               parent->width(), widget->geometry().right() + 1);
    }
    return cut;
}

// Captions in sight that run into a neighbour in sight (an empty label is not in the way).
inline QStringList OverlappingCaptions(const QWidget& root, const QString& where) {
    QStringList cut;
    const auto empty_label = [](const QWidget* widget) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        return label != nullptr && label->text().isEmpty() && label->pixmap().isNull();
    };
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        const QString text = OneLineCaption(widget);
        if (text.isEmpty() || !InSight(root, widget))
            continue;
        for (const QWidget* other :
             widget->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == widget || empty_label(other) || !InSight(root, other) ||
                !widget->geometry().intersects(other->geometry()))
                continue;
            // A neighbour with a caption reports the pair once.
            if (!OneLineCaption(other).isEmpty() && other < widget)
                continue;
            cut << QStringLiteral("%1 %2 \"%3\" runs into %4")
                       .arg(where, widget->objectName(), text, other->objectName());
        }
    }
    return cut;
}

} // namespace senvora
