#pragma once
// The download dialog: created hidden at start-up, shown by the main window's Download command.
// Its creation restores the selected port entry, the save folder and the last instrument type
// from the settings (or stores the defaults on the first run) and loads the 91x vendor library.

#include <QDialog>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLibrary;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace senvora {

class SerialPort;

// The settings the dialog keeps, as read at creation.
struct DownloadSettings {
    int portIndex = 0;
    QString saveFolder;
    QString instrumentType = "91x";
};

// The stored settings; nothing when the program's key does not exist yet. A value that cannot
// be read takes its default; texts end at a NUL, as the values were once stored with one.
std::optional<DownloadSettings> ReadDownloadSettings();
void WriteDownloadSettings(const DownloadSettings& settings);

class TDialDescarga : public QDialog {
    Q_OBJECT
public:
    // Hands the settings read at creation to the form that shows the port selector, the settings
    // button and the save folder; `stored` is false when they are the defaults of a first run.
    using SettingsRestored = std::function<void(const DownloadSettings& settings, bool stored)>;
    explicit TDialDescarga(SettingsRestored restored = {}, QWidget* parent = nullptr);
    ~TDialDescarga() override;

    QProgressBar* BarraDescarga = nullptr;
    QLabel* Mensa = nullptr;
    QLabel* StaticText1 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* MediryBorrar = nullptr;
    QPushButton* NoMedir = nullptr;
    QLabel* StaticText2 = nullptr;
    QPushButton* Area1 = nullptr;
    QPushButton* Area2 = nullptr;
    QPushButton* Area3 = nullptr;
    QPushButton* Cancelar = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* EtiquetaMe = nullptr;
    QLabel* MemoriaUsada = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Velocidad = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QLabel* EtiquetaPa = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QLabel* EtiquetaErrores = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* InicModem = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* NumeroTelefono = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QLabel* CadenaConexion = nullptr;
    QTimer* RelojRespuesta = nullptr;
    SerialPort* VaComm1 = nullptr;

    // Message buffer handed to the 91x vendor library.
    char VendorMessage[128] = {};
    // The loaded 91x vendor library; nullptr when it could not be loaded.
    QLibrary* VendorLibrary = nullptr;
    // The type of the last download: "91x", "6480", "Zarbo 718" or "6290".
    QString InstrumentType;
    std::atomic<bool> DownloadDone{false};
    std::vector<char> RxChunk = std::vector<char>(65536);

private:
    SettingsRestored restored_;

    void BuildForm();
    void RestoreSettings();
    void LoadVendorLibrary();
};

} // namespace senvora
