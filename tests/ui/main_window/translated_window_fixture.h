#pragma once
// A shown main window with default settings whose test may install a language catalog: the
// catalog is removed after the window has gone, so the next test starts in English.

#include "tests/support/compiled_catalog.h"
#include "tests/ui/main_window/main_window_fixture.h"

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
};

} // namespace senvora
