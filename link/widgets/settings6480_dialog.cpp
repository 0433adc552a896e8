#include "link/widgets/settings6480_dialog.h"

#include "platform/i18n.h"
#include "platform/prompts.h"
#include "platform/serial/serial_port.h"
#include "platform/widgets/form_translator.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace senvora {

namespace {

template <class Widget>
Widget* Make(QWidget* parent, Widget*& member, const char* name, const QString& text,
             const QRect& geometry) {
    member = new Widget(text, parent);
    member->setObjectName(name);
    member->setGeometry(geometry);
    return member;
}

} // namespace

TDlgSettings6480::TDlgSettings6480(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("DlgSettings6480");
    BuildForm();
    TranslateForm(this);
    ConnectButtons();
}

void TDlgSettings6480::ConnectButtons() {
    connect(ButtonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The instrument conversation behind these is not part of this version yet: each says so,
    // as the other commands that are not built yet do, instead of doing nothing.
    const struct {
        QPushButton* button;
        const char* what;
    } unbuilt[] = {
        {ButtonLeerSettings, "Reading the KQ6480 settings"},
        {ButtonBorrarMemoria, "Erasing the KQ6480 memory"},
        {ButtonAceptarSettings, "Applying the KQ6480 settings"},
    };
    for (const auto& command : unbuilt) {
        const char* what = command.what;
        connect(command.button, &QPushButton::clicked, this, [what] {
            ShowMessage(Translate(what) + Translate(" is not available in this version."),
                        QStringLiteral("Senvora"));
        });
    }
}

void TDlgSettings6480::BuildForm() {
    setWindowTitle("Zarbo KQ6480 Settings");
    setModal(true);
    setFixedSize(403, 305);

    GroupBoxSettings = new QGroupBox("Settings", this);
    GroupBoxSettings->setObjectName("GroupBoxSettings");
    GroupBoxSettings->setGeometry(8, 8, 387, 289);
    QWidget* g = GroupBoxSettings;

    Make(g, LabelMemoria, "LabelMemoria", "Memory Used", QRect(16, 24, 170, 18));
    Make(g, LabelMemoriaUsada, "LabelMemoriaUsada", QString(), QRect(192, 24, 60, 18));
    LabelMemoriaUsada->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Make(g, LabelBytes, "LabelBytes", "%", QRect(256, 24, 20, 18));

    Make(g, LabelInterval, "LabelInterval", "Recording Interval", QRect(16, 54, 170, 18));
    BoxRecordingInterval = new QComboBox(g);
    BoxRecordingInterval->setObjectName("BoxRecordingInterval");
    BoxRecordingInterval->setEditable(false);
    BoxRecordingInterval->addItems(
        {"1s", "2s", "5s", "10s", "30s", "1m", "5m", "10m", "15m", "20m"});
    BoxRecordingInterval->setCurrentIndex(-1);
    BoxRecordingInterval->setGeometry(192, 50, 90, 24);

    Make(g, LabelTypicalMeasurements, "LabelTypicalMeasurements", "Typical Continuous Measurement",
         QRect(16, 84, 200, 18));
    Make(g, LabelTimeTypical, "LabelTimeTypical", QString(), QRect(192, 104, 190, 18));

    Make(g, LabelDipLevel, "LabelDipLevel", "Dip Threshold", QRect(16, 134, 170, 18));
    EditDipLevel = new QLineEdit(g);
    EditDipLevel->setObjectName("EditDipLevel");
    EditDipLevel->setGeometry(192, 130, 60, 24);
    Make(g, LabelVoltiosDip, "LabelVoltiosDip", "V", QRect(256, 134, 20, 18));

    Make(g, LabelSwellLevel, "LabelSwellLevel", "Swell Threshold", QRect(16, 164, 170, 18));
    EditSwellLevel = new QLineEdit(g);
    EditSwellLevel->setObjectName("EditSwellLevel");
    EditSwellLevel->setGeometry(192, 160, 60, 24);
    Make(g, LabelVoltiosSwell, "LabelVoltiosSwell", "V", QRect(256, 164, 20, 18));

    Make(g, ButtonLeerSettings, "ButtonLeerSettings", "Read KQ6480 Settings",
         QRect(16, 196, 170, 26));
    Make(g, ButtonBorrarMemoria, "ButtonBorrarMemoria", "Erase Recorded Data",
         QRect(200, 196, 170, 26));
    Make(g, ButtonAceptarSettings, "ButtonAceptarSettings", "Apply", QRect(16, 226, 170, 26));
    Make(g, ButtonCancelar, "ButtonCancelar", "Cancel", QRect(200, 226, 170, 26));

    Make(g, LabelRecordingText1, "LabelRecordingText1", "Recording starts next time",
         QRect(8, 256, 371, 14));
    Make(g, LabelRecordingText2, "LabelRecordingText2", "the KQ6480 is plugged in",
         QRect(8, 270, 371, 14));
    LabelRecordingText1->setAlignment(Qt::AlignHCenter);
    LabelRecordingText2->setAlignment(Qt::AlignHCenter);

    // Below the client area: never seen, only read.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(8, 320, 387, 120);
    const struct {
        QLabel* TDlgSettings6480::*member;
        const char* name;
        const char* caption;
    } hidden[] = {
        {&TDlgSettings6480::LabelNotEnoughParameters, "LabelNotEnoughParameters",
         "There are not enough parameters"},
        {&TDlgSettings6480::LabelDipThreshold, "LabelDipThreshold",
         "Dip threshold is out of range (0 - 300V)"},
        {&TDlgSettings6480::LabelSwellThreshold, "LabelSwellThreshold",
         "Swell threshold is out of range (0 - 300V)"},
        {&TDlgSettings6480::LabelSwellGreaterDip, "LabelSwellGreaterDip",
         "Swell threshold must be at least 5 Volts greater than Dip threshold"},
        {&TDlgSettings6480::LabelEraseMemory, "LabelEraseMemory",
         "Recorded data will be erased. Continue?"},
        {&TDlgSettings6480::LabelForzarBorrado, "LabelForzarBorrado",
         "Memory must be erased before applying a different recording interval."},
        {&TDlgSettings6480::Label0, "Label0", " days "},
        {&TDlgSettings6480::Label1, "Label1", " hours "},
        {&TDlgSettings6480::Label2, "Label2", " minutes"},
    };
    int top = 450;
    for (const auto& label : hidden) {
        Make(this, this->*label.member, label.name, label.caption, QRect(8, top, 387, 16));
        top += 18;
    }

    VaComm6480 = new SerialPort(this);
    VaComm6480->setObjectName("VaComm6480");
    VaComm6480->SetDtrControl(LineControl::Disabled);
    VaComm6480->SetRtsControl(LineControl::Disabled);
    RelojRespuesta = new QTimer(this);
    RelojRespuesta->setObjectName("RelojRespuesta");
}

} // namespace senvora
