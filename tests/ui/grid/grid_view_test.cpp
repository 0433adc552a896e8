// The spreadsheet page of a shown data window: its header and column boxes, the listing from
// the scroll position, and the keys and wheel that move it by one record.
#include "model/data_file.h"
#include "model/record_tags.h"
#include "presentation/row_formats.h"
#include "tests/ui/main_window/translated_window_fixture.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace senvora {
namespace {

const DateTime kStart = EncodeDate(2026, 5, 3);

// Records of one row each (voltage on phase 1), one a minute, the value telling the index.
RecordList Minutes(int count) {
    RecordList records;
    for (int i = 0; i < count; ++i) {
        auto m = std::make_unique<Medida>();
        m->Time = kStart + i * kOneMinute;
        m->Present[0] = 1;
        m->Min[0] = m->Avg[0] = m->Max[0] = static_cast<float>(i);
        records.push_back(std::move(m));
    }
    return records;
}

class GridViewTest : public TranslatedWindowTest {
protected:
    TVen1* Show(RecordList records, Configuration config = {}) {
        TVen1* data = TVen1::CreateInArea(window.MdiArea);
        data->Records = std::move(records);
        data->Config = std::move(config);
        data->ShowDataSet();
        data->HojaPestanyas->setCurrentIndex(kPageSpreadsheet);
        QCoreApplication::processEvents();
        return data;
    }

    static std::string Cell(const TVen1* w, int row, int column) {
        const QTableWidgetItem* item = w->Rejilla->item(row, column);
        return item ? item->text().toStdString() : std::string();
    }
    // The record shown in the first listed row (its phase 1 average).
    static std::string FirstListed(const TVen1* w) { return Cell(w, 0, 4); }

    static void Key(TVen1* w, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w->Rejilla, &press);
    }
    static void Wheel(TVen1* w, int delta) {
        const QPointF at(10, 10);
        QWheelEvent wheel(at, w->Rejilla->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w->Rejilla->viewport(), &wheel);
    }
};

TEST_F(GridViewTest, ListsTheRecordsUnderTheHeader) {
    TVen1* w = Show(Minutes(100));
    EXPECT_EQ(w->Rejilla->columnCount(), 18);
    EXPECT_EQ(w->Rejilla->horizontalHeaderItem(0)->text(), "Date");
    EXPECT_EQ(w->Rejilla->horizontalHeaderItem(16)->text(), "Total Avg");
    EXPECT_EQ(w->Rejilla->columnWidth(0), 160);
    EXPECT_EQ(w->Rejilla->columnWidth(1), 147);
    EXPECT_EQ(Cell(w, 0, 0), RecordTimeText(kStart, QLocale()).toStdString());
    EXPECT_EQ(Cell(w, 0, 1), "Voltage");
    EXPECT_EQ(FirstListed(w), "0 V");
    const int visible = w->GridVisibleRows();
    ASSERT_GT(visible, 3);
    EXPECT_EQ(Cell(w, visible - 1, 4), std::to_string(visible - 1) + " V");
}

// Where the fixed Date and Function columns end, in the grid's viewport.
constexpr int kFixedEdge = 160 + 147;

// The grid opens at its first scrolling column, with the current cell there; scrolling through
// the records keeps the sideways position the user chose; every sideways stop leaves the first
// scrolling column whole at the fixed columns' edge; and the bar always says what is shown.
TEST_F(GridViewTest, OpensAtTheFirstColumnAndKeepsTheSidewaysScrollWhileScrollingDown) {
    TVen1* w = Show(Minutes(100));
    QTableWidget* grid = w->Rejilla;
    QScrollBar* sideways = grid->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0) << "the window shows every column";
    const auto expectColumnAtTheEdge = [&](int column, const char* when) {
        EXPECT_EQ(grid->columnAt(kFixedEdge), column) << when;
        EXPECT_EQ(grid->columnViewportPosition(column), kFixedEdge) << when;
        EXPECT_EQ(grid->horizontalHeader()->offset(), sideways->value()) << when;
    };
    EXPECT_EQ(sideways->value(), 0);
    expectColumnAtTheEdge(2, "opened");
    EXPECT_EQ(grid->currentColumn(), 2);

    const int duration = grid->columnWidth(2); // its texts' width in the test's font
    sideways->triggerAction(QAbstractSlider::SliderSingleStepAdd); // one column on
    QCoreApplication::processEvents();
    EXPECT_EQ(sideways->value(), duration);
    expectColumnAtTheEdge(3, "one step sideways");
    Key(w, Qt::Key_Down);
    Wheel(w, -120);
    QCoreApplication::processEvents();
    EXPECT_EQ(FirstListed(w), "2 V");
    EXPECT_EQ(sideways->value(), duration);
    expectColumnAtTheEdge(3, "scrolled down");

    sideways->setValue(130); // a drag between two columns goes on to the next
    expectColumnAtTheEdge(4, "dragged");
    sideways->setValue(150); // and back to the one before when dragged back
    expectColumnAtTheEdge(3, "dragged back");

    // At the bar's end the last column is whole, and so is the first one shown.
    sideways->triggerAction(QAbstractSlider::SliderToMaximum);
    QCoreApplication::processEvents();
    const int first = grid->columnAt(kFixedEdge);
    expectColumnAtTheEdge(first, "at the end");
    EXPECT_LE(grid->columnViewportPosition(17) + grid->columnWidth(17), grid->viewport()->width());
    Key(w, Qt::Key_Up);
    expectColumnAtTheEdge(first, "at the end, scrolled up");
}

TEST_F(GridViewTest, ArrowKeysAndWheelMoveByOneRecordOtherKeysDoNothing) {
    TVen1* w = Show(Minutes(100));
    w->WindowWidth = 10 * kOneMinute;
    Key(w, Qt::Key_Down);
    EXPECT_EQ(w->BarraRejilla->value(), 1);
    EXPECT_EQ(FirstListed(w), "1 V");
    EXPECT_DOUBLE_EQ(w->WindowStart, kStart + kOneMinute); // the charts follow the listing
    EXPECT_DOUBLE_EQ(w->WindowEnd, kStart + 11 * kOneMinute);
    for (int key : {Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_A})
        Key(w, key);
    EXPECT_EQ(w->BarraRejilla->value(), 1);
    Wheel(w, -120);
    EXPECT_EQ(FirstListed(w), "2 V");
    Wheel(w, 120);
    Key(w, Qt::Key_Up);
    EXPECT_EQ(w->BarraRejilla->value(), 0);
    EXPECT_EQ(FirstListed(w), "0 V");
    Key(w, Qt::Key_Up); // stays at the top
    EXPECT_EQ(w->BarraRejilla->value(), 0);

    const int column = w->Rejilla->currentColumn();
    Key(w, Qt::Key_Left); // the grid's own move between columns
    EXPECT_EQ(w->Rejilla->currentColumn(), column - 1);
    Key(w, Qt::Key_Down); // a scroll keeps the current column
    EXPECT_EQ(w->Rejilla->currentColumn(), column - 1);
}

TEST_F(GridViewTest, TheScrollBarsArrowsTrackAndSliderPickTheFirstRecord) {
    TVen1* w = Show(Minutes(100));
    QScrollBar* bar = w->BarraRejilla;
    struct Step {
        QAbstractSlider::SliderAction action;
        int dragTo; // for a slider move
        int position;
    };
    const Step steps[] = {
        {QAbstractSlider::SliderSingleStepAdd, 0, 1},  {QAbstractSlider::SliderPageStepAdd, 0, 2},
        {QAbstractSlider::SliderPageStepSub, 0, 1},    {QAbstractSlider::SliderMove, 40, 40},
        {QAbstractSlider::SliderSingleStepSub, 0, 39},
    };
    for (const Step& step : steps) {
        if (step.action == QAbstractSlider::SliderMove)
            bar->setSliderPosition(step.dragTo);
        else
            bar->triggerAction(step.action);
        EXPECT_EQ(bar->value(), step.position) << step.action;
        EXPECT_EQ(FirstListed(w), std::to_string(step.position) + " V") << step.action;
    }
    // The last position lists the last screenful of records.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(bar->value(), 100 - w->GridVisibleRows());
    EXPECT_EQ(FirstListed(w), std::to_string(bar->value()) + " V");
}

TEST_F(GridViewTest, ScrollingIsIgnoredWhenEveryRecordFits) {
    TVen1* w = Show(Minutes(3));
    const DateTime start = w->WindowStart;
    Key(w, Qt::Key_Down);
    Wheel(w, -120);
    EXPECT_EQ(w->BarraRejilla->value(), 0);
    EXPECT_EQ(FirstListed(w), "0 V");
    EXPECT_EQ(Cell(w, 3, 0), "");
    EXPECT_DOUBLE_EQ(w->WindowStart, start);
}

TEST_F(GridViewTest, ColumnBoxesFollowTheWiringAndSwitchTheirColumns) {
    Configuration config;
    config.Topol = 5;
    TVen1* w = Show(Minutes(10), config);
    for (QCheckBox* box : {w->CheckPhase2, w->CheckPhase3, w->CheckNeutral, w->CheckTotal}) {
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    }
    for (int c = 6; c < 18; ++c)
        EXPECT_EQ(w->Rejilla->columnWidth(c), 0) << c;
    EXPECT_EQ(w->CheckPhase1->text(), "L1");
    EXPECT_EQ(w->Rejilla->columnWidth(3), 80);

    const std::string before = FirstListed(w);
    w->CheckDuration->setChecked(false);
    EXPECT_EQ(w->Rejilla->columnWidth(2), 0);
    w->CheckDuration->setChecked(true);
    EXPECT_GE(w->Rejilla->columnWidth(2), 100);
    EXPECT_EQ(FirstListed(w), before);
}

// Every language the program ships fits the durations and names of events in their columns:
// the longest short form (just under an hour, milliseconds and all), a long one of days, and
// the event names, none cut.
TEST_F(GridViewTest, EventColumnsFitTheirTextsInEveryLanguage) {
    const auto events = [] {
        RecordList records;
        auto dip = std::make_unique<Dip>();
        dip->Time = kStart;
        dip->Duration = EncodeTime(0, 59, 59, 999);
        dip->Value = 180;
        records.push_back(std::move(dip));
        auto swell = std::make_unique<Dip>();
        swell->Tag = tag::kPico;
        swell->Time = kStart + kOneMinute;
        swell->Duration = EncodeTime(23, 59, 59, 0);
        records.push_back(std::move(swell));
        auto gap = std::make_unique<Interrupcion>();
        gap->Time = kStart + 2 * kOneMinute;
        gap->Duration = 321 + EncodeTime(23, 59, 0, 0);
        records.push_back(std::move(gap));
        return records;
    };
    for (const char* language : kCatalogLanguages) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(InstallProgramCatalog(language));
        TVen1* w = Show(events());
        ASSERT_NE(Cell(w, 2, 2), "");
        const QAbstractItemView& cells = *w->Rejilla;
        for (int column : {0, 1, 2})
            EXPECT_LE(cells.sizeHintForColumn(column), w->Rejilla->columnWidth(column))
                << "column " << column << ": " << Cell(w, 0, column) << " / " << Cell(w, 2, column);
        // Switched off and on again, the column comes back as wide.
        const int width = w->Rejilla->columnWidth(2);
        w->CheckDuration->setChecked(false);
        w->CheckDuration->setChecked(true);
        EXPECT_EQ(w->Rejilla->columnWidth(2), width);
    }
}

TEST_F(GridViewTest, SinglePhaseRecorderShowsPhaseOneAndTheNeutral) {
    Configuration config;
    config.Tipo = '1';
    config.Topol = 4; // would hide the neutral
    RecordList records = Minutes(5);
    auto& first = static_cast<Medida&>(*records[0]);
    first.Present[1] = 1;
    first.Avg[1] = 7;
    TVen1* w = Show(std::move(records), config);
    EXPECT_TRUE(w->CheckNeutral->isChecked());
    EXPECT_TRUE(w->CheckNeutral->isEnabled());
    EXPECT_EQ(w->Rejilla->columnWidth(13), 80);
    EXPECT_EQ(w->Rejilla->columnWidth(7), 0);
    EXPECT_EQ(Cell(w, 0, 13), "7 V");
}

// The bundled sample is three-phase data: every group is shown, so its unbalance rows carry
// their values in the visible total columns, and phase 2 stays out of the neutral columns.
TEST_F(GridViewTest, TheSampleShowsEveryGroupOfItsThreePhaseData) {
    DataSet sample;
    ASSERT_EQ(ReadRecording(QString(SENVORA_SOURCE_DIR) + "/samples/sample.qrn", sample),
              DataFileStatus::Opened);
    TVen1* w = Show(std::move(sample.Records), sample.Header);
    for (QCheckBox* box :
         {w->CheckPhase1, w->CheckPhase2, w->CheckPhase3, w->CheckNeutral, w->CheckTotal}) {
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    }
    int unbalanceRows = 0;
    for (int row = 0; row < w->GridVisibleRows(); ++row) {
        const std::string name = Cell(w, row, 1);
        if (name == "Voltage") {
            EXPECT_NE(Cell(w, row, 7), "") << "phase 2 average, row " << row;
            EXPECT_NE(Cell(w, row, 7), Cell(w, row, 13)) << "row " << row;
        }
        if (name != "Unbalance Vn" && name != "Unbalance An")
            continue;
        ++unbalanceRows;
        for (int column = 15; column < 18; ++column) {
            EXPECT_NE(Cell(w, row, column), "") << name << " column " << column;
            EXPECT_EQ(w->Rejilla->columnWidth(column), 80) << column;
        }
    }
    EXPECT_GE(unbalanceRows, 2);
}

TEST_F(GridViewTest, FixedColumnsStayWhileTheGridScrollsSideways) {
    TVen1* w = Show(Minutes(10));
    w->Rejilla->setCurrentCell(0, 3);
    QCoreApplication::processEvents();
    // Column 3 is never left under the fixed Date and Function columns.
    EXPECT_GE(w->Rejilla->columnViewportPosition(3), 160 + 147);
    auto* fixed = w->Rejilla->findChild<QTableView*>("RejillaFixedColumns");
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->width(), 160 + 147);
    EXPECT_FALSE(fixed->isColumnHidden(1));
    EXPECT_TRUE(fixed->isColumnHidden(2));
}

// Maximising, tiling or dragging the window bigger or smaller fills the listing again for the
// rows it now shows, fixed columns included.
TEST_F(GridViewTest, ResizingTheWindowRefillsTheListing) {
    TVen1* w = Show(Minutes(200));
    QWidget* frame = w->parentWidget(); // the window's frame in the main window's area
    ASSERT_NE(frame, nullptr);
    auto* fixed = w->Rejilla->findChild<QTableView*>("RejillaFixedColumns");
    ASSERT_NE(fixed, nullptr);
    for (const QSize size : {QSize(700, 300), QSize(900, 700), QSize(800, 450)}) {
        frame->resize(size);
        QCoreApplication::processEvents();
        const int visible = w->GridVisibleRows();
        ASSERT_GT(visible, 0) << size.height();
        for (int row = 0; row < visible; ++row)
            EXPECT_EQ(Cell(w, row, 4), std::to_string(row) + " V") << size.height() << " " << row;
        EXPECT_EQ(Cell(w, visible, 4), "") << size.height(); // the partly visible row
        EXPECT_EQ(w->BarraRejilla->maximum(), 200 - visible) << size.height();
        EXPECT_EQ(fixed->height(),
                  w->Rejilla->viewport()->height() + w->Rejilla->horizontalHeader()->height())
            << size.height();
    }
}

} // namespace
} // namespace senvora
