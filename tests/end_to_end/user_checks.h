#pragma once
// What a user looks at after each step of a run: the counts and the first and last values of a
// data set, every chart page drawn, and the pages a printed listing takes.

#include "model/data_set.h"
#include "output/spreadsheet_listing.h"
#include "output/widgets/print_page.h"
#include "tests/support/print_fixture.h"
#include "ui/data_window/data_window.h"

#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcustomplot.h>

#include <iomanip>
#include <map>
#include <ostream>

namespace senvora::sim {

// Records, screens, record kinds, the first and last time stamps, and the first shown value
// (average of the lowest present channel) of the first and last measurement record.
struct Counts {
    std::size_t records = 0;
    std::size_t screens = 0;
    std::map<char, int> tags;
    double first_time = 0;
    double last_time = 0;
    float first_value = 0;
    float last_value = 0;
    bool operator==(const Counts&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Counts& c) {
    out << std::setprecision(17) << c.records << " records, " << c.screens << " screens, kinds";
    for (const auto& [tag, n] : c.tags)
        out << ' ' << tag << '=' << n;
    return out << ", times " << c.first_time << ".." << c.last_time << ", values " << c.first_value
               << ".." << c.last_value;
}

inline float FirstPresentAverage(const Medida& m) {
    for (int channel = 0; channel < kChannels; ++channel)
        if (m.Present[channel])
            return m.Avg[channel];
    return 0;
}

inline Counts CountsOf(const DataSet& data) {
    Counts c;
    c.records = data.Records.size();
    c.screens = data.Screens.size();
    for (const auto& r : data.Records)
        ++c.tags[r->Tag];
    if (!data.Records.empty()) {
        c.first_time = data.Records.front()->Time;
        c.last_time = data.Records.back()->Time;
    }
    bool first = true;
    for (const auto& r : data.Records) {
        if (const auto* m = dynamic_cast<const Medida*>(r.get())) {
            c.last_value = FirstPresentAverage(*m);
            if (first)
                c.first_value = c.last_value;
            first = false;
        }
    }
    return c;
}

// Turns to every shown page with charts; each must draw something. The number of such pages.
inline int DrawEveryChartPage(TVen1& data) {
    int chart_pages = 0;
    for (int page = 0; page < data.HojaPestanyas->count(); ++page) {
        if (!data.HojaPestanyas->isTabVisible(page))
            continue;
        data.HojaPestanyas->setCurrentIndex(page);
        QCoreApplication::processEvents();
        const auto plots = data.HojaPestanyas->widget(page)->findChildren<QCustomPlot*>();
        if (plots.isEmpty())
            continue;
        ++chart_pages;
        bool drawn = false;
        for (QCustomPlot* plot : plots)
            for (int i = 0; i < plot->plottableCount(); ++i)
                drawn = drawn || !plot->plottable(i)->interface1D() ||
                        plot->plottable(i)->interface1D()->dataCount() > 0;
        EXPECT_TRUE(drawn) << "page " << data.HojaPestanyas->tabText(page).toStdString();
    }
    return chart_pages;
}

// The pages the listing of the window's visible time window takes on A4 across at 300 dpi in
// its 6-point font, as the printed spreadsheet lays them out.
inline int ListingPageCount(const TVen1& data) {
    QTemporaryDir scratch;
    QPrinter printer(QPrinter::HighResolution);
    testing::SetUpPdf(printer, scratch.filePath("measure.pdf"), true);
    PrintJob job(printer);
    if (!job.Begin())
        return -1;
    SetFontSize(job.Painter(), 6);
    const ListingGeometry geometry =
        SpreadsheetGeometry(job.PageWidth(), job.PageHeight(), TextHeight(job.Painter()));
    const DataSetView view = data.View();
    const SpreadsheetSource source = SpreadsheetSourceOf(view);
    SpreadsheetListing listing(source, EnglishWords(), {}, QLocale(), geometry);
    ListingPage page;
    int pages = 0;
    while (listing.NextPage(page))
        ++pages;
    job.End();
    return pages;
}

} // namespace senvora::sim
