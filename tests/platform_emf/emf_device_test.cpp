#include "platform/emf/emf_device.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>

namespace senvora {
namespace {

std::uint32_t U32At(const QByteArray& data, qsizetype offset) {
    return qFromLittleEndian<std::uint32_t>(data.constData() + offset);
}
std::int32_t I32At(const QByteArray& data, qsizetype offset) {
    return qFromLittleEndian<std::int32_t>(data.constData() + offset);
}

// A small picture with every kind of record the charts use.
QByteArray DrawSample() {
    EmfDevice device(QSize(300, 200));
    QPainter painter(&device);
    painter.fillRect(QRect(0, 0, 300, 200), Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(0, 0, 255));
    painter.drawRect(QRect(20, 30, 100, 50));
    painter.setPen(QPen(QColor(255, 0, 0), 2));
    painter.drawPolyline(QPolygon({QPoint(10, 190), QPoint(150, 120), QPoint(290, 190)}));
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(12);
    painter.setFont(font);
    painter.drawText(QPoint(150, 60), QStringLiteral("Senvora 230,5"));
    painter.translate(0, 100);
    painter.setClipRect(QRect(0, 0, 150, 100));
    painter.setBrush(QBrush(QColor(0, 128, 0), Qt::DiagCrossPattern));
    painter.drawRect(QRect(200, 20, 50, 50)); // clipped away
    painter.end();
    return device.Data();
}

TEST(EmfDevice, RecordsAreWellFormedAndTheHeaderCountsThem) {
    const QByteArray data = DrawSample();
    ASSERT_GE(data.size(), 108);
    EXPECT_EQ(U32At(data, 0), 1u);           // header record
    EXPECT_EQ(U32At(data, 40), 0x464D4520u); // " EMF"
    EXPECT_EQ(U32At(data, 48), std::uint32_t(data.size()));
    EXPECT_EQ(I32At(data, 16), 299); // bounds right, inclusive pixels
    EXPECT_EQ(I32At(data, 20), 199);
    EXPECT_EQ(I32At(data, 32), 7937); // frame right in 0.01 mm: 300 px at 96 dpi, rounded
    std::map<std::uint32_t, int> kinds;
    std::uint32_t count = 0;
    qsizetype at = 0;
    std::uint32_t last = 0;
    while (at < data.size()) {
        const std::uint32_t size = U32At(data, at + 4);
        ASSERT_EQ(size % 4, 0u);
        ASSERT_GE(size, 8u);
        ASSERT_LE(at + size, data.size());
        last = U32At(data, at);
        ++kinds[last];
        ++count;
        at += size;
    }
    EXPECT_EQ(count, U32At(data, 52));
    EXPECT_EQ(last, 14u);    // end of file
    EXPECT_GE(kinds[43], 2); // rectangles
    EXPECT_EQ(kinds[4], 1);  // one polyline
    EXPECT_EQ(kinds[84], 1); // one text
    EXPECT_GE(kinds[38], 2); // pens
    EXPECT_GE(kinds[39], 2); // brushes
    EXPECT_EQ(kinds[82], 1); // one font
    EXPECT_GE(kinds[75], 1); // a clip
}

TEST(EmfDevice, AnOutsideReaderDrawsWhatWasPainted) {
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
    if (converter.isEmpty())
        GTEST_SKIP() << "emf2svg-conv is not installed (scripts/install-deps.sh installs it)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString emf = dir.filePath(QStringLiteral("sample.emf"));
    const QString svg = dir.filePath(QStringLiteral("sample.svg"));
    QFile file(emf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(DrawSample());
    file.close();
    QProcess process;
    // Verbose, so that the reader's own account of each record can be checked too.
    process.start(converter,
                  {QStringLiteral("-v"), QStringLiteral("-i"), emf, QStringLiteral("-o"), svg});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QByteArray account = process.readAllStandardOutput() + process.readAllStandardError();
    ASSERT_EQ(process.exitCode(), 0) << account.toStdString();
    // The reader parses the clip region (it does not apply clips when it draws).
    EXPECT_TRUE(account.contains("rects: 0:{0,100,150,200}")) << account.toStdString();
    QFile svg_file(svg);
    ASSERT_TRUE(svg_file.open(QIODevice::ReadOnly));
    const QByteArray svg_text = svg_file.readAll();
    EXPECT_TRUE(svg_text.contains("Senvora 230,5")) << svg_text.left(2000).toStdString();
    // The picture's size as the reader took it from the header's inclusive bounds.
    EXPECT_TRUE(svg_text.contains("width=\"299.0000\" height=\"199.0000\""));

    QSvgRenderer renderer(svg_text);
    ASSERT_TRUE(renderer.isValid());
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(0, 0, 300, 200));
    painter.end();
    EXPECT_EQ(picture.pixelColor(70, 55), QColor(0, 0, 255));      // inside the blue rectangle
    EXPECT_EQ(picture.pixelColor(250, 30), QColor(255, 255, 255)); // white background
    EXPECT_EQ(picture.pixelColor(150, 120).red(), 255);            // the red polyline's corner
}

} // namespace
} // namespace senvora
