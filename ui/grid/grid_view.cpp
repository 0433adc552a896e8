// The spreadsheet page's grid: the data window's side of the grid model (header, column boxes,
// fill and scroll) and the table widget that shows the cells.

#include "ui/grid/grid_view.h"

#include "platform/datetime.h"
#include "platform/i18n.h"
#include "presentation/grid_model.h"
#include "ui/data_window/data_window.h"
#include "ui/forms.h"
#include "ui/guarded.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>
#include <vector>

namespace senvora {

namespace {

constexpr int kFrozenColumns = 2;

// The listing's rows are parted by vertical lines only, as a ledger; the header keeps its own
// frame.
class VerticalLines : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (option.rect.width() <= 0)
            return;
        const QWidget* view = option.widget;
        const QStyle* style = view ? view->style() : QApplication::style();
        const auto colour =
            static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &option, view));
        painter->save();
        painter->setPen(QColor::fromRgba(colour));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

void ShowVerticalLinesOnly(QTableView& view) {
    view.setShowGrid(false);
    view.setItemDelegate(new VerticalLines(&view));
}

// The view over columns 0 and 1. The grid scrolls sideways by pixels, but only ever stops where
// a column begins at this view's edge, so no column is left half under it; the scroll bar's end
// is moved to such a place too, so that the last column can be reached.
class FrozenColumns : public QTableView {
public:
    explicit FrozenColumns(QTableWidget* grid) : QTableView(grid), grid_(grid) {
        setObjectName(grid->objectName() + QStringLiteral("FixedColumns"));
        setModel(grid->model());
        setSelectionModel(grid->selectionModel());
        setFocusPolicy(Qt::NoFocus);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        verticalHeader()->hide();
        verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        ShowVerticalLinesOnly(*this);
        grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this,
                [this](int column, int, int) {
                    if (column < kFrozenColumns)
                        Update();
                    SnapBack();
                });
        QScrollBar* sideways = grid->horizontalScrollBar();
        connect(sideways, &QScrollBar::valueChanged, this, [this](int value) { Snap(value); });
        // Told before the bar bounds its value by the new range, so the value is kept.
        connect(sideways, &QScrollBar::rangeChanged, this,
                [this](int, int maximum) { EndAtAColumn(maximum); });
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
                &QScrollBar::setValue);
        QAbstractItemModel* model = grid->model();
        connect(model, &QAbstractItemModel::columnsInserted, this, [this] { Update(); });
        connect(model, &QAbstractItemModel::columnsRemoved, this, [this] { Update(); });
        connect(grid->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
                [this](const QModelIndex& current) { KeepInView(current.column()); });
        grid->installEventFilter(this);
        // The viewport takes its new height after the grid's own resize event.
        viewport_ = grid->viewport();
        viewport_->installEventFilter(this);
        Update();
        show();
    }

    ~FrozenColumns() override {
        grid_->removeEventFilter(this);
        if (viewport_)
            viewport_->removeEventFilter(this);
    }

    void Update() {
        if (!GridAlive())
            return;
        int width = 0;
        for (int c = 0; c < model()->columnCount(); ++c) {
            setColumnHidden(c, c >= kFrozenColumns);
            if (c < kFrozenColumns) {
                setColumnWidth(c, grid_->columnWidth(c));
                width += grid_->columnWidth(c);
            }
        }
        horizontalHeader()->setFixedHeight(grid_->horizontalHeader()->height());
        const int frame = grid_->frameWidth();
        setGeometry(frame, frame, width,
                    grid_->viewport()->height() + grid_->horizontalHeader()->height());
        raise();
    }

    int FrozenWidth() const {
        int width = 0;
        for (int c = 0; c < kFrozenColumns && c < grid_->columnCount(); ++c)
            width += grid_->columnWidth(c);
        return width;
    }

    // Where the sideways scroll puts each scrolling column right at this view's edge, from the
    // first (0) to past the last, ascending.
    std::vector<int> ColumnStops() const {
        std::vector<int> stops{0};
        for (int c = kFrozenColumns; c < grid_->columnCount(); ++c)
            stops.push_back(stops.back() + grid_->columnWidth(c));
        return stops;
    }

    // The stop at or past `value`, or at or before it.
    int StopFrom(int value, bool forward) const {
        const std::vector<int> stops = ColumnStops();
        if (forward) {
            const auto at = std::lower_bound(stops.begin(), stops.end(), value);
            return at != stops.end() ? *at : value;
        }
        const auto past = std::upper_bound(stops.begin(), stops.end(), value);
        return past != stops.begin() ? *(past - 1) : 0;
    }

    // A scroll between two stops goes on to the next one in its own direction, so a step of the
    // bar's arrows always moves by a column.
    void Snap(int value) {
        if (!GridAlive())
            return;
        const int stop = StopFrom(value, value >= shown_);
        shown_ = stop;
        if (stop != value)
            grid_->horizontalScrollBar()->setValue(stop);
    }

    // After a column changed its width the view stays on the column it showed first.
    void SnapBack() {
        if (!GridAlive())
            return;
        QScrollBar* bar = grid_->horizontalScrollBar();
        shown_ = StopFrom(bar->value(), false);
        bar->setValue(shown_);
    }

    void EndAtAColumn(int maximum) {
        if (!GridAlive() || maximum <= 0)
            return;
        const int end = StopFrom(maximum, true);
        if (end != maximum)
            grid_->horizontalScrollBar()->setMaximum(end);
    }

    void KeepInView(int column) {
        if (column < kFrozenColumns || !GridAlive())
            return;
        const int hidden = FrozenWidth() - grid_->columnViewportPosition(column);
        if (hidden > 0)
            grid_->horizontalScrollBar()->setValue(grid_->horizontalScrollBar()->value() - hidden);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((watched == grid_ || watched == viewport_) &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            Update();
        return QTableView::eventFilter(watched, event);
    }

private:
    // The grid's model tells of its columns also while the grid is being destroyed.
    bool GridAlive() const { return qobject_cast<const QTableWidget*>(grid_) != nullptr; }

    QTableWidget* grid_;
    QPointer<QWidget> viewport_; // kept apart: the grid may be half destroyed when it goes
    int shown_ = 0;              // the sideways scroll's last stop
};

// A column's width that fits each of `texts` in the table's font, and at least `design`.
int FittedColumnWidth(const QTableWidget& grid, int design, const QStringList& texts) {
    // The cell's text margins either side and its grid line.
    const int margins =
        2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) + 1;
    int width = design;
    for (const QString& text : texts)
        width = std::max(width, grid.fontMetrics().horizontalAdvance(text) + margins);
    return width;
}

// Widens each shown column whose texts (or title) do not fit; never narrows one.
void WidenColumnsToTexts(QTableWidget& grid) {
    const QHeaderView* header = grid.horizontalHeader();
    const QAbstractItemView& cells = grid; // where the hint is public
    for (int c = 0; c < grid.columnCount(); ++c) {
        const int width = grid.columnWidth(c);
        if (width <= 0) // a hidden group stays hidden
            continue;
        const int needed = std::max(cells.sizeHintForColumn(c), header->sectionSizeHint(c));
        if (needed > width)
            grid.setColumnWidth(c, needed);
    }
}

} // namespace

int FullyVisibleRows(const QTableWidget& grid) {
    const int rowHeight = grid.verticalHeader()->defaultSectionSize();
    return rowHeight > 0 ? grid.viewport()->height() / rowHeight : 0;
}

void ShowGridCells(QTableWidget& grid, const GridCells& cells) {
    const int columns = std::min(grid.columnCount(), kGridColumns);
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < columns; ++c) {
            const QString& text = cells.Cell(r + 1, c);
            QTableWidgetItem* item = grid.item(r, c);
            if (!item) {
                if (text.isEmpty())
                    continue;
                item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                grid.setItem(r, c, item);
            }
            if (item->text() != text)
                item->setText(text);
        }
    }
}

void FreezeFirstColumns(QTableWidget& grid) {
    if (!grid.findChild<FrozenColumns*>(QString(), Qt::FindDirectChildrenOnly))
        new FrozenColumns(&grid);
}

// ---- The data window's grid operations ------------------------------------------------------

namespace {

// The Duration column's width when shown: as wide as its longest texts in the running
// language (a span just under an hour, one just under a day, one of many days).
int DurationColumnWidth(const TVen1& w) {
    const Words words = WordsFrom(VP, &w);
    const QStringList longest{ShortDurationText(EncodeTime(0, 59, 59, 999)),
                              ShortDurationText(EncodeTime(23, 59, 59, 0)),
                              LongDurationText(999 + EncodeTime(23, 59, 0, 0), words.Days)};
    return FittedColumnWidth(*w.Rejilla, kDurationWidth, longest);
}

} // namespace

void TVen1::ConnectGridControls() {
    const std::array<std::pair<QCheckBox*, void (TVen1::*)()>, kGridBoxes> boxes{{
        {CheckDuration, &TVen1::CheckDurationClick},
        {CheckPhase1, &TVen1::CheckPhase1Click},
        {CheckPhase2, &TVen1::CheckPhase2Click},
        {CheckPhase3, &TVen1::CheckPhase3Click},
        {CheckNeutral, &TVen1::CheckNeutralClick},
        {CheckTotal, &TVen1::CheckTotalClick},
    }};
    // Captured by a copy of its own: clang 14 cannot capture a structured binding.
    for (const auto& [box, handler] : boxes)
        connect(box, &QCheckBox::toggled, this,
                Guarded([this, handler = handler] { (this->*handler)(); }));
    connect(BarraRejilla, &QScrollBar::actionTriggered, this, [this](int action) {
        RunGuarded([this, action] {
            // The requested position is the slider's, and a click on the track asks for one
            // record on (the bar's page is 0 long); the scroll decides what the bar keeps.
            int requested = BarraRejilla->sliderPosition();
            if (action == QAbstractSlider::SliderPageStepAdd)
                requested = BarraRejilla->value() + 1;
            else if (action == QAbstractSlider::SliderPageStepSub)
                requested = BarraRejilla->value() - 1;
            BarraRejilla->setSliderPosition(BarraRejilla->value());
            BarraRejillaScroll(requested);
        });
    });
    Rejilla->setSelectionMode(QAbstractItemView::SingleSelection);
    ShowVerticalLinesOnly(*Rejilla);
    FreezeFirstColumns(*Rejilla);
    InstallGridInput(*this);
}

void TVen1::BuildGridHeader() {
    const Words words = WordsFrom(VP, this);
    const GridHeader header = senvora::BuildGridHeader(Config, words);
    Rejilla->setColumnCount(kGridColumns);
    Rejilla->setRowCount(kGridRows - 1); // grid row 0 is the table's header
    Rejilla->setHorizontalHeaderLabels(QStringList(header.titles.begin(), header.titles.end()));
    for (int c = 0; c < kGridColumns; ++c)
        Rejilla->setColumnWidth(c, header.widths[c]);
    QCheckBox* boxes[kGridBoxes] = {CheckDuration, CheckPhase1,  CheckPhase2,
                                    CheckPhase3,   CheckNeutral, CheckTotal};
    for (int b = 0; b < kGridBoxes; ++b) {
        boxes[b]->setText(header.boxes[b].caption);
        boxes[b]->setChecked(header.boxes[b].checked);
        boxes[b]->setEnabled(header.boxes[b].enabled);
    }
    if (CheckDuration->isChecked())
        Rejilla->setColumnWidth(2, DurationColumnWidth(*this));
    Rejilla->horizontalScrollBar()->setValue(0); // column 2 first after the fixed ones
}

int TVen1::GridVisibleRows() const {
    return FullyVisibleRows(*Rejilla);
}

void TVen1::FillGridRows(int column) {
    const Words words = WordsFrom(VP, this);
    const DataSetView view = View();
    const RowContext context = RowContextFor(view, words);
    GridCells cells;
    senvora::FillGridRows(view.Records, BarraRejilla->value(), GridVisibleRows(), context, cells);
    ShowGridCells(*Rejilla, cells);
    // The design widths suit English; other languages and larger values may need more.
    WidenColumnsToTexts(*Rejilla);
    // A fill leaves the sideways scroll where the user put it: the current cell moves only to a
    // column asked for, and a grid without one starts at the first column that scrolls.
    const int row = std::max(Rejilla->currentRow(), 0);
    if (column != 0)
        Rejilla->setCurrentCell(row, column);
    else if (Rejilla->currentColumn() < 0)
        Rejilla->setCurrentCell(row, kFrozenColumns);
}

void TVen1::BarraRejillaScroll(int requested) {
    const GridScroll scroll =
        ScrollGrid(Records, requested, BarraRejilla->value(), BarraRejilla->maximum(),
                   GridVisibleRows(), WindowStart, WindowWidth);
    if (!scroll.moved)
        return;
    WindowStart = scroll.windowStart;
    WindowEnd = scroll.windowEnd;
    {
        const QSignalBlocker quiet(BarraRejilla);
        BarraRejilla->setValue(scroll.position);
    }
    SyncDaySelectors();
    FillGridRows(Rejilla->currentColumn());
}

namespace {

void ApplyBox(QTableWidget* grid, QCheckBox* box, GridBox which) {
    const ColumnSpan span = ColumnsOfBox(which, box->isChecked());
    for (int k = 0; k < span.count; ++k)
        grid->setColumnWidth(span.first + k, span.width);
}

} // namespace

void TVen1::CheckDurationClick() {
    ApplyBox(Rejilla, CheckDuration, kBoxDuration);
    if (CheckDuration->isChecked())
        Rejilla->setColumnWidth(2, DurationColumnWidth(*this));
}
void TVen1::CheckPhase1Click() {
    ApplyBox(Rejilla, CheckPhase1, kBoxPhase1);
}
void TVen1::CheckPhase2Click() {
    ApplyBox(Rejilla, CheckPhase2, kBoxPhase2);
}
void TVen1::CheckPhase3Click() {
    ApplyBox(Rejilla, CheckPhase3, kBoxPhase3);
}
void TVen1::CheckNeutralClick() {
    ApplyBox(Rejilla, CheckNeutral, kBoxNeutral);
}
void TVen1::CheckTotalClick() {
    ApplyBox(Rejilla, CheckTotal, kBoxTotal);
}

} // namespace senvora
