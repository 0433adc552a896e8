#pragma once
// File > Print and File > Print Report against the shown main window: the report dialog
// installed, a fixed "today" in the page headers, and the printer choice answered with a PDF
// file at `pdf`.

#include "tests/support/print_fixture.h"
#include "tests/ui/main_window/commands_fixture.h"
#include "ui/dialogs/report_dialog.h"

#include <QPrinter>

#include <optional>

namespace senvora {

class PrintingCommandsTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        DlgInforme = &report;
        dialogs = CurrentCommandDialogs();
        dialogs.choosePrinter = [this](QPrinter& printer) {
            ++asked;
            const bool across =
                landscape.value_or(printer.pageLayout().orientation() == QPageLayout::Landscape);
            testing::SetUpPdf(printer, pdf, across);
            return true;
        };
        InstallCommandDialogs(&dialogs);
    }
    void TearDown() override {
        DlgInforme = nullptr;
        CommandsTest::TearDown();
    }

    testing::FixedPrintDate today;
    TDlgInforme report{&window, {}};
    CommandDialogs dialogs;
    QString pdf;
    // The PDF page's orientation; none keeps the one the command set on the printer.
    std::optional<bool> landscape;
    int asked = 0;
};

} // namespace senvora
