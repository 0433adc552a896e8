#pragma once
// The trace-colour preferences: 75 colour swatches for the minimum, maximum and average traces
// of each quantity. Its creation at start-up loads the main window's TraceColours from the
// settings, or stores the defaults on the first run; afterwards only OK changes them.

#include "presentation/trace_colours.h"

#include <QDialog>
#include <QPushButton>
#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;

namespace senvora {

class TVP;

// A small square button painted in its colour.
class ColourSwatch : public QPushButton {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);
    std::uint32_t Colour() const { return colour_; }
    void SetColour(std::uint32_t colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t colour_ = 0;
};

class TDialPreferences : public QDialog {
    Q_OBJECT
public:
    // mainWindow: the owner of TraceColours and of the words the row labels take.
    explicit TDialPreferences(TVP* mainWindow, QWidget* parent = nullptr);

    QGroupBox* GroupBoxColores = nullptr;
    QPushButton* BotonColorDefault = nullptr;
    QPushButton* BotonColorOK = nullptr;
    QPushButton* BotonColorCancel = nullptr;

    // The swatch of a colour (BColor<Name><trace>), or nullptr for the 12 colours without one.
    ColourSwatch* Swatch(int group, int trace) const;
    // The row label of a quantity.
    QLabel* RowLabel(int group) const;

    void BotonColorDefaultClick();
    void BotonColorOKClick();
    void BotonColorCancelClick();
    // A click on a swatch: choose its colour.
    void BColorClick(ColourSwatch* swatch);

    // The colour last chosen in the colour dialog during this run; black at first.
    std::uint32_t LastChosenColour = 0;

private:
    void BuildForm();
    void LoadColours();
    void SetRowLabelsFromWords();

    TVP* MainWindow = nullptr;
    std::array<std::array<ColourSwatch*, 3>, kTraceColourGroups> swatches_{};
    std::array<QLabel*, kTraceColourGroups> rowLabels_{};
};

} // namespace senvora
