/*
 * Builds the download dialog's form, stores and restores its settings, and loads the 91x vendor
 * library. The constructor keeps a fixed order: the widgets are created first, then the
 * conversation wiring that uses them, then the stored settings and the library. Translation comes
 * last, and the placed texts are resized once their words are known. The settings helpers read and
 * write through OpenSettings, and only the presence of the settings group decides whether a first
 * run is reported.
 */
#include "link/widgets/download_dialog.h"
#include "link/widgets/thread_download.h"

#include "link/download_protocols.h"
#include "platform/serial/serial_port.h"
#include "platform/settings.h"
#include "platform/widgets/form_translator.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLibrary>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace senvora {

namespace {

QString TextUpToNul(const QString& text) {
    // "abc\0xyz" becomes "abc"; a text without a NUL is returned whole.
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

// Creates the widget, stores its pointer into the caller's member, names it, moves it and sizes it
// to its text.
template <class Widget>
Widget* Place(QWidget* parent, Widget*& member, const char* name, const QString& text, int left,
              int top) {
    member = new Widget(text, parent);
    member->setObjectName(name);
    member->move(left, top);
    member->adjustSize();
    return member;
}

// A 240 by 40 box at the left margin with one label inside; it starts hidden, and showEvent hides
// three of them again on every show.
QGroupBox* ReadOut(QWidget* parent, QGroupBox*& group, const char* groupName, const char* caption,
                   QLabel*& label, const char* labelName, int top) {
    group = new QGroupBox(caption, parent);
    group->setObjectName(groupName);
    group->setGeometry(8, top, 240, 40);
    label = new QLabel(group);
    label->setObjectName(labelName);
    label->setGeometry(8, 16, 224, 18);
    group->hide();
    return group;
}

} // namespace

std::optional<DownloadSettings> ReadDownloadSettings() {
    auto settings = OpenSettings();
    // A missing group yields nullopt, which RestoreSettings treats as a first run. Each value is
    // read on its own: a port that does not convert to an int leaves the default 0.
    if (!settings->childGroups().contains(kSettingsGroup))
        return std::nullopt;
    DownloadSettings stored;
    bool ok = false;
    const int index = settings->value(kPortKey).toInt(&ok);
    if (ok)
        stored.portIndex = index;
    const QVariant folder = settings->value(kSaveFolderKey);
    if (folder.isValid())
        stored.saveFolder = TextUpToNul(folder.toString());
    const QVariant type = settings->value(kInstrumentTypeKey);
    if (type.isValid())
        stored.instrumentType = TextUpToNul(type.toString());
    return stored;
}

void WriteDownloadSettings(const DownloadSettings& stored) {
    auto settings = OpenSettings();
    // With the store read-only nothing is written, and no error is reported.
    if (!settings->isWritable())
        return;
    settings->setValue(kPortKey, stored.portIndex);
    settings->setValue(kSaveFolderKey, stored.saveFolder);
    settings->setValue(kInstrumentTypeKey, stored.instrumentType);
    settings->sync();
}

TDialDescarga::TDialDescarga(SettingsRestored restored, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      ProtocolFactory(CreateDownloadProtocol), restored_(std::move(restored)) {
    setObjectName("DialDescarga");
    BuildForm();
    ConnectConversation();
    RestoreSettings();
    LoadVendorLibrary();
    TranslateForm(this);
    // The placed texts take the size of their words, which are known only once translated.
    for (QWidget* placed : {static_cast<QWidget*>(StaticText1), static_cast<QWidget*>(StaticText2),
                            static_cast<QWidget*>(Button4), static_cast<QWidget*>(MediryBorrar),
                            static_cast<QWidget*>(NoMedir), static_cast<QWidget*>(Area1),
                            static_cast<QWidget*>(Area2), static_cast<QWidget*>(Area3),
                            static_cast<QWidget*>(Cancelar)})
        placed->adjustSize();
}

TDialDescarga::~TDialDescarga() = default;

void TDialDescarga::BuildForm() {
    setWindowTitle("Download");
    setModal(false);
    // The client area is 106 pixels tall, so widgets placed lower (the prompt at 312, the area
    // buttons at 392, the readouts from 460) stay out of sight until a question moves them in.
    setFixedSize(kClientWidth, kClientHeight);

    BarraDescarga = new QProgressBar(this);
    BarraDescarga->setObjectName("BarraDescarga");
    BarraDescarga->setRange(0, 100);
    BarraDescarga->setValue(0);
    BarraDescarga->setGeometry(8, 16, 481, 16);
    Place(this, Mensa, "Mensa", QString(), 16, 40);

    QFont prompt = font();
    prompt.setPixelSize(16);
    Place(this, StaticText1, "StaticText1", "Download complete. Keep Measuring?", 8, 312);
    StaticText1->setFont(prompt);
    StaticText1->adjustSize();
    Place(this, Button4, "Button4", "Yes", 8, 336);
    Place(this, MediryBorrar, "MediryBorrar", "Yes, and Erase memory", 168, 336);
    Place(this, NoMedir, "NoMedir", "No", 360, 336);
    Place(this, StaticText2, "StaticText2", "Select Recording Area", 8, 368);
    StaticText2->setFont(prompt);
    StaticText2->adjustSize();
    Place(this, Area1, "Area1", "Area 1", 8, 392);
    Place(this, Area2, "Area2", "Area 2", 88, 392);
    Place(this, Area3, "Area3", "Area 3", 168, 392);
    Place(this, Cancelar, "Cancelar", "Cancel", 88, 136);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(256, 168, 225, 137);
    Memo1->setReadOnly(true);
    Place(this, EtiquetaMe, "EtiquetaMe", "Memory used=", 8, 144);
    EtiquetaMe->hide();
    Place(this, MemoriaUsada, "MemoriaUsada", "Memory used=", 8, 440);

    ReadOut(this, GroupBox1, "GroupBox1", "Transmission speed (cps)", Velocidad, "Velocidad", 460);
    ReadOut(this, GroupBox5, "GroupBox5", "Packets received", EtiquetaPa, "EtiquetaPa", 504);
    ReadOut(this, GroupBox6, "GroupBox6", "Errors", EtiquetaErrores, "EtiquetaErrores", 548);
    ReadOut(this, GroupBox2, "GroupBox2", "Modem Initialisation String", InicModem, "InicModem",
            592);
    ReadOut(this, GroupBox3, "GroupBox3", "Telephone number", NumeroTelefono, "NumeroTelefono",
            636);
    ReadOut(this, GroupBox4, "GroupBox4", "Connection String", CadenaConexion, "CadenaConexion",
            680);

    // The dialog owns the port as its parent. Both lines start disabled; the Torvik route switches
    // them to handshake before opening.
    VaComm1 = new SerialPort(this);
    VaComm1->setObjectName("VaComm1");
    VaComm1->SetDtrControl(LineControl::Disabled);
    VaComm1->SetRtsControl(LineControl::Disabled);
}

void TDialDescarga::RestoreSettings() {
    InstrumentType.clear();
    const std::optional<DownloadSettings> stored = ReadDownloadSettings();
    // On a first run the defaults are reported with false and written at once, so the next start
    // finds the group and reports stored values with true.
    if (!stored) {
        const DownloadSettings defaults;
        if (restored_)
            restored_(defaults, false);
        InstrumentType = defaults.instrumentType;
        WriteDownloadSettings(defaults);
        return;
    }
    if (restored_)
        restored_(*stored, true);
    InstrumentType = stored->instrumentType;
}

void TDialDescarga::LoadVendorLibrary() {
    // Only from the program's own folder, never by bare name or from the working directory.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("libZarbo_91x.so");
    auto* library = new QLibrary(path, this);
    if (library->load()) {
        VendorLibrary = library;
    } else {
        delete library;
        VendorLibrary = nullptr;
    }
}

} // namespace senvora
