/*
 * Keeps the rows of one list in a TRankedList, ordered by whether they are written, then by
 * optional number, then by collated text. Every change reaches the observer in QAbstractItemModel
 * order, with the About call made while the old positions still hold. SetCell and SetPrimaryKey
 * both end in RowWritten. Inside an update bracket RowWritten only marks the order stale; outside
 * it, it moves the one row with MoveToPlace. Each row caches its collation key, which is dropped
 * on every write and rebuilt when a comparison needs it.
 */
#include "views/RowList.h"

#include "platform/Error.h"

#include <QLocale>
#include <algorithm>
#include <vector>

TListRow::TListRow(TTask* item, int columnCount) : TViewRow(item)
{
    // One empty cell per column.
    cells_.resize(columnCount);
}

// As QStringList::join, in one piece: a sort asks for the text of most rows, whose numbers tie.
QString TListRow::Text() const
{
    // One separator fewer than cells, plus the cell lengths. For cells "ab", "" and "c": 2 + 2 + 0
    // + 1 = 5, giving "ab;;c". No columns gives -1, and one empty cell gives 0: both return an
    // empty string.
    qsizetype length = cells_.size() - 1;
    for (const QString& cell : cells_)
        length += cell.size();
    if (length <= 0)
        return {};
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < cells_.size(); ++i) {
        if (i > 0)
            *out++ = u';';
        out = std::copy(cells_[i].cbegin(), cells_[i].cend(), out);
    }
    return text;
}

TRowList::TRowList(int columnCount) : columnCount_(columnCount), collator_(QLocale::system())
{
    // Case counts, so texts that differ only in case do not compare equal.
    collator_.setCaseSensitivity(Qt::CaseSensitive);
}

TRowList::~TRowList()
{
    DeleteRows();
}

TListRow* TRowList::AppendRow(TTask* item)
{
    auto* row = new TListRow(item, columnCount_);
    // The current count is the new row's position at the end, taken before the append.
    if (observer_)
        observer_->RowAboutToBeInserted(RowCount());
    rows_.Append(row);
    if (observer_)
        observer_->RowInserted();
    return row;
}

void TRowList::RemoveRow(TListRow* row)
{
    if (observer_)
        observer_->RowAboutToBeRemoved(PositionOf(row));
    rows_.Remove(row);
    // The selection is cleared before the row is freed, and the selection change comes only after
    // the observer has seen the removal, so no handler meets the freed row.
    const bool wasSelected = row == selected_;
    if (wasSelected)
        selected_ = nullptr;
    delete row;
    if (observer_)
        observer_->RowRemoved();
    if (wasSelected)
        NotifySelection();
}

void TRowList::Clear()
{
    if (observer_)
        observer_->AboutToBeReset();
    DeleteRows();
    const bool hadSelection = selected_;
    selected_ = nullptr;
    // The bracket's stale mark goes with the rows; the bracket depth stays as it is.
    changedInUpdate_ = false;
    if (observer_)
        observer_->Reset();
    if (hadSelection)
        NotifySelection();
}

void TRowList::SetCell(TListRow* row, int column, const QString& markup)
{
    if (column < 0 || column >= columnCount_)
        throw TError(u"List column " + QString::number(column) + u" out of range");
    // A row not yet written is always written, even with equal markup: the first write of a new
    // row's empty cell still moves it into place.
    if (row->written_ && row->cells_[column] == markup)
        return;
    row->cells_[column] = markup;
    RowWritten(row, column);
}

void TRowList::SetPrimaryKey(TListRow* row, std::optional<qint64> key)
{
    // As in SetCell: an unchanged key is skipped only once the row has been written.
    if (row->written_ && row->primaryKey_ == key)
        return;
    row->primaryKey_ = key;
    RowWritten(row, std::nullopt);
}

void TRowList::BeginUpdate()
{
    ++updateDepth_;
}

void TRowList::EndUpdate()
{
    // An EndUpdate with no bracket open is ignored, an inner one only lowers the depth, and a
    // bracket without writes sends no layout change.
    if (updateDepth_ == 0 || --updateDepth_ > 0 || !changedInUpdate_)
        return;
    changedInUpdate_ = false;
    if (observer_)
        observer_->LayoutAboutToBeChanged();
    SortRows();
    if (observer_)
        observer_->LayoutChanged();
}

void TRowList::SelectRow(TListRow* row)
{
    if (row == selected_)
        return;
    selected_ = row;
    NotifySelection();
}

void TRowList::ClickLink(TListRow* row)
{
    if (onLinkClick_)
        onLinkClick_(row);
}

void TRowList::SetHint(const QString& hint)
{
    if (hint == hint_)
        return;
    hint_ = hint;
    if (observer_)
        observer_->HintChanged();
}

bool TRowList::Precedes(const TOrderKey& key, const TOrderKey& other) const
{
    // Written rows come before unwritten ones.
    if (key.written != other.written)
        return key.written;
    // Unwritten rows tie, so they keep their appended order.
    if (!key.written)
        return false;
    // An empty optional compares below any number, so a row without a number comes before one with
    // -5.
    if (key.primaryKey != other.primaryKey)
        return key.primaryKey < other.primaryKey; // no number comes first
    // Equal numbers fall back to the collation keys of the row texts.
    return SortKeyOf(key.row).compare(SortKeyOf(other.row)) < 0;
}

bool TRowList::Precedes(TListRow* row, TListRow* other) const
{
    return Precedes(OrderKeyOf(row), OrderKeyOf(other));
}

const QCollatorSortKey& TRowList::SortKeyOf(TListRow* row) const
{
    // Built on first use after a write, then reused until the next write resets it.
    if (!row->sortKey_)
        row->sortKey_.emplace(collator_.sortKey(row->Text()));
    return *row->sortKey_;
}

void TRowList::RowWritten(TListRow* row, std::optional<int> column)
{
    row->written_ = true;
    // The cached key no longer matches the text.
    row->sortKey_.reset();
    if (IsUpdating()) {
        changedInUpdate_ = true;
        return;
    }
    // Only cell writes report a cell change, at the position before any move; a key write shows
    // only as a move.
    if (observer_ && column)
        observer_->CellChanged(PositionOf(row), *column);
    MoveToPlace(row);
}

// The other rows are in order, so the row only has to find its place among them. Rows equal to
// it stay on the side of it where they were, as a stable sort would leave them.
void TRowList::MoveToPlace(TListRow* row)
{
    TListRow* const previous = rows_.Previous(row);
    TListRow* const next = rows_.Next(row);
    TListRow* before; // the row it goes before; none for the end
    // The row now precedes its neighbour above, so it moves up. The place is the first row it
    // precedes, and rows equal to it stay above it.
    if (previous && Precedes(row, previous)) {
        before = rows_.PartitionPoint(
            [&](TListRow* other) { return other != row && !Precedes(row, other); });
    } else if (next && Precedes(next, row)) {
        // The row below now precedes it, so it moves down, past every row that precedes it, and
        // stops before the first row equal to it or after it.
        before = rows_.PartitionPoint(
            [&](TListRow* other) { return other == row || Precedes(other, row); });
    } else {
        // Both neighbours are still in order, so the row stays.
        return;
    }
    if (observer_)
        observer_->RowAboutToBeMoved(PositionOf(row), before ? PositionOf(before) : RowCount());
    rows_.Remove(row);
    rows_.InsertBefore(row, before);
    if (observer_)
        observer_->RowMoved();
}

void TRowList::SortRows()
{
    // The keys are copied so that the sort compares within one array.
    std::vector<TOrderKey> keys;
    keys.reserve(std::size_t(RowCount()));
    for (TListRow* row : rows_)
        keys.push_back(OrderKeyOf(row));
    // Stable, so rows that compare equal keep their order from before the sort.
    std::stable_sort(
        keys.begin(), keys.end(),
        [this](const TOrderKey& key, const TOrderKey& other) { return Precedes(key, other); });
    std::vector<TListRow*> rows;
    rows.reserve(keys.size());
    for (const TOrderKey& key : keys)
        rows.push_back(key.row);
    rows_.Assign(rows);
}

void TRowList::DeleteRows()
{
    // The rows are copied out first, and Forget then empties the list once every row is deleted.
    for (TListRow* row : rows_.ToVector())
        delete row;
    rows_.Forget();
}

void TRowList::NotifySelection()
{
    // The observer hears of the change before the handler runs.
    if (observer_)
        observer_->SelectionChanged();
    if (onSelectionChange_)
        onSelectionChange_();
}
