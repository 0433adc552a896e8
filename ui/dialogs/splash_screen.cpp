/*
 * Shows a frameless splash window with a painted picture, centred on the screen, for three seconds
 * at start-up. The constructor shows it and starts the timer. Either the timeout or a click on the
 * picture goes through Timer1Timer, which stops the timer and closes the window. Closing shows a
 * serial-cable reminder when the download dialog's stored instrument type is "6290".
 */
#include "ui/dialogs/splash_screen.h"

#include "link/widgets/download_dialog.h"
#include "platform/i18n.h"
#include "platform/prompts.h"
#include "platform/widgets/form_translator.h"
#include "ui/forms.h"
#include "ui/guarded.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace senvora {

// Returns an empty string while the download dialog does not exist, so no reminder is shown.
QString StoredInstrumentType() {
    return DialDescarga != nullptr ? DialDescarga->InstrumentType : QString();
}

// Paints a 460 by 320 picture: a vertical blue gradient, a faint grid, three sine traces and the
// title texts.
QPixmap SplashPicture() {
    QPixmap picture(460, 320);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, 320);
    background.setColorAt(0, QColor(18, 52, 96));
    background.setColorAt(1, QColor(6, 20, 40));
    p.fillRect(picture.rect(), background);

    // Three phase traces over a faint grid.
    p.setPen(QPen(QColor(255, 255, 255, 30), 1));
    // Vertical grid lines are drawn every 40 pixels from x 20 to 420. Horizontal lines are drawn
    // every 35 pixels at y 150, 185, 220, 255 and 290.
    for (int x = 20; x < 460; x += 40)
        p.drawLine(x, 150, x, 290);
    for (int y = 150; y <= 290; y += 35)
        p.drawLine(20, y, 440, y);
    const QColor phases[3] = {QColor(230, 80, 70), QColor(250, 200, 60), QColor(90, 170, 250)};
    for (int k = 0; k < 3; ++k) {
        QPainterPath path;
        for (int x = 20; x <= 440; ++x) {
            // Each trace covers two full cycles over 420 pixels, with amplitude 55 around y 220,
            // and each phase lags the one before by a third of a cycle. At x 20, phase 0 sits at
            // 220 and phase 1 at about 267.6.
            const double y = 220 - 55 * std::sin((x - 20) / 420.0 * 4 * M_PI - k * 2 * M_PI / 3);
            if (x == 20)
                path.moveTo(x, y);
            else
                path.lineTo(x, y);
        }
        p.setPen(QPen(phases[k], 2.5));
        p.drawPath(path);
    }

    p.setPen(Qt::white);
    QFont title("Arial", 34, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(0, 30, 460, 60), Qt::AlignCenter, "Senvora");
    QFont subtitle("Arial", 11);
    p.setFont(subtitle);
    p.setPen(QColor(200, 215, 235));
    p.drawText(QRect(0, 88, 460, 24), Qt::AlignCenter, "Power quality recordings");
    p.setFont(QFont("Arial", 9));
    p.drawText(QRect(0, 296, 450, 20), Qt::AlignRight | Qt::AlignVCenter, "Zarbo  2.7.1");
    return picture;
}

TSplashScreen::TSplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("SplashScreen");
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(SplashPicture());
    // The label has no click signal, so the splash filters its mouse presses instead.
    Image1->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
    setFixedSize(460, 320);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, Guarded([this] { Timer1Timer(); }));

    TranslateForm(this);

    // Centred on the available area of the screen, when one is known.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // The window shows itself and starts counting on construction; no caller needs to call show().
    show();
    Timer1->start();
}

bool TSplashScreen::eventFilter(QObject* watched, QEvent* event) {
    // A press on the picture is consumed and closes the splash early.
    if (watched == Image1 && event->type() == QEvent::MouseButtonPress) {
        RunGuarded([this] { Image1Click(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TSplashScreen::Image1Click() {
    Timer1Timer();
}

// Reached both from the timeout and from a click on the picture.
void TSplashScreen::Timer1Timer() {
    // A click after the timer stopped must not show the reminder again.
    if (!Timer1->isActive())
        return;
    Timer1->stop();
    close();
    if (StoredInstrumentType() == "6290")
        ShowMessage(Translate(
            "6290 Mirathon. Switch the instrument on BEFORE connecting the serial cable"));
}

} // namespace senvora
