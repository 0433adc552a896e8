#pragma once
// Reads back what a test printed to PDF with poppler's own tools: the page count and sizes
// (pdfinfo), every word with its box (pdftotext -bbox), and a page as a grey image (pdftoppm).
// Word boxes are given in the printer's device units at `dpi` (300 unless told).

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace senvora::testing {

struct PdfWord {
    int Page = 0; // from 1
    QString Text;
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    double CentreX() const { return (Left + Right) / 2; }
    double Height() const { return Bottom - Top; }
};

inline QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct PdfPage {
    double WidthPt = 0, HeightPt = 0;
};

// The pages' sizes in points, in order.
inline std::vector<PdfPage> PdfPageSizes(const QString& path) {
    const QString info =
        RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                            QStringLiteral("-l"), QStringLiteral("9999"), path});
    std::vector<PdfPage> pages;
    static const QRegularExpression size(
        QStringLiteral(R"re(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)re"));
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return pages;
}

inline std::vector<PdfWord> PdfWords(const QString& path, double dpi = 300) {
    const QString html =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    std::vector<PdfWord> words;
    const double scale = dpi / 72.0;
    int page = 0;
    static const QRegularExpression token(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""));
        words.push_back({page, text, m.captured(1).toDouble() * scale,
                         m.captured(2).toDouble() * scale, m.captured(3).toDouble() * scale,
                         m.captured(4).toDouble() * scale});
    }
    return words;
}

// The first word on `page` whose text is `text`; null when there is none.
inline const PdfWord* FindWord(const std::vector<PdfWord>& words, int page, const QString& text) {
    for (const PdfWord& word : words)
        if (word.Page == page && word.Text == text)
            return &word;
    return nullptr;
}

// The words of one page joined by blanks in reading order, for "contains" checks.
inline QString PageText(const std::vector<PdfWord>& words, int page) {
    QStringList texts;
    for (const PdfWord& word : words)
        if (word.Page == page)
            texts << word.Text;
    return texts.join(QLatin1Char(' '));
}

// Page `page` (from 1) as a grey image at `dpi`.
inline QImage RasterisePage(const QString& path, int page, int dpi) {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), QStringLiteral("-singlefile"), path, base});
    return QImage(base + QStringLiteral(".pgm"));
}

// Pixels darker than mid grey inside `rect` (in the image's pixels).
inline int DarkPixels(const QImage& image, const QRect& rect) {
    int dark = 0;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

} // namespace senvora::testing
