/*
 * Implements the program's prompts with Qt: message boxes, choice boxes, file dialogs and the
 * colour dialog, each modal over the active window. Message maps the program's button and icon
 * enums to Qt's, renames the common buttons from the program's own catalog and maps the clicked
 * one back. Both file dialogs share RunFileDialog, which lists folders by name and kind and
 * converts pipe-separated filters through ToQtFileFilter. A static initializer registers
 * DefaultQtPrompts, which hands out one shared QtPrompts only under a QApplication on a platform
 * other than offscreen.
 */
#include "platform/widgets/qt_prompts.h"

#include "platform/i18n.h"
#include "platform/widgets/file_dialog_listing.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace senvora {

namespace {

// One-to-one mapping; Error is the only enum whose Qt name differs, becoming Critical in ToIcon.
QMessageBox::StandardButton ToStandard(PromptButton button) {
    switch (button) {
    case PromptButton::None:
        return QMessageBox::NoButton;
    case PromptButton::Ok:
        return QMessageBox::Ok;
    case PromptButton::Cancel:
        return QMessageBox::Cancel;
    case PromptButton::Yes:
        return QMessageBox::Yes;
    case PromptButton::No:
        return QMessageBox::No;
    case PromptButton::Abort:
        return QMessageBox::Abort;
    case PromptButton::Retry:
        return QMessageBox::Retry;
    case PromptButton::Ignore:
        return QMessageBox::Ignore;
    case PromptButton::YesToAll:
        return QMessageBox::YesToAll;
    case PromptButton::NoToAll:
        return QMessageBox::NoToAll;
    }
    // Reached only by a value outside the enum's named cases.
    return QMessageBox::NoButton;
}

QMessageBox::Icon ToIcon(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::None:
        return QMessageBox::NoIcon;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Error:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Qt's catalogs lack some of the program's languages (Romanian), and their words for a button
// need not be the program's; the program's catalogs name the buttons it asks with.
QString ButtonText(PromptButton button) {
    // Abort, Retry, Ignore and the to-all buttons return empty here and keep Qt's own text.
    switch (button) {
    case PromptButton::Ok:
        return Translate("OK");
    case PromptButton::Cancel:
        return Translate("Cancel");
    case PromptButton::Yes:
        return Translate("Yes");
    case PromptButton::No:
        return Translate("No");
    default:
        return {};
    }
}

// Adding by standard button keeps Qt's role and lets standardButton map the click back in Message.
void AddButton(QMessageBox& box, PromptButton button) {
    QPushButton* added = box.addButton(ToStandard(button));
    if (const QString text = ButtonText(button); added != nullptr && !text.isEmpty())
        added->setText(text);
}

// An empty caption falls back to the application's display name, so no box goes untitled.
QString Caption(const QString& caption) {
    return caption.isEmpty() ? QApplication::applicationDisplayName() : caption;
}

std::optional<QString> RunFileDialog(const FileDialogRequest& request, bool save) {
    QFileDialog dialog(QApplication::activeWindow(), request.caption, request.folder,
                       ToQtFileFilter(request.filter));
    ListByNameAndKind(dialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt's default suffix is written without the dot: ".csv" becomes "csv".
    QString suffix = request.defaultSuffix;
    if (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    // Overwrite confirmation is on unless the request turns it off.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // Cancel, closing the dialog or an accepted dialog with no selection all give nullopt;
    // otherwise the first selected path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// Nobody can answer a dialog on the offscreen platform (the tests' one), so it gets none.
Prompts* DefaultQtPrompts() {
    // Null when the application is only a QCoreApplication or runs offscreen, so callers get no
    // prompts there.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() == QStringLiteral("offscreen"))
        return nullptr;
    // Created on first call and shared by every later caller for the program's life.
    static QtPrompts prompts;
    return &prompts;
}

// Runs at static initialization, so linking this file is enough to register the factory.
const bool kRegistered = (RegisterGuiPrompts(&DefaultQtPrompts), true);

} // namespace

// Returns one of the requested buttons, with None entries ignored both when adding and when
// matching.
PromptButton QtPrompts::Message(const QString& text, const QString& caption, PromptIcon icon,
                                const std::vector<PromptButton>& buttons) {
    QMessageBox box(ToIcon(icon), Caption(caption), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    for (PromptButton b : buttons)
        if (b != PromptButton::None)
            AddButton(box, b);
    // Without a usable button the box would have no way to be answered, so Ok is added.
    if (box.buttons().isEmpty())
        AddButton(box, PromptButton::Ok);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (PromptButton b : buttons)
        if (b != PromptButton::None && ToStandard(b) == clicked)
            return b;
    // Ok is reached when the added fallback Ok was clicked; any other unmatched close reads as
    // Cancel.
    return clicked == QMessageBox::Ok ? PromptButton::Ok : PromptButton::Cancel;
}

// Returns the index of the clicked label in buttons, or -1 when the click matched none of them,
// e.g. a null clicked button.
int QtPrompts::Choice(const QString& text, const QString& caption, const QStringList& buttons) {
    QMessageBox box(QMessageBox::Question, Caption(caption), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QList<QAbstractButton*> added;
    for (const QString& label : buttons)
        added << box.addButton(label, QMessageBox::AcceptRole);
    box.exec();
    return static_cast<int>(added.indexOf(box.clickedButton()));
}

std::optional<QString> QtPrompts::OpenFile(const FileDialogRequest& request) {
    return RunFileDialog(request, false);
}

std::optional<QString> QtPrompts::SaveFile(const FileDialogRequest& request) {
    return RunFileDialog(request, true);
}

std::optional<std::uint32_t> QtPrompts::Colour(std::uint32_t initial) {
    // The colour is packed with red in the low byte, then green, then blue: 0x0000FF is pure red,
    // 0xFF0000 pure blue.
    const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(start, QApplication::activeWindow());
    // An invalid colour is what the dialog gives on cancel, so it becomes nullopt.
    if (!chosen.isValid())
        return std::nullopt;
    return static_cast<std::uint32_t>(chosen.red()) |
           (static_cast<std::uint32_t>(chosen.green()) << 8) |
           (static_cast<std::uint32_t>(chosen.blue()) << 16);
}

// Pipe-separated name and mask pairs become Qt's ";;" list; "Text files|*.txt|All|*.*" gives "Text
// files (*.txt);;All (*)".
QString ToQtFileFilter(const QString& filter) {
    if (!filter.contains(u'|'))
        return filter;
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Steps through name and mask pairs; a trailing odd part is left for after the loop.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& name = parts[i];
        QString masks = parts[i + 1];
        // Semicolon-separated masks become space-separated for Qt: "*.txt;*.log" gives "*.txt
        // *.log".
        masks.replace(u';', u' ');
        masks = masks.simplified();
        // "*.*" meant every file; Qt would ask for a dot in the name.
        if (masks == QStringLiteral("*.*"))
            masks = QStringLiteral("*");
        // Most names already end with their masks: "Enhanced Metafiles (*.emf)".
        const QString shown = QStringLiteral("(") + masks + u')';
        // The masks are appended in brackets unless the trimmed name already ends with exactly
        // that bracketed text.
        filters << (name.trimmed().endsWith(shown) ? name : name + u' ' + shown);
    }
    // A trailing non-empty part without masks is kept as it is: "A|*.a|Extra" gives "A
    // (*.a);;Extra".
    if (parts.size() % 2 == 1 && !parts.back().isEmpty())
        filters << parts.back();
    return filters.join(QStringLiteral(";;"));
}

} // namespace senvora
