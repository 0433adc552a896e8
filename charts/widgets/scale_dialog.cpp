/*
 * Lays out the vertical scale dialog entirely in code with fixed pixel geometry. Each widget's
 * object name equals its member name. Names are set before TranslateForm runs, after
 * ConnectBehaviour. The range fields start disabled, and three error labels are made hidden from a
 * table of member pointers.
 */
#include "charts/widgets/scale_dialog.h"

#include "platform/widgets/form_translator.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace senvora {

// A tool window kept above others; BuildForm also makes it modal.
TDialogoGraficos::TDialogoGraficos(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("DialogoGraficos");
    BuildForm();
    ConnectBehaviour();
    TranslateForm(this);
}

void TDialogoGraficos::BuildForm() {
    setWindowTitle("Vertical Scale");
    setModal(true);
    setFixedSize(300, 196);

    GroupBoxAxis = new QGroupBox("Axis", this);
    GroupBoxAxis->setObjectName("GroupBoxAxis");
    GroupBoxAxis->setGeometry(8, 4, 284, 44);
    LabelChannel = new QLabel(GroupBoxAxis);
    LabelChannel->setObjectName("LabelChannel");
    LabelChannel->setGeometry(10, 18, 264, 18);

    GroupBoxSettings = new QGroupBox("Settings", this);
    GroupBoxSettings->setObjectName("GroupBoxSettings");
    GroupBoxSettings->setGeometry(8, 52, 284, 100);
    EscalaAutomatica = new QRadioButton("Automatic", GroupBoxSettings);
    EscalaAutomatica->setObjectName("EscalaAutomatica");
    EscalaAutomatica->setGeometry(10, 18, 200, 20);
    EscalaManual = new QRadioButton("From", GroupBoxSettings);
    EscalaManual->setObjectName("EscalaManual");
    EscalaManual->setGeometry(10, 44, 64, 20);
    EscalaInf = new QLineEdit(GroupBoxSettings);
    EscalaInf->setObjectName("EscalaInf");
    EscalaInf->setGeometry(76, 42, 84, 24);
    // Both range fields start disabled.
    EscalaInf->setEnabled(false);
    StaticText2 = new QLabel("to ", GroupBoxSettings);
    StaticText2->setObjectName("StaticText2");
    StaticText2->setGeometry(166, 46, 24, 18);
    EscalaSup = new QLineEdit(GroupBoxSettings);
    EscalaSup->setObjectName("EscalaSup");
    EscalaSup->setGeometry(190, 42, 84, 24);
    EscalaSup->setEnabled(false);
    CheckTodosGraficos = new QCheckBox("Apply to all graphs", GroupBoxSettings);
    CheckTodosGraficos->setObjectName("CheckTodosGraficos");
    CheckTodosGraficos->setGeometry(10, 72, 264, 20);

    BotonOK = new QPushButton("O.K.", this);
    BotonOK->setObjectName("BotonOK");
    BotonOK->setGeometry(120, 162, 80, 26);
    BotonOK->setDefault(true); // Enter in a field means O.K.
    BotonCancelarDlgGraf = new QPushButton("Cancel", this);
    BotonCancelarDlgGraf->setObjectName("BotonCancelarDlgGraf");
    BotonCancelarDlgGraf->setGeometry(210, 162, 80, 26);

    // Each entry holds a pointer to the label member to fill, the object name and the caption for
    // one hidden message label.
    const struct {
        QLabel* TDialogoGraficos::*member;
        const char* name;
        const char* caption;
    } hidden[] = {
        {&TDialogoGraficos::LabelMaxMustBe, "LabelMaxMustBe",
         "Maximum must be higher than minimum"},
        {&TDialogoGraficos::LabelMinInvFormat, "LabelMinInvFormat",
         "Minimum value: Invalid format. (Use ##,###)"},
        {&TDialogoGraficos::LabelMaxInvFormat, "LabelMaxInvFormat",
         "Maximum value: Invalid format. (Use ##,###)"},
    };
    for (const auto& label : hidden) {
        auto* widget = new QLabel(label.caption, this);
        widget->setObjectName(label.name);
        widget->hide();
        // Stores the new label in the member that the entry points to.
        this->*label.member = widget;
    }
}

} // namespace senvora
