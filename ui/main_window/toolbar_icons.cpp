/*
 * Draws toolbar and window pictures with QPainter. ToolbarIcon uses the desktop theme's icon when
 * there is one, and otherwise paints a 22-pixel fallback chosen by name from shared shapes
 * (triangle, document, magnifier). ProgramIcon paints one design on a 32-unit grid at five sizes
 * and keeps the result for later calls.
 */
#include "ui/main_window/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cstring>

namespace senvora {

namespace {

constexpr int kSize = 22;

// Fills a triangle with the painter's current brush and no outline; it spans y 5 to 17 with its
// tip at mid-height 11, so Triangle(p, true, 7, 16) has its base at x 7 and its tip at (16, 11).
void Triangle(QPainter& p, bool pointsRight, double left, double right) {
    QPainterPath path;
    if (pointsRight) {
        path.moveTo(left, 5);
        path.lineTo(right, 11);
        path.lineTo(left, 17);
    } else {
        path.moveTo(right, 5);
        path.lineTo(left, 11);
        path.lineTo(right, 17);
    }
    path.closeSubpath();
    p.fillPath(path, p.brush());
}

void DrawDocument(QPainter& p) {
    p.setBrush(Qt::white);
    p.drawRect(5, 3, 12, 16);
    p.drawLine(8, 8, 14, 8);
    p.drawLine(8, 11, 14, 11);
    p.drawLine(8, 14, 12, 14);
}

// The lens runs from 3 to 15 with a bar across at y 9, and plus adds the upright at x 10; the
// handle is drawn last with a 3-pixel round-capped pen.
void DrawMagnifier(QPainter& p, bool plus) {
    p.setBrush(Qt::white);
    p.drawEllipse(3, 3, 12, 12);
    p.drawLine(8, 9, 12, 9);
    if (plus)
        p.drawLine(10, 7, 10, 11);
    p.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(14, 14, 19, 19);
}

// Each branch outlines with the thin ink pen and fills with the accent unless it sets another
// brush; a name not listed here gets the plain document.
void DrawFallback(QPainter& p, const char* name) {
    const QColor ink(40, 40, 40);
    const QColor accent(30, 100, 180);
    p.setPen(QPen(ink, 1.2));
    p.setBrush(accent);
    // go-first sets a bar at x 5 to 7 against the left-pointing tip at 7; go-last mirrors it with
    // the tip at 15 and the bar from 15 to 17.
    if (std::strcmp(name, "go-first") == 0) {
        p.fillRect(QRectF(5, 5, 2, 12), accent);
        Triangle(p, false, 7, 16);
    } else if (std::strcmp(name, "go-previous") == 0) {
        Triangle(p, false, 6, 15);
    } else if (std::strcmp(name, "go-next") == 0) {
        Triangle(p, true, 7, 16);
    } else if (std::strcmp(name, "go-last") == 0) {
        Triangle(p, true, 6, 15);
        p.fillRect(QRectF(15, 5, 2, 12), accent);
    } else if (std::strcmp(name, "zoom-in") == 0) {
        DrawMagnifier(p, true);
    } else if (std::strcmp(name, "zoom-out") == 0) {
        DrawMagnifier(p, false);
    } else if (std::strcmp(name, "document-open") == 0) {
        p.setBrush(QColor(230, 190, 80));
        p.drawRect(3, 7, 16, 11);
        p.drawRect(3, 5, 6, 2);
    } else if (std::strcmp(name, "document-save") == 0) {
        p.drawRect(3, 3, 16, 16);
        p.setBrush(Qt::white);
        p.drawRect(6, 3, 10, 6);
        p.drawRect(6, 12, 10, 7);
    } else if (std::strcmp(name, "document-print") == 0) {
        p.setBrush(Qt::white);
        p.drawRect(6, 3, 10, 6);
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(3, 9, 16, 7);
        p.setBrush(Qt::white);
        p.drawRect(6, 14, 10, 5);
    } else if (std::strcmp(name, "document-export") == 0) {
        DrawDocument(p);
        p.setBrush(accent);
        Triangle(p, true, 13, 20);
    } else if (std::strcmp(name, "go-down") == 0) {
        p.setBrush(QColor(60, 160, 60));
        QPainterPath path;
        path.moveTo(7, 3);
        path.lineTo(15, 3);
        path.lineTo(15, 10);
        path.lineTo(19, 10);
        path.lineTo(11, 19);
        path.lineTo(3, 10);
        path.lineTo(7, 10);
        path.closeSubpath();
        p.drawPath(path);
    } else if (std::strcmp(name, "preferences-system") == 0) {
        p.setBrush(QColor(150, 150, 150));
        p.drawEllipse(4, 4, 14, 14);
        p.setBrush(Qt::white);
        p.drawEllipse(8, 8, 6, 6);
    } else {
        DrawDocument(p);
    }
}

} // namespace

QIcon ProgramIcon() {
    // Built once, on the first call; later calls return that same icon.
    static const QIcon icon = [] {
        QIcon drawn;
        for (const int size : {16, 24, 32, 48, 64}) {
            QPixmap pixmap(size, size);
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            // At 16 pixels the scale is 0.5, so the 30-unit face becomes 15 pixels.
            p.scale(size / 32.0, size / 32.0);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x1f, 0x4e, 0x9c));
            p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
            QPainterPath wave;
            wave.moveTo(5, 16);
            wave.cubicTo(9, 4, 12, 4, 16, 16);
            wave.cubicTo(20, 28, 23, 28, 27, 16);
            p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(wave);
            p.end();
            drawn.addPixmap(pixmap);
        }
        return drawn;
    }();
    return icon;
}

QIcon ToolbarIcon(const char* name) {
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawFallback(painter, name);
    // Painting is ended before the pixmap is wrapped in the icon.
    painter.end();
    return QIcon(pixmap);
}

} // namespace senvora
