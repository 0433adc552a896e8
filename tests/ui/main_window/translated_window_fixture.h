#pragma once
// A shown main window with default settings whose test may install a language catalog: the
// catalog is removed after the window has gone, so the next test starts in English.

#include "tests/support/compiled_catalog.h"
#include "tests/ui/main_window/main_window_fixture.h"

#include <QMdiSubWindow>

namespace senvora {

class TranslatedWindowTest : public ShownMainWindowTest {
protected:
    void SetUp() override {
        OpenSettings()->clear();
        ShownMainWindowTest::SetUp();
    }
    void TearDown() override {
        ShownMainWindowTest::TearDown();
        RemoveCatalog();
    }

    // Installs the program's catalog for `language`; English needs none.
    static void UseLanguage(const char* language) {
        if (QByteArray(language) != "en") {
            ASSERT_TRUE(InstallProgramCatalog(language)) << language;
        }
    }

    // The sample in a main window made in the language installed now, 1280 x 1024.
    TVen1* OpenSample(TVP& translated) {
        VP = &translated;
        translated.resize(1280, 1024);
        translated.show();
        OpenCommandLineFile(&translated, {QString(SENVORA_SOURCE_DIR) + "/samples/sample.qrn"});
        return translated.ActiveDataWindow();
    }

    // The sample as above, its window restored and as narrow as a data window can be; null,
    // with the test failed, where it cannot be.
    TVen1* OpenNarrowestSample(TVP& translated) {
        TVen1* data = OpenSample(translated);
        auto* frame =
            data != nullptr ? qobject_cast<QMdiSubWindow*>(data->parentWidget()) : nullptr;
        if (frame == nullptr) {
            ADD_FAILURE() << "no data window";
            return nullptr;
        }
        frame->showNormal();
        frame->resize(1, translated.MdiArea->viewport()->height());
        QCoreApplication::processEvents();
        EXPECT_LE(data->width(), TVen1::kLeastPageWidth + 1) << "the narrowest data window";
        return data;
    }

    // Closes a main window made by the test and gives the fixture's its place back.
    void Close(TVP& translated) {
        for (TVen1* data : translated.DataWindows())
            data->Modified = 0;
        translated.MdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VP = &window;
    }
};

} // namespace senvora
