// The Summary page: the read-only table filled once when the data set is shown, and the
// location, client and note edits, which write through to the recording header.

#include "presentation/summary_texts.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/guarded.h"
#include "ui/main_window/main_window.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

namespace senvora {

void TVen1::FillSummaryPage() {
    const DataSetView view = View();
    SummaryInput input;
    input.config = &view.Header;
    input.counts = &view.TypeCounts;
    input.has_records = !view.Records.empty();
    if (input.has_records) {
        input.first_time = view.Records.front()->Time;
        input.last_time = view.Records.back()->Time;
    }
    if (TVP* vp = VP) {
        const Words words = WordsFrom(vp, this);
        input.row_titles = words.CabecerasSumario;
        input.intervals_without_meas_title = words.CadenaIntervWithMeas;
    }
    input.locale = locale();
    const SummaryTable table = BuildSummaryTable(input);
    for (auto [column, width] : table.column_widths)
        RejillaSumario->setColumnWidth(column, width);
    for (const SummaryCell& cell : table.cells) {
        if (cell.row >= RejillaSumario->rowCount() || cell.column >= RejillaSumario->columnCount())
            continue;
        auto* item = new QTableWidgetItem(cell.text);
        item->setFlags(Qt::ItemIsEnabled);
        RejillaSumario->setItem(cell.row, cell.column, item);
    }
    // The widths above suit the English words; a column widens to its longest text.
    const QAbstractItemView* cells = RejillaSumario;
    for (int column = 0; column < RejillaSumario->columnCount(); ++column)
        RejillaSumario->setColumnWidth(column, std::max(RejillaSumario->columnWidth(column),
                                                        cells->sizeHintForColumn(column)));
    FitSummaryContent();
}

void TVen1::FitTranslatedCaptions() {
    constexpr int kGap = 2;
    int labels = 140;
    for (QLabel* label : {Lugar, EtiquetaCliente, Notas})
        labels = std::max(labels, label->sizeHint().width());
    for (QLabel* label : {Lugar, EtiquetaCliente, Notas})
        label->resize(labels, label->height());
    for (QWidget* edit : {static_cast<QWidget*>(LugarMedida), static_cast<QWidget*>(Cliente),
                          static_cast<QWidget*>(Memo)})
        edit->move(Lugar->x() + labels + kGap, edit->y());
    for (int page = 0; page < HojaPestanyas->count(); ++page)
        HojaPestanyas->setTabToolTip(page, HojaPestanyas->tabText(page));
}

void TVen1::LugarMedidaExit() {
    if (ApplyEditText(Config.Location, LugarMedida->text()))
        Modified = 1;
}

void TVen1::ClienteExit() {
    if (ApplyEditText(Config.Client, Cliente->text()))
        Modified = 1;
}

// A change in the memo marks the data set modified; the memo's lines become the header's note
// lines only when they are needed (leaving the memo, saving), since with many lines turning the
// whole memo into notes costs far more than a key.
void TVen1::MemoChanged() {
    Modified = 1;
    NotesPending = true;
}

void TVen1::MemoExit() {
    if (!NotesPending)
        return;
    NotesPending = false;
    if (ApplyMemoLines(Config.Notes, MemoLines(Memo->toPlainText())))
        Modified = 1;
}

bool TVen1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo && event->type() == QEvent::FocusOut)
        RunGuarded([this] { MemoExit(); });
    else if (Rejilla && watched == Rejilla->viewport() && event->type() == QEvent::Resize)
        // The rows the grid shows change with its height: the listing is filled again, or new
        // rows stay empty and the fixed columns keep their old height.
        RunGuarded([this] {
            UpdateGridScrollRange();
            if (!Records.empty())
                FillGridRows(0);
        });
    else if (event->type() == QEvent::Resize && HojaPestanyas && watched->parent() &&
             watched->parent()->parent() == HojaPestanyas)
        RunGuarded([this, watched] {
            LayoutSheet(HojaPestanyas->indexOf(static_cast<QWidget*>(watched)));
        });
    return QWidget::eventFilter(watched, event);
}

} // namespace senvora
