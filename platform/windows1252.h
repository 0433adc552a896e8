#pragma once
// Texts inside data files and instrument images are Windows-1252 bytes; the windows show them
// as QString. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map
// to the control characters of the same number, both ways, so every byte survives a round trip.

#include <QString>
#include <string>

namespace senvora {

QString FromWindows1252(const std::string& bytes);
// A character the code page cannot hold is written as '?'.
std::string ToWindows1252(const QString& text);
// True when ToWindows1252 keeps every character of the text.
bool FitsWindows1252(const QString& text);

} // namespace senvora
