#pragma once
// Exports are text files the user opens in other programs, so they hold every character they
// write: Windows-1252 when every text fits it (what files read elsewhere have always relied
// on), otherwise UTF-8 behind a byte-order mark, by which spreadsheet programs recognise it.

#include <QLocale>
#include <QString>

#include <initializer_list>
#include <string>

namespace senvora {

enum class ExportEncoding { Windows1252, Utf8 };

// Windows-1252 when every one of the texts fits it.
ExportEncoding ChooseExportEncoding(std::initializer_list<QString> texts);

// The characters the locale puts into the exports' numbers and time stamps besides the digits
// and the minus sign: its decimal, date and time separators.
QString LocaleCharacters(const QLocale& locale);

// What the file starts with: nothing for Windows-1252, the byte-order mark for UTF-8.
std::string ByteOrderMark(ExportEncoding encoding);

void AppendEncoded(std::string& out, const QString& text, ExportEncoding encoding);

} // namespace senvora
