#pragma once
// The product picture shown on top for three seconds at start-up; after it closes, users of the
// 6290 logger are reminded how to connect it.

#include <QWidget>

class QLabel;
class QTimer;

namespace senvora {

// The instrument type the download dialog restored ("91x", "6480", "Zarbo 718", "6290").
QString StoredInstrumentType();

class TSplashScreen : public QWidget {
    Q_OBJECT
public:
    // Shows itself and starts its timer.
    explicit TSplashScreen(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QTimer* Timer1 = nullptr;

    // Closes the splash (once) and shows the 6290 reminder when it applies.
    void Timer1Timer();
    void Image1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The 460 x 320 product picture.
QPixmap SplashPicture();

} // namespace senvora
