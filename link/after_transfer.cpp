/*
 * Turns the outcomes of the recorder's erase and restart into what the user sees. Ended settles
 * any step still Running once the conversation stops. AfterTransferWaitText gives the line shown
 * while a step runs, and AfterTransferMessage gives the warning for a step left unconfirmed. Both
 * texts look at Erase before Restart.
 */
#include "link/after_transfer.h"

#include "platform/i18n.h"

namespace senvora {

namespace {

// NotAsked, Confirmed and Unconfirmed are final and pass through unchanged; only Running is
// settled by taken.
StepOutcome EndedStep(StepOutcome step, bool taken) {
    if (step != StepOutcome::Running)
        return step;
    return taken ? StepOutcome::Confirmed : StepOutcome::Unconfirmed;
}

} // namespace

// Both steps use the same taken flag, e.g. {Confirmed, Running} with taken false gives {Confirmed,
// Unconfirmed}.
AfterTransfer Ended(AfterTransfer steps, bool taken) {
    steps.Erase = EndedStep(steps.Erase, taken);
    steps.Restart = EndedStep(steps.Restart, taken);
    return steps;
}

QString AfterTransferWaitText(const AfterTransfer& steps) {
    if (steps.Erase == StepOutcome::Running)
        return Translate("Waiting for the recorder to erase its memory...");
    if (steps.Restart == StepOutcome::Running)
        return Translate("Waiting for the recorder to restart recording...");
    return {};
}

QString AfterTransferMessage(const AfterTransfer& steps, bool data_kept) {
    // The restart follows only a confirmed erase, so an unconfirmed erase also means no restart.
    if (steps.Erase == StepOutcome::Unconfirmed)
        return Translate("The data were kept, but the recorder did not confirm the erase: its "
                         "memory may still hold them, and recording was not restarted. Check "
                         "the recorder.");
    // A Running or confirmed restart, or one not asked, leaves nothing to report.
    if (steps.Restart != StepOutcome::Unconfirmed)
        return {};
    if (steps.Erase == StepOutcome::Confirmed)
        return Translate("The data were kept and the memory erased, but the recorder did not "
                         "confirm that recording restarted. Check the recorder before leaving "
                         "it.");
    // Here the erase was not asked or still running, so the text depends only on whether a data
    // set was made.
    if (data_kept)
        return Translate("The data were kept, but the recorder did not confirm that recording "
                         "restarted. Check the recorder before leaving it.");
    return Translate("The recorder did not confirm that recording restarted. Check the recorder "
                     "before leaving it.");
}

} // namespace senvora
