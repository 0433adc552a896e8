#pragma once
// Reading and planting whole files in tests of what the program writes.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace senvora {

// A file that cannot be read gives a text no written file holds, so it never passes for empty.
inline QByteArray FileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline void PutFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace senvora
