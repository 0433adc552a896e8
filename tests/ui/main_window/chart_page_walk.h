#pragma once
// What the tests that walk every chart page share: the ways of showing a page (its views), the
// window states a user meets, opened in a main window made in the language installed now, and
// the part of a chart the windows it lies in let the user see.

#include "tests/ui/main_window/page_charts.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/main_window/main_window.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace senvora {

// A way of showing a page: its view and boxes.
struct PageView {
    int page;
    const char* name;
    std::function<void(TVen1&)> choose;
};

inline const std::vector<PageView>& PageViews() {
    static const auto none = [](TVen1&) {};
    static const std::vector<PageView> views = {
        {kPageVoltageAmps, "voltage and amps", none},
        {kPageStatistics, "statistics", none},
        {kPageDips, "dips and swells", none},
        {kPageTransients, "transients", none},
        {kPageHarmonics, "harmonics histogram",
         [](TVen1& d) { d.ArmHistograma->setChecked(true); }},
        {kPageHarmonics, "harmonics, every order in time",
         [](TVen1& d) { EveryOrder(d.ArmTiempo, d.Arm, d.Armresto); }},
        {kPageFrequency, "frequency, every box", [](TVen1& d) { TickEveryBox(*d.HojaFrecuencia); }},
        {kPagePower, "power", none},
        {kPagePower, "power, every box", [](TVen1& d) { TickEveryBox(*d.HojaPotencia); }},
        {kPageFlicker, "flicker, every box", [](TVen1& d) { TickEveryBox(*d.HojaFlicker); }},
        {kPageThd, "thd", none},
        {kPageProfiles, "event profiles", none},
        {kPageEnergy, "energy", none},
        {kPageFastVoltageChanges, "fast voltage changes", none},
        {kPageMainsSignaling, "mains signaling", none},
        {kPagePowerHarmonics, "power harmonics histogram",
         [](TVen1& d) { d.ArmHistogramaW->setChecked(true); }},
        {kPagePowerHarmonics, "power harmonics, every order in time",
         [](TVen1& d) { EveryOrder(d.ArmTiempoW, d.ArmW, d.ArmrestoW); }},
    };
    return views;
}

// The window states a user meets: maximised wide and at the narrowest main window, restored in
// a small main window, opened into a main window already at its narrowest.
inline const char* const kWindowStates[] = {"MaximisedWide", "MaximisedNarrowest",
                                            "RestoredIn800x560", "OpenedNarrow"};

// The file opened in the window state named, in a main window made in the language installed
// now; null, with the test failed, where no data window came.
inline TVen1* OpenInState(TVP& main, const std::string& state, const QString& file) {
    VP = &main;
    const int narrowest = main.minimumSizeHint().width();
    if (state == "MaximisedWide")
        main.resize(1280, 900);
    else if (state == "RestoredIn800x560")
        main.resize(800, 560);
    else
        main.resize(state == "MaximisedNarrowest" ? 1280 : narrowest, 900);
    main.show();
    QCoreApplication::processEvents();
    OpenCommandLineFile(&main, {file});
    QCoreApplication::processEvents();
    TVen1* data = main.ActiveDataWindow();
    auto* frame = data != nullptr ? qobject_cast<QMdiSubWindow*>(data->parentWidget()) : nullptr;
    if (frame == nullptr) {
        ADD_FAILURE() << "no data window";
        return nullptr;
    }
    if (state == "RestoredIn800x560")
        frame->showNormal();
    if (state == "MaximisedNarrowest")
        main.resize(narrowest, 900);
    QCoreApplication::processEvents();
    return data;
}

// What the windows a chart lies in let the user see of it: a chart wider than they are is cut
// by their edges; one below the page's fold scrolls.
inline QRect SeenArea(const QCustomPlot& chart) {
    QRect area = chart.rect();
    for (const QWidget* outer = chart.parentWidget(); outer != nullptr;
         outer = outer->parentWidget()) {
        area.setLeft(std::max(area.left(), chart.mapFrom(outer, QPoint(0, 0)).x()));
        area.setRight(
            std::min(area.right(), chart.mapFrom(outer, QPoint(outer->width() - 1, 0)).x()));
    }
    return area;
}

// Where a picture of the main window goes when someone wants to look at it.
inline void KeepPicture(TVP& main, QString name) {
    const QByteArray dir = qgetenv("SENVORA_PICTURES");
    if (!dir.isEmpty())
        main.grab().save(QString::fromLocal8Bit(dir) + "/" +
                         name.replace(QRegularExpression("[ ,]+"), "_") + ".png");
}

} // namespace senvora
