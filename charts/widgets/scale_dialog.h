#pragma once
// The vertical-scale dialog's form: automatic or a fixed range for one axis of a strip chart.
// One instance, created hidden at start-up; the strip panel fills it and shows it modally.

#include <QDialog>
#include <QPointer>
#include <qcustomplot.h>

#include <cstdint>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace senvora {

class GraficosPanel;

class TDialogoGraficos : public QDialog {
    Q_OBJECT
public:
    explicit TDialogoGraficos(QWidget* parent = nullptr);
    ~TDialogoGraficos() override;

    // The one instance of the run; null before it is made and after it is gone.
    static TDialogoGraficos* Instance();
    // How the dialog is run modally; tests replace it so that nothing blocks.
    using Runner = std::function<void(TDialogoGraficos&)>;
    static void SetRunner(Runner runner);

    // Fills the dialog for one axis of strip `strip` of `panel` and runs it.
    void Open(GraficosPanel& panel, int strip, QCPAxis* axis);
    // Fills the dialog for an axis of a chart outside every panel (no strip, so no fixed flag)
    // and runs it at `at`, in global coordinates.
    void OpenForAxis(QCPAxis* axis, const QPoint& at);

    // Handlers, as the form publishes them.
    void EscalaAutomaticaClick();
    void EscalaManualClick();
    void BotonOKClick();
    void BotonCancelarDlgGrafClick();

    QGroupBox* GroupBoxAxis = nullptr;
    QLabel* LabelChannel = nullptr;
    QGroupBox* GroupBoxSettings = nullptr;
    QRadioButton* EscalaAutomatica = nullptr;
    QRadioButton* EscalaManual = nullptr;
    QLineEdit* EscalaInf = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* EscalaSup = nullptr;
    QCheckBox* CheckTodosGraficos = nullptr;
    QPushButton* BotonOK = nullptr;
    QPushButton* BotonCancelarDlgGraf = nullptr;
    QLabel* LabelMaxMustBe = nullptr;
    QLabel* LabelMinInvFormat = nullptr;
    QLabel* LabelMaxInvFormat = nullptr;

    // Set by the opener: the axis to scale, its chart, the panel and the strip index.
    // Both follow their objects: a chart freed since reads as null.
    QPointer<QCPAxis> Eje;
    QPointer<QCustomPlot> Grafico;
    GraficosPanel* PanelGraficos = nullptr;
    int IndiceGrafico = 0;

private:
    void BuildForm();
    void ConnectBehaviour();
    // Shows automatic or manual scaling, names the axis and runs the dialog.
    void Run(bool automatic);
    // Both fields show the axis's bounds; they take typing only for a manual range.
    void ShowAxisBounds(bool editable);
    // The fixed flag of Eje's side on strip `strip`, or null when there is no such strip.
    std::uint8_t* FixedFlag(int strip, bool right) const;
    // Reads both fields for O.K.; on the first fault shows its one message and gives the
    // offending field the axis's bound again, selected.
    bool ReadFields(double& low, double& high);
};

} // namespace senvora
