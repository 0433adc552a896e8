/*
 * Settles one encoding for an export from the texts it will hold, then writes texts in it.
 * ChooseExportEncoding picks Windows-1252 or UTF-8, and ByteOrderMark gives the file's opening
 * bytes for that choice. AppendEncoded has to get the same choice for every later text, so that
 * the file stays in one encoding.
 */
#include "output/export_encoding.h"

#include "platform/format.h"
#include "platform/windows1252.h"

#include <algorithm>

namespace senvora {

ExportEncoding ChooseExportEncoding(std::initializer_list<QString> texts) {
    // An empty list fits, so it yields Windows-1252.
    const bool fits = std::all_of(texts.begin(), texts.end(), FitsWindows1252);
    return fits ? ExportEncoding::Windows1252 : ExportEncoding::Utf8;
}

QString LocaleCharacters(const QLocale& locale) {
    return locale.decimalPoint() + DateSeparator(locale) + TimeSeparator(locale);
}

std::string ByteOrderMark(ExportEncoding encoding) {
    return encoding == ExportEncoding::Utf8 ? std::string("\xEF\xBB\xBF") : std::string();
}

void AppendEncoded(std::string& out, const QString& text, ExportEncoding encoding) {
    if (encoding == ExportEncoding::Utf8)
        out += text.toUtf8().toStdString();
    else
        out += ToWindows1252(text);
}

} // namespace senvora
