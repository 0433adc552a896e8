// One property over every chart page and view: whatever control changes what a page shows, from
// wherever it sits (the page's own boxes, radio buttons, edits and buttons, the main window's
// Display channels and Maximum / Average / Minimum / Events boxes, the time window's zoom, event
// and day commands, a control set while its page is behind), the page then shows what the same
// page built afresh shows, drawn at once under the busy cursor; its legend stands above its first
// shown strip, time labels stand on its last shown strip only, every strip maps a time to the
// same x, no two strips carry the same pair of titles, and no text is cut or overlaps another. It
// holds on every view of every chart page, on the bundled sample (or a week the test makes where
// the sample lacks the view) and on a year the test makes, in the window states and languages a
// user meets.
#include "charts/sample_rate.h"
#include "charts/widgets/axis_tickers.h"
#include "charts/widgets/scale_dialog.h"
#include "model/data_file.h"
#include "tests/ui/main_window/chart_page_walk.h"
#include "tests/ui/main_window/chart_text_boxes.h"
#include "tests/ui/main_window/page_charts.h"
#include "tests/ui/main_window/page_look.h"
#include "tests/ui/main_window/tab_reach.h"
#include "tests/ui/main_window/translated_window_fixture.h"
#include "tools/sample_recording.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <qcustomplot.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace senvora {
namespace {

// The first line where two descriptions part, for a failure message.
QString FirstDifference(const QString& shown, const QString& afresh) {
    const QStringList a = shown.split('\n');
    const QStringList b = afresh.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = i < a.size() ? a[i] : QString();
        const QString y = i < b.size() ? b[i] : QString();
        if (x != y)
            return QStringLiteral("shows \"%1\" where afresh \"%2\"").arg(x, y);
    }
    return QStringLiteral("the picture differs");
}

// The cursor each drawing of the page's charts ran under, while it lives.
class ReplotWatch {
public:
    ReplotWatch(TVen1& data, int page) {
        for (QCustomPlot* chart : PageCharts(data, page))
            links_.push_back(QObject::connect(chart, &QCustomPlot::beforeReplot, [this] {
                const QCursor* cursor = QApplication::overrideCursor();
                shapes_.push_back(cursor != nullptr ? cursor->shape() : Qt::ArrowCursor);
            }));
    }
    ~ReplotWatch() {
        for (const QMetaObject::Connection& link : links_)
            QObject::disconnect(link);
    }
    ReplotWatch(const ReplotWatch&) = delete;
    ReplotWatch& operator=(const ReplotWatch&) = delete;

    const std::vector<Qt::CursorShape>& Shapes() const { return shapes_; }

private:
    std::vector<QMetaObject::Connection> links_;
    std::vector<Qt::CursorShape> shapes_;
};

// The rules a page of stacked strips keeps whatever control changed it: its legend above its
// first shown strip and on no other, time labels under the last only, every strip on one time
// axis, no two strips with the same pair of titles.
QStringList StripFaults(TVen1& data, int page, const QString& where) {
    QStringList faults;
    if (PanelOfPage(page) < 0)
        return faults;
    const std::vector<QCustomPlot*> charts = PageCharts(data, page);
    if (charts.empty())
        return faults;
    std::map<std::pair<QString, QString>, int> strip_titles;
    const QCustomPlot& first = *charts.front();
    for (std::size_t i = 0; i < charts.size(); ++i) {
        QCustomPlot& chart = *charts[i];
        const QString strip = QStringLiteral("%1, strip %2 of %3 (\"%4\")")
                                  .arg(where)
                                  .arg(i + 1)
                                  .arg(charts.size())
                                  .arg(chart.yAxis->label().trimmed());
        const bool legend = chart.legend->visible() && chart.legend->itemCount() > 0;
        if (i > 0 && legend)
            faults << strip + ": a legend on a strip below the first";
        if (i == 0 && legend && chart.legend->outerRect().bottom() > chart.axisRect()->top())
            faults << strip + ": its legend does not stand above its plot";
        const bool last = i + 1 == charts.size();
        const QVector<QString> labels = chart.xAxis->tickVectorLabels();
        const bool written = std::any_of(labels.begin(), labels.end(),
                                         [](const QString& l) { return !l.trimmed().isEmpty(); });
        if (!last && chart.xAxis->tickLabels() && written)
            faults << strip + ": time labels on a strip above the last";
        // A histogram of no order (every order box, Rest and THD unticked) has no category to
        // write under its bars: its order axis holds no tick. A time axis always has labels.
        const bool no_category = chart.xAxis->tickVector().isEmpty() &&
                                 dynamic_cast<DayTicker*>(chart.xAxis->ticker().data()) == nullptr;
        if (last && !no_category && (!chart.xAxis->tickLabels() || !written))
            faults << strip + ": the last strip without its time labels";
        // One moment at one x: the same plot left and width and the same range.
        const auto x_of = [](const QCustomPlot& c, double key) {
            return c.axisRect()->left() +
                   (key - c.xAxis->range().lower) / c.xAxis->range().size() * c.axisRect()->width();
        };
        const QCPRange range = first.xAxis->range();
        const double apart =
            std::max(std::abs(x_of(chart, range.lower) - x_of(first, range.lower)),
                     std::abs(x_of(chart, range.upper) - x_of(first, range.upper)));
        if (apart > 0.25)
            faults << QStringLiteral("%1: one moment %2 px apart from the first strip (plot %3 "
                                     "%4 wide over %5, the first's %6 %7 wide over %8)")
                          .arg(strip)
                          .arg(apart, 0, 'f', 1)
                          .arg(chart.axisRect()->left())
                          .arg(chart.axisRect()->width())
                          .arg(RangeText(chart.xAxis->range()))
                          .arg(first.axisRect()->left())
                          .arg(first.axisRect()->width())
                          .arg(RangeText(range));
        // A strip is told apart by its left and right titles together: the crest factor's
        // right title names only the phase, on the voltage strip and on the current strip alike.
        const auto title_of = [](const QCPAxis& axis) {
            return axis.visible() ? axis.label().trimmed() : QString();
        };
        const std::pair<QString, QString> titles{title_of(*chart.yAxis), title_of(*chart.yAxis2)};
        if (titles.first.isEmpty() && titles.second.isEmpty())
            continue;
        if (const auto [at, added] = strip_titles.emplace(titles, static_cast<int>(i)); !added)
            faults << QStringLiteral("%1: the titles \"%2\" and \"%3\" stand on strip %4 too")
                          .arg(strip, titles.first, titles.second)
                          .arg(at->second + 1);
    }
    return faults;
}

// Where a recording the test makes lies: `days` of 10-minute values with every quantity a view
// draws, its dips and swells all through it and on both ends. Each is written once for the test
// process; empty where it could not be.
QString MadeRecordingFile(int days) {
    static QTemporaryDir dir;
    static std::map<int, QString> written;
    const auto [at, added] = written.try_emplace(days);
    if (added) {
        const QString file = dir.path() + QStringLiteral("/%1-days.qrn").arg(days);
        const sample::SampleRecording made = sample::MakeEventfulRecording(days);
        if (WriteRecording(file, made.records, made.screens, made.header) == SaveStatus::Saved)
            at->second = file;
    }
    return at->second;
}

// The pages no recording of any instrument offers: their tabs stay hidden whatever the data.
bool NeverOffered(int page) {
    return page == kPageThd || page == kPageFastVoltageChanges;
}

// One control of the walk: what it is and how a user works it.
struct Control {
    QString name;
    std::function<void()> work;
    // A box of the page's own: a change of its tick must be drawn at once.
    QAbstractButton* box = nullptr;
};

// The recording ("Sample": the bundled sample, or a week the test makes where the sample lacks
// the view; "Year": a year the test makes), the window state, the language and the view of a
// page (its index in PageViews()).
using Case = std::tuple<const char*, const char*, const char*, int>;

class PagePropertyTest : public TranslatedWindowTest, public ::testing::WithParamInterface<Case> {
protected:
    void TearDown() override {
        if (translated_)
            Close(*translated_);
        translated_.reset();
        TranslatedWindowTest::TearDown();
    }

    // The recording of the case opened in its window state and language, the view's page
    // offered; null, with the test failed, where it cannot be. The sample lacks some views: a
    // week made with every quantity shows them in its stead.
    TVen1* Open() {
        const auto [recording, state, language, index] = GetParam();
        UseLanguage(language);
        if (HasFatalFailure())
            return nullptr;
        const PageView& view = PageViews()[static_cast<std::size_t>(index)];
        shown_ = recording;
        if (shown_ == "Sample") {
            if (OpenFile(state, QString(SENVORA_SOURCE_DIR) + "/samples/sample.qrn") == nullptr)
                return nullptr;
            if (data_->HojaPestanyas->isTabVisible(view.page))
                return data_;
            Close(*translated_);
            shown_ = "Week";
        }
        const QString file = MadeRecordingFile(shown_ == "Week" ? 7 : 365);
        if (file.isEmpty()) {
            ADD_FAILURE() << "the " << shown_.toStdString() << " was not written";
            return nullptr;
        }
        if (OpenFile(state, file) == nullptr)
            return nullptr;
        if (!data_->HojaPestanyas->isTabVisible(view.page)) {
            ADD_FAILURE() << "the made " << shown_.toStdString() << " does not show " << view.name;
            return nullptr;
        }
        return data_;
    }

    TVen1* OpenFile(const char* state, const QString& file) {
        translated_ = std::make_unique<TVP>(ports_, [](int) {});
        data_ = OpenInState(*translated_, state, file);
        return data_;
    }

    void Show(int page) {
        data_->HojaPestanyas->setCurrentIndex(page);
        QCoreApplication::processEvents();
    }

    // The page as a first visit builds it from its controls' states. The Transients page's
    // visit shows every channel again: its chart is built afresh from its states where it is.
    PageLook BuiltAfresh(int page) {
        if (page == kPageTransients) {
            const int k = data_->Cursors.TransientIndex;
            if (k >= 0 && static_cast<std::size_t>(k) < data_->Records.size())
                data_->BuildTransientChart(data_->GrTrans, k,
                                           ChooseSampleRate(FindLastFrequency(data_->Records, k)));
            QCoreApplication::processEvents();
            return LookOf(*data_, page);
        }
        data_->StaleChartPages.set(static_cast<std::size_t>(page));
        Show(kPageSummary);
        Show(page);
        return LookOf(*data_, page);
    }

    // Everything the page must be after a control changed it, as lines of a failure message.
    QStringList Faults(int page, const QString& where) {
        QStringList faults = StripFaults(*data_, page, where);
        for (QCustomPlot* chart : PageCharts(*data_, page))
            faults << TextFaults(ChartTexts(*chart, chart->rect()), SeenArea(*chart),
                                 QStringLiteral("%1, chart at y %2").arg(where).arg(chart->y()));
        const PageLook shown = LookOf(*data_, page);
        const PageLook afresh = BuiltAfresh(page);
        if (!(shown == afresh))
            faults << where + ": not as built afresh: " +
                          FirstDifference(QString::fromStdString(shown.words),
                                          QString::fromStdString(afresh.words));
        return faults;
    }

    // Whether any chart of the page is on the screen.
    bool ShowsAChart(int page) {
        QWidget* sheet = data_->PageSheet(page);
        if (sheet == nullptr)
            return false;
        const QList<QCustomPlot*> charts = sheet->findChildren<QCustomPlot*>();
        return std::any_of(charts.begin(), charts.end(),
                           [](const QCustomPlot* chart) { return chart->isVisible(); });
    }

    // Works the control on the page in front, then holds the page to the property.
    QStringList Work(int page, const Control& control, const QString& where) {
        std::vector<Qt::CursorShape> shapes;
        const bool ticked = control.box != nullptr && control.box->isChecked();
        {
            const ReplotWatch watch(*data_, page);
            control.work();
            // Whatever the control queued is drawn before the next look.
            QCoreApplication::processEvents();
            shapes = watch.Shapes();
        }
        // As the control left it, before the look at the page built afresh.
        const bool shows_a_chart = ShowsAChart(page);
        ++worked_;
        if (control.box != nullptr)
            ++boxes_worked_;
        const QString at = where + ", " + control.name;
        QStringList faults = Faults(page, at);
        if (std::count(shapes.begin(), shapes.end(), Qt::WaitCursor) !=
            static_cast<std::ptrdiff_t>(shapes.size()))
            faults << at + ": drawn without the busy cursor";
        // A box that hides the page's last strip leaves no chart to draw.
        if (control.box != nullptr && control.box->isChecked() != ticked && shapes.empty() &&
            shows_a_chart)
            faults << at + ": nothing drawn";
        return faults;
    }

    // The page's own boxes and radio buttons, from the last to the first (on Frequency/Unbalance
    // the percent boxes are then clicked with Frequency still ticked), its edits and buttons.
    std::vector<Control> PageControls(int page) {
        std::vector<Control> controls;
        QWidget* sheet = data_->PageSheet(page);
        if (sheet == nullptr)
            return controls;
        QList<QAbstractButton*> boxes = sheet->findChildren<QAbstractButton*>();
        std::reverse(boxes.begin(), boxes.end());
        for (QAbstractButton* box : boxes) {
            if (qobject_cast<QCheckBox*>(box) == nullptr &&
                qobject_cast<QRadioButton*>(box) == nullptr)
                continue;
            if (!box->isVisible() || !box->isEnabled())
                continue;
            controls.push_back(
                {QStringLiteral("its box '%1'").arg(box->text()), [box] { box->click(); }, box});
        }
        if (page == kPageEnergy && data_->MinAgregarE->isVisible()) {
            QLineEdit* minutes = data_->MinAgregarE;
            controls.push_back(
                {QStringLiteral("its interval of 30 minutes, then Refresh"), [this, minutes] {
                     minutes->setText(QStringLiteral("30"));
                     emit minutes->editingFinished();
                     data_->SpeedButton1->click();
                 }});
            controls.push_back(
                {QStringLiteral("its Refresh"), [this] { data_->SpeedButton1->click(); }});
            controls.push_back(
                {QStringLiteral("its Accumulate, the first strip's scale fixed"), [this] {
                     FixFirstEnergyScale();
                     data_->CheckAcum->click();
                 }});
        }
        return controls;
    }

    // The first energy strip's left scale fixed at 0 to 5000 in the scale dialog, as a user
    // sets it there.
    void FixFirstEnergyScale() {
        GraficosPanel& panel = data_->Panels[kPanelEnergy];
        TDialogoGraficos* dialog = TDialogoGraficos::Instance();
        if (dialog == nullptr || !panel.ShownStrip(0))
            return;
        TDialogoGraficos::SetRunner([](TDialogoGraficos& d) {
            d.EscalaManual->click();
            d.EscalaInf->setText(QStringLiteral("0"));
            d.EscalaSup->setText(QStringLiteral("5000"));
            d.BotonOK->click();
        });
        panel.ShowScaleDialog(panel.Charts[0], panel.Charts[0]->yAxis);
        TDialogoGraficos::SetRunner(nullptr);
    }

    // The main window's boxes that choose what the page in front shows: each channel off and on
    // again, the last first, and each of the traces and the events; or only some of them.
    std::vector<Control> MainWindowBoxes(bool every) {
        TVP& main = *translated_;
        std::vector<Control> controls;
        const std::array<QCheckBox*, kChannels> channels{
            main.CheckCanal1, main.CheckCanal2, main.CheckCanal3, main.CheckCanal4,
            main.CheckCanal5, main.CheckCanal6, main.CheckCanal7, main.CheckCanal8};
        std::vector<QCheckBox*> boxes;
        for (int i = kChannels; i-- > 0;)
            if (channels[i]->isVisible() && channels[i]->isEnabled())
                boxes.push_back(channels[i]);
        // Else the last and the first channel and the maximum.
        if (!every && boxes.size() > 2)
            boxes.erase(boxes.begin() + 1, boxes.end() - 1);
        for (QCheckBox* box : {main.Maximum, main.Average, main.Minimum, main.Eventos})
            if (box->isVisible() && box->isEnabled() && (every || box == main.Maximum))
                boxes.push_back(box);
        for (QCheckBox* box : boxes)
            for (int twice = 0; twice < 2; ++twice)
                controls.push_back(
                    {QStringLiteral("the main window's box '%1' %2")
                         .arg(box->objectName(), twice == 0 ? "clicked" : "clicked back"),
                     [box] { box->click(); }});
        return controls;
    }

    // The time window's commands: zoom in, the four event buttons, the day selectors, zoom out
    // and the whole recording again.
    std::vector<Control> TimeWindowControls() {
        TVP& main = *translated_;
        std::vector<Control> controls;
        const auto button = [&controls](QToolButton* b, const char* name) {
            controls.push_back({QString::fromLatin1(name), [b] {
                                    if (b->isEnabled())
                                        b->click();
                                }});
        };
        const auto day = [&controls](QComboBox* selector, const char* name, bool last) {
            controls.push_back({QString::fromLatin1(name), [selector, last] {
                                    if (!selector->isEnabled() || selector->count() < 2)
                                        return;
                                    const int index = last ? selector->count() - 2 : 1;
                                    selector->setCurrentIndex(index);
                                    emit selector->activated(index);
                                }});
        };
        button(main.BotonZoomMas, "zoom in");
        button(main.BotonSiguienteEvento, "next event");
        button(main.BotonUltimoEvento, "last event");
        button(main.BotonEventoPrevio, "previous event");
        button(main.BotonPrimerEvento, "first event");
        day(main.SelectorDiaInic, "From the second day", false);
        day(main.SelectorDiaFin, "To the day before the last", true);
        button(main.BotonZoomMenos, "zoom out");
        controls.push_back({QStringLiteral("the whole recording"), [&main] {
                                if (main.RestoreZoom1->isEnabled())
                                    main.RestoreZoom1->trigger();
                            }});
        return controls;
    }

    // A control of the page set while another page is in front: the page is not drawn then,
    // and its next visit draws it as built afresh.
    QStringList WorkBehind(int page, QAbstractButton* box, const QString& where) {
        QStringList faults;
        Show(kPageSummary);
        std::vector<Qt::CursorShape> shapes;
        {
            const ReplotWatch watch(*data_, page);
            box->click();
            QCoreApplication::processEvents();
            shapes = watch.Shapes();
        }
        const QString at = QStringLiteral("%1, its box '%2' set behind").arg(where, box->text());
        if (!shapes.empty())
            faults << at + ": drawn while behind";
        Show(page);
        faults << Faults(page, at);
        return faults;
    }

    std::unique_ptr<TVP> translated_;
    TVen1* data_ = nullptr;
    // The recording opened: "Sample", "Week" or "Year".
    QString shown_;
    NoSerialDevices ports_;
    int worked_ = 0;
    int boxes_worked_ = 0;
};

TEST_P(PagePropertyTest, EveryControlLeavesItsPageAsBuiltAfreshOnOneTimeAxis) {
    const auto [recording, state, language, index] = GetParam();
    const PageView& view = PageViews()[static_cast<std::size_t>(index)];
    if (NeverOffered(view.page))
        GTEST_SKIP() << view.name << ": no recording shows it, its tab is never offered";
    TVen1* data = Open();
    if (data == nullptr || HasFatalFailure())
        return;
    // On a year each drawing takes long: its walk takes the controls a user reaches first.
    const bool whole_walk = shown_ != "Year";
    const QString where = QStringLiteral("%1, %2, %3, %4").arg(shown_, state, language, view.name);
    Show(view.page);
    view.choose(*data);
    QCoreApplication::processEvents();
    KeepPicture(*translated_, where);
    QStringList faults = Faults(view.page, where + ", as chosen");
    std::vector<Control> controls = MainWindowBoxes(whole_walk);
    // A page the main window's boxes do not reach (Statistics) is walked by its own controls.
    if (whole_walk || controls.empty())
        for (Control& c : PageControls(view.page))
            controls.push_back(std::move(c));
    std::vector<Control> times = TimeWindowControls();
    if (!whole_walk)
        times = {times[0], times[2], times[4], times[7]}; // zoom in, last, first event, zoom out
    for (Control& c : times)
        controls.push_back(std::move(c));
    for (const Control& control : controls)
        faults << Work(view.page, control, where);
    // A box of the page set, then set back, while the page is behind.
    QWidget* sheet = data->PageSheet(view.page);
    QCheckBox* box = sheet != nullptr ? sheet->findChild<QCheckBox*>() : nullptr;
    if (whole_walk && box != nullptr && box->isEnabled() && box->isVisibleTo(sheet)) {
        faults << WorkBehind(view.page, box, where);
        faults << WorkBehind(view.page, box, where);
    }
    EXPECT_GE(worked_, 6) << "controls worked";
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults\n"
                                  << faults.join('\n').toStdString();

    // Once for each recording, window state and language the property runs in: every shown
    // page is within the reach of the row of tabs.
    if (view.page == kPageVoltageAmps) {
        const QStringList unreachable = TabReachFaults(*data->HojaPestanyas, where);
        EXPECT_TRUE(unreachable.isEmpty()) << unreachable.join('\n').toStdString();
    }
}

// The walk above reaches every box of the sample's pages that it has data for.
TEST_F(TranslatedWindowTest, TheWalkReachesEveryBoxOfTheSamplesPages) {
    NoSerialDevices ports;
    TVP main(ports, [](int) {});
    TVen1* data =
        OpenInState(main, "MaximisedWide", QString(SENVORA_SOURCE_DIR) + "/samples/sample.qrn");
    ASSERT_NE(data, nullptr);
    int boxes = 0;
    for (const int page :
         {kPageVoltageAmps, kPageStatistics, kPageDips, kPageHarmonics, kPageFrequency, kPagePower,
          kPageFlicker, kPageEnergy, kPageMainsSignaling, kPagePowerHarmonics}) {
        if (!data->HojaPestanyas->isTabVisible(page))
            continue;
        data->HojaPestanyas->setCurrentIndex(page);
        QCoreApplication::processEvents();
        for (QAbstractButton* box : data->PageSheet(page)->findChildren<QAbstractButton*>())
            if ((qobject_cast<QCheckBox*>(box) != nullptr ||
                 qobject_cast<QRadioButton*>(box) != nullptr) &&
                box->isVisible() && box->isEnabled())
                ++boxes;
    }
    EXPECT_GE(boxes, 54);
    Close(main);
}

// A page drawn again at its next visit (after a change of the time window, say) shows its new
// picture under the busy cursor: the last drawing of each of its charts runs under it.
TEST_P(PagePropertyTest, APageDrawnAgainAtItsVisitIsPaintedUnderTheBusyCursor) {
    const PageView& view = PageViews()[static_cast<std::size_t>(std::get<3>(GetParam()))];
    if (NeverOffered(view.page))
        GTEST_SKIP() << view.name << ": no recording shows it, its tab is never offered";
    // The profiles' strips are made anew at each visit.
    if (view.page == kPageProfiles)
        GTEST_SKIP() << view.name << ": no strips kept from visit to visit";
    TVen1* data = Open();
    if (data == nullptr || HasFatalFailure())
        return;
    Show(view.page);
    view.choose(*data);
    Show(kPageSummary);
    // The Transients page draws its waveform at every visit, without a stale mark.
    if (view.page != kPageTransients)
        data->StaleChartPages.set(static_cast<std::size_t>(view.page));
    const std::vector<QCustomPlot*> charts = PageCharts(*data, view.page);
    std::map<const QCustomPlot*, Qt::CursorShape> last;
    std::vector<QMetaObject::Connection> links;
    for (QCustomPlot* chart : charts)
        links.push_back(QObject::connect(chart, &QCustomPlot::beforeReplot, [&last, chart] {
            const QCursor* cursor = QApplication::overrideCursor();
            last[chart] = cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
        }));
    Show(view.page);
    for (const QMetaObject::Connection& link : links)
        QObject::disconnect(link);
    EXPECT_EQ(last.size(), charts.size()) << view.name << ": a chart not drawn";
    for (const auto& [chart, shape] : last)
        EXPECT_EQ(shape, Qt::WaitCursor)
            << view.name << ": its last drawing without the busy cursor";
}

std::string CaseName(const ::testing::TestParamInfo<Case>& row) {
    std::string view = PageViews()[static_cast<std::size_t>(std::get<3>(row.param))].name;
    for (char& c : view)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return std::string(std::get<1>(row.param)) + "_" + std::get<2>(row.param) + "_" + view;
}

// Every view of the sample, maximised wide in English and restored small in Russian.
INSTANTIATE_TEST_SUITE_P(Sample, PagePropertyTest,
                         ::testing::Combine(::testing::Values("Sample"),
                                            ::testing::Values("MaximisedWide"),
                                            ::testing::Values("en"), ::testing::Range(0, 17)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(SampleSmall, PagePropertyTest,
                         ::testing::Combine(::testing::Values("Sample"),
                                            ::testing::Values("RestoredIn800x560"),
                                            ::testing::Values("ru"), ::testing::Range(0, 17)),
                         CaseName);
// The year's pages of strips along time, and the mains signalling it carries: the heavier
// views of a year take minutes each under the sanitizers, and the made week walks them all.
INSTANTIATE_TEST_SUITE_P(LongRecording, PagePropertyTest,
                         ::testing::Combine(::testing::Values("Year"),
                                            ::testing::Values("MaximisedWide"),
                                            ::testing::Values("en"),
                                            ::testing::Values(0, 6, 8, 9, 14)),
                         CaseName);

} // namespace
} // namespace senvora
