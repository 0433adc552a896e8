#pragma once
// Translates a form's texts at its creation: the window title, every caption, hint, menu text,
// drop-down entry and line of a multi-line text box of the form and its children, through the
// installed catalog (platform/i18n.h).

#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace senvora {

// A dynamic property; an object that has it set to true keeps its texts (and its children's)
// as they are. Texts added after the walk (such as port names) need no marking.
inline constexpr const char* kKeepUntranslated = "senvoraKeepUntranslated";

void TranslateForm(QWidget* form);

// Puts rewrite(text) in place of every non-empty text TranslateForm would translate (tests
// use it to list a form's texts).
void RewriteFormTexts(QWidget* form, const std::function<QString(const QString&)>& rewrite);

// Marks an object as kept untranslated.
void KeepUntranslated(QObject* object);

} // namespace senvora
