/*
 * Maps data window pages to the chart panels that draw them, and back. PageOfPanel inverts
 * PanelOfPage by scanning the pages in order, so it returns the lowest page whose panel matches,
 * and -1 for a panel that no page uses.
 */
#include "presentation/pages.h"

namespace senvora {

int PanelOfPage(int page) {
    switch (page) {
    case kPageVoltageAmps:
        return kPanelVoltageAmps;
    case kPageHarmonics:
        return kPanelHarmonics;
    case kPageFrequency:
        return kPanelFrequency;
    case kPagePower:
        return kPanelPower;
    case kPageFlicker:
        return kPanelFlicker;
    case kPageThd:
        return kPanelThd;
    case kPageProfiles:
        return kPanelProfiles;
    case kPageEnergy:
        return kPanelEnergy;
    case kPageMainsSignaling:
        return kPanelMainsSignaling;
    case kPagePowerHarmonics:
        return kPanelPowerHarmonics;
    default:
        return -1;
    }
}

int PageOfPanel(int panel) {
    for (int page = 0; page < kDataWindowPages; ++page)
        if (PanelOfPage(page) == panel)
            return page;
    return -1;
}

} // namespace senvora
