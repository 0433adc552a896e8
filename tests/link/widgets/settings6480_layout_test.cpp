// The KQ6480 settings form keeps its layout in English and makes room for longer translations.
#include "link/widgets/settings6480_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace senvora {
namespace {

// Whether `inner` lies wholly inside `outer`'s client area.
bool Inside(const QWidget& inner, const QWidget& outer) {
    // The rectangle starts at (0,0) because Qt gives inner.geometry() in its parent's coordinates,
    // so the check is meaningful only when outer is inner's parent.
    return QRect(QPoint(0, 0), outer.size()).contains(inner.geometry());
}

// The English form must keep its fixed size and positions. Once two captions are widened,
// FitTranslatedTexts must widen the label and button columns without overlaps and keep every
// widget inside the group box.
TEST(Settings6480Layout, EnglishKeepsTheFormAndLongCaptionsWidenTheirColumns) {
    TDlgSettings6480 dialog;
    EXPECT_EQ(dialog.size(), QSize(403, 305));
    EXPECT_EQ(dialog.EditDipLevel->x(), 192);
    EXPECT_EQ(dialog.ButtonBorrarMemoria->geometry(), QRect(200, 196, 170, 26));

    // Sixty wide glyphs are far wider than the original label column, so the layout has to move
    // the edit column to the right.
    dialog.LabelSwellLevel->setText(QString(60, QLatin1Char('W')));
    dialog.ButtonLeerSettings->setText(QString(50, QLatin1Char('W')));
    dialog.FitTranslatedTexts();

    const QLabel* label = dialog.LabelSwellLevel;
    EXPECT_GE(label->width(), label->sizeHint().width());
    EXPECT_LT(label->geometry().right(), dialog.EditSwellLevel->x());
    EXPECT_LT(dialog.EditSwellLevel->geometry().right(), dialog.LabelVoltiosSwell->x());
    // The three inputs still share one x, so the whole edit column moves together and not only the
    // swell row.
    EXPECT_EQ(dialog.EditDipLevel->x(), dialog.EditSwellLevel->x());
    EXPECT_EQ(dialog.BoxRecordingInterval->x(), dialog.EditSwellLevel->x());

    for (const QPushButton* button : {dialog.ButtonLeerSettings, dialog.ButtonBorrarMemoria,
                                      dialog.ButtonAceptarSettings, dialog.ButtonCancelar}) {
        // Every button is measured against the long button's hint, so all four buttons share one
        // widened width rather than each fitting its own text.
        EXPECT_GE(button->width(), dialog.ButtonLeerSettings->sizeHint().width());
        EXPECT_TRUE(Inside(*button, *dialog.GroupBoxSettings));
    }
    // The two button columns must not overlap, and each column keeps its shared left edge.
    EXPECT_LT(dialog.ButtonLeerSettings->geometry().right(), dialog.ButtonBorrarMemoria->x());
    EXPECT_EQ(dialog.ButtonAceptarSettings->x(), dialog.ButtonLeerSettings->x());
    EXPECT_EQ(dialog.ButtonCancelar->x(), dialog.ButtonBorrarMemoria->x());
    for (const QWidget* value : {static_cast<const QWidget*>(dialog.LabelVoltiosSwell),
                                 static_cast<const QWidget*>(dialog.LabelTimeTypical)})
        EXPECT_TRUE(Inside(*value, *dialog.GroupBoxSettings));
    // Widening the columns must not push the group box past the dialog's own size.
    EXPECT_TRUE(Inside(*dialog.GroupBoxSettings, dialog));
}

} // namespace
} // namespace senvora
