// The report dialog prepared for a data set: sections offered by its kinds, the interval by its
// recording interval, day and hour lists that keep their values, and the lists kept in order.

#include "output/widgets/report_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace senvora {
namespace {

const DateTime kDay = EncodeDate(2026, 3, 9);
const DateTime kHour = 1.0 / 24.0;

void Add(RecordList& records, DateTime time) {
    auto record = CreateRecord(tag::kMedida);
    record->Time = time;
    records.push_back(std::move(record));
}

std::vector<QVariant> Values(const QComboBox* list) {
    std::vector<QVariant> values;
    for (int i = 0; i < list->count(); ++i)
        values.push_back(list->itemData(i));
    return values;
}

class ReportDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three days; the list returns to the first day at its end.
        Add(records, kDay + 7 * kHour);
        Add(records, kDay + 9.5 * kHour);
        Add(records, kDay + 1 + 0.25 * kHour);
        Add(records, kDay + 3 + 22 * kHour);
        Add(records, kDay + 3 + 23 * kHour);
        Add(records, kDay + 8 * kHour);
        counts[kCountD] = 1;
        counts[kCountMV] = 5;
    }

    ReportDialogForm dialog;
    RecordList records;
    TypeCountArray counts{};
};

TEST_F(ReportDialogTest, PreparedForTheDataSet) {
    dialog.ImprimirTitulo->setChecked(false); // the user's choice stays
    dialog.FormShow(records, counts, 421.0 / 86400.0);
    EXPECT_EQ(Values(dialog.SelDiaInic), (std::vector<QVariant>{kDay, kDay + 1, kDay + 3}));
    EXPECT_EQ(Values(dialog.SelDiaFin), Values(dialog.SelDiaInic));
    EXPECT_EQ(dialog.SelDiaInic->currentIndex(), 0);
    EXPECT_EQ(dialog.SelDiaFin->currentIndex(), 2);
    EXPECT_EQ(Values(dialog.SelHoraInic), (std::vector<QVariant>{7, 8, 9}));
    EXPECT_EQ(dialog.SelHoraInic->itemText(0), "7 h.");
    EXPECT_EQ(dialog.SelHoraInic->currentIndex(), 0);
    EXPECT_EQ(dialog.SelHoraFin->currentData(), QVariant(23));
    EXPECT_EQ(dialog.SelIntervalo->currentIndex(), 0); // "1 Week" above 420 s
    EXPECT_DOUBLE_EQ(dialog.GroupIntervals[5], kHour);

    EXPECT_TRUE(dialog.CheckBox1->isChecked() && dialog.CheckBox1->isEnabled());  // dips
    EXPECT_FALSE(dialog.CheckBox9->isChecked() || dialog.CheckBox9->isEnabled()); // no profile
    EXPECT_TRUE(dialog.CheckBox2->isChecked());
    EXPECT_FALSE(dialog.CheckBox5->isEnabled());
    EXPECT_FALSE(dialog.ComboBoxHistogramEvolution->isEnabled());

    const ReportRequest request = dialog.Request();
    EXPECT_DOUBLE_EQ(request.Choice.begin_day, kDay);
    EXPECT_EQ(request.Choice.begin_hour, 7);
    EXPECT_DOUBLE_EQ(request.Choice.end_day, kDay + 3);
    EXPECT_EQ(request.Choice.end_hour, 23);
    EXPECT_FALSE(request.Summary);
    EXPECT_TRUE(Has(request.Sections, ReportSection::DipsSwells));
    EXPECT_FALSE(Has(request.Sections, ReportSection::Transients));

    dialog.FormShow(records, counts, 420.0 / 86400.0);
    EXPECT_EQ(dialog.SelIntervalo->currentIndex(), 2); // "12 Hours" at exactly 420 s
}

TEST_F(ReportDialogTest, DaysAndHoursKeptInOrder) {
    dialog.FormShow(records, counts, 600.0 / 86400.0);
    // An end day before the begin day takes the begin day back with it.
    dialog.SelDiaInic->setCurrentIndex(1);
    dialog.SelDiaInicChange();
    dialog.SelDiaFin->setCurrentIndex(0);
    dialog.SelDiaFinChange();
    EXPECT_EQ(dialog.SelDiaInic->currentIndex(), 0);
    EXPECT_EQ(dialog.SelHoraFin->currentData(), QVariant(9));
    // A begin day after the end day moves the end day forward to it.
    dialog.SelDiaInic->setCurrentIndex(2);
    dialog.SelDiaInicChange();
    EXPECT_EQ(dialog.SelDiaFin->currentIndex(), 2);
    EXPECT_EQ(Values(dialog.SelHoraInic), (std::vector<QVariant>{22, 23}));
    EXPECT_EQ(dialog.SelHoraFin->currentData(), QVariant(23));

    // On one day the end hour follows a later begin hour and never goes before it.
    dialog.SelDiaInic->setCurrentIndex(0);
    dialog.SelDiaInicChange();
    dialog.SelDiaFin->setCurrentIndex(0);
    dialog.SelDiaFinChange();
    dialog.SelHoraFin->setCurrentIndex(1);
    dialog.SelHoraInic->setCurrentIndex(2);
    dialog.SelHoraInicChange();
    EXPECT_EQ(dialog.SelHoraFin->currentIndex(), 2);
    dialog.SelHoraFin->setCurrentIndex(0);
    dialog.SelHoraFinChange();
    EXPECT_EQ(dialog.SelHoraFin->currentIndex(), 2);
    EXPECT_EQ(dialog.SelHoraInic->currentIndex(), 2); // the begin hour never moves
}

TEST_F(ReportDialogTest, WithoutRecordsNothingToChoose) {
    dialog.FormShow(records, counts, 0.0);
    // Without records the lists stay empty and an hour without an entry counts as 0.
    dialog.FormShow(RecordList{}, counts, 0.0);
    EXPECT_EQ(dialog.SelDiaInic->count(), 0);
    EXPECT_EQ(dialog.Request().Choice.begin_hour, 0);
}

} // namespace
} // namespace senvora
