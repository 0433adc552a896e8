#pragma once
// What became of the recorder's commands after a whole download: the erase and the restart of
// its recording. The recorder confirms each only by echoing it; one left unconfirmed must reach
// the user, since a recorder that silently stopped recording, or still holds data the user
// believes erased, is found out only in the field.

#include <QString>

namespace senvora {

enum class StepOutcome { NotAsked, Running, Confirmed, Unconfirmed };

struct AfterTransfer {
    StepOutcome Erase = StepOutcome::NotAsked;
    StepOutcome Restart = StepOutcome::NotAsked;
};

// A step still running when the conversation ends (retries run out, cancelled, port gone) was
// confirmed when the recorder took one of its tries (taken), else not.
AfterTransfer Ended(AfterTransfer steps, bool taken);

// What the dialog shows while a step runs: the step the recorder is awaited for. Empty when
// none runs.
QString AfterTransferWaitText(const AfterTransfer& steps);

// What the user is told of the steps; empty when every step asked for was confirmed.
// data_kept: a data set was made of the download.
QString AfterTransferMessage(const AfterTransfer& steps, bool data_kept);

} // namespace senvora
