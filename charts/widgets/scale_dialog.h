#pragma once
// The vertical-scale dialog's form: automatic or a fixed range for one axis of a strip chart.
// One instance, created hidden at start-up; the strip panel fills it and shows it modally.

#include <QDialog>

class QCheckBox;
class QCPAxis;
class QCustomPlot;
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
    QCPAxis* Eje = nullptr;
    QCustomPlot* Grafico = nullptr;
    GraficosPanel* PanelGraficos = nullptr;
    int IndiceGrafico = 0;

private:
    void BuildForm();
};

} // namespace senvora
