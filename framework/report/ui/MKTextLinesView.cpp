/*
 * Paints, scrolls and edits the selection of a read-only text whose lines come from a TKTextLines
 * source. The text is laid out in display rows: a row is a whole line, or a piece of one listed in
 * rows_ while wrapping is in force. Keys and mouse turn into a caret and an anchor, MoveCaret
 * brings the caret into view, and paintEvent reads the lines on screen again from top_. top_ is
 * the exact first row and the vertical bar a possibly coarser copy of it, so code that sets the
 * bar raises scrolling_ to keep the bar from writing back. Rewrap must run before
 * UpdateScrollBars, which counts its rows.
 */
#include "MKTextLinesView.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// The source gives UTF-8 and the view counts columns in the QString made here, so a column is a
// UTF-16 unit and not a byte: "é" is two bytes but one column.
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Where a row's text is drawn from the viewport's left edge.
constexpr int kLeftMargin = 4;

// The scroll bars count in int: a source of more rows than they hold is scrolled in steps of
// 2^shift rows.
constexpr std::uint64_t kMaxScrollValue = std::uint64_t(1) << 30;

// The smallest shift that brings Rows down to kMaxScrollValue: 2^30 rows give 0, 3 * 2^30 rows
// give 2, because one halving still leaves 1.5 * 2^30.
int ShiftFor(std::uint64_t Rows)
{
    int shift = 0;
    while ((Rows >> shift) > kMaxScrollValue) ++shift;
    return shift;
}

} // namespace

TKTextLinesView::TKTextLinesView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    // With both bars permanently shown the viewport keeps its size when a range changes, so the
    // width Rewrap works with does not depend on its own result.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

TKTextLinesView::~TKTextLinesView() = default;

// Takes ownership of the source; null leaves an empty view. The old top row and positions belong
// to the old text and are reset before the rows and bars are computed from them.
void TKTextLinesView::SetSource(std::unique_ptr<TKTextLines> Source)
{
    source_ = std::move(Source);
    top_ = 0;
    anchor_ = caret_ = {};
    Rewrap();
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

void TKTextLinesView::SetWordWrap(bool Value)
{
    wrap_ = Value;
    Rewrap();
    UpdateScrollBars();
    viewport()->update();
}

int TKTextLinesView::CharWidth() const
{
    return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M')));
}

int TKTextLinesView::LineHeight() const
{
    return std::max(1, fontMetrics().lineSpacing());
}

int TKTextLinesView::VisibleRows() const
{
    return std::max(1, viewport()->height() / LineHeight());
}

std::uint64_t TKTextLinesView::RowCount() const
{
    return wrap_ && !rows_.empty() ? rows_.size() : LineCount();
}

// Fills rows_ with the pieces of each line in order. An empty rows_ tells RowCount, RowAt and
// RowOf that a row is simply a line, which is also the state for a source too long to wrap.
void TKTextLinesView::Rewrap()
{
    rows_.clear();
    if (!wrap_ || !source_ || source_->Count() > kMaxWrappedLines) return;
    // At least 8 columns, however narrow the window. A viewport of 408 pixels with characters 8
    // wide gives (408 - 8) / 8 = 50.
    const std::int64_t width = std::max(8, (viewport()->width() - 2 * kLeftMargin) / CharWidth());
    const std::vector<std::string> lines = source_->Lines(0, static_cast<std::size_t>(source_->Count()));
    for (std::uint64_t i = 0; i < lines.size(); ++i) {
        const QString text = Q(lines[i]);
        std::int64_t start = 0;
        // With width 10, "hello world again" becomes columns 0-5, 6-11 and the rest from 12. The
        // search includes the column just past the width, so a blank there stays at the end of its
        // row. The cut is beyond start in either case, which ends the loop.
        while (text.size() - start > width) {
            // After the last blank that fits; a longer word where it must.
            const std::int64_t blank = text.lastIndexOf(QLatin1Char(' '), static_cast<qsizetype>(start + width));
            const std::int64_t cut = blank > start ? blank + 1 : start + width;
            rows_.push_back({i, start, cut - start});
            start = cut;
        }
        // The rest of the line, and for an empty line its one row: each line has a row, which
        // RowOf counts on.
        rows_.push_back({i, start, -1});
    }
}

// While wrapping, a row past the end comes back empty with Length 0. Unwrapped, the number is
// passed through as the line without a check.
TKTextLinesView::TRow TKTextLinesView::RowAt(std::uint64_t Row) const
{
    if (wrap_ && !rows_.empty()) return Row < rows_.size() ? rows_[static_cast<std::size_t>(Row)] : TRow{Row, 0, 0};
    return {Row, 0, -1};
}

// Finds the first row that starts after P and steps one back. With rows starting at 0, 6 and 12,
// column 6 gives the second row: a position on a wrap belongs to the row that begins there, as
// paintEvent draws the caret.
std::uint64_t TKTextLinesView::RowOf(TPos P) const
{
    if (!(wrap_ && !rows_.empty())) return P.Line;
    auto it = std::upper_bound(rows_.begin(), rows_.end(), P, [](const TPos& p, const TRow& r) {
        return p.Line < r.Line || (p.Line == r.Line && p.Column < r.Start);
    });
    return it == rows_.begin() ? 0 : static_cast<std::uint64_t>(it - rows_.begin() - 1);
}

// Sets ranges and steps from the current rows, viewport and font; to be called after a change of
// any of them.
void TKTextLinesView::UpdateScrollBars()
{
    const std::uint64_t rows = RowCount();
    const int shift = ShiftFor(rows);
    const std::uint64_t visible = static_cast<std::uint64_t>(VisibleRows());
    const std::uint64_t last = rows > visible ? rows - visible : 0;
    // Changing a range or value can call scrollContentsBy, which would replace top_ by the bar's
    // rounded value.
    scrolling_ = true;
    verticalScrollBar()->setRange(0, static_cast<int>(last >> shift));
    verticalScrollBar()->setPageStep(std::max(1, static_cast<int>(visible >> shift)));
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setValue(static_cast<int>(std::min(top_, last) >> shift));
    // A line's bytes are never fewer than its columns, so the range may reach past the longest
    // line but does not stop short of it. Wrapped text has no sideways range.
    const std::int64_t columns = wrap_ ? 0 : static_cast<std::int64_t>(source_ ? source_->LongestLineBytes() : 0);
    const std::int64_t shown = std::max(1, (viewport()->width() - kLeftMargin) / CharWidth());
    const std::int64_t maxColumn = std::max<std::int64_t>(0, std::min<std::int64_t>(columns - shown + 1, 1 << 24));
    horizontalScrollBar()->setRange(0, static_cast<int>(maxColumn) * CharWidth());
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(CharWidth());
    scrolling_ = false;
}

// Clamps so that the last page stays full: of 100 rows with 30 visible the highest top is 70. top_
// keeps the exact row while the bar gets it shifted.
void TKTextLinesView::SetTop(std::uint64_t Row)
{
    const std::uint64_t rows = RowCount();
    const std::uint64_t visible = static_cast<std::uint64_t>(VisibleRows());
    const std::uint64_t last = rows > visible ? rows - visible : 0;
    top_ = std::min(Row, last);
    scrolling_ = true;
    verticalScrollBar()->setValue(static_cast<int>(top_ >> ShiftFor(rows)));
    scrolling_ = false;
    viewport()->update();
}

// Answers a move of a bar by the user or by setValue. The contents are painted anew instead of
// being shifted by the given distances.
void TKTextLinesView::scrollContentsBy(int, int)
{
    if (!scrolling_) {
        // With a shift of 2, a last top row of 4k + 3 has bar value k, which shifts back to 4k and
        // would leave three rows out of reach; hence the separate case at the maximum.
        const int shift = ShiftFor(RowCount());
        const std::uint64_t row = static_cast<std::uint64_t>(verticalScrollBar()->value()) << shift;
        // At the end of the bar the last rows, however the steps round.
        top_ = verticalScrollBar()->value() == verticalScrollBar()->maximum() && shift > 0
                   ? (RowCount() > static_cast<std::uint64_t>(VisibleRows()) ? RowCount() - VisibleRows() : 0)
                   : row;
    }
    viewport()->update();
}

void TKTextLinesView::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The rows depend on the width only while wrapping; the bars depend on the viewport's size in
    // both modes.
    if (wrap_) Rewrap();
    UpdateScrollBars();
}

// Places characters by multiplying the column with CharWidth, so text, selection and caret line up
// in a fixed-pitch font. Just the columns in view are drawn, which keeps very long lines cheap.
void TKTextLinesView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.setFont(font());
    if (!source_) return;
    const int lh = LineHeight(), cw = CharWidth();
    // One row more than fits whole, for the row cut off at the bottom edge. Likewise the two extra
    // columns below cover characters cut at the sides.
    const int visible = VisibleRows() + 1;
    const int x0 = kLeftMargin - horizontalScrollBar()->value();
    const std::int64_t firstColumn = std::max(0, horizontalScrollBar()->value() / cw);
    const std::int64_t shownColumns = viewport()->width() / cw + 2;
    const TPos from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlighted = palette().color(QPalette::HighlightedText);
    const QColor text = palette().color(QPalette::Text);
    // The lines of the rows shown, read at once.
    const TRow firstRow = RowAt(top_);
    const TRow lastRow = RowAt(std::min(top_ + visible, RowCount() > 0 ? RowCount() - 1 : 0));
    const std::vector<std::string> lines =
        source_->Lines(firstRow.Line, static_cast<std::size_t>(lastRow.Line - firstRow.Line + 1));
    const int ascent = fontMetrics().ascent();
    for (int r = 0; r < visible && top_ + r < RowCount(); ++r) {
        const TRow row = RowAt(top_ + static_cast<std::uint64_t>(r));
        const std::size_t at = static_cast<std::size_t>(row.Line - firstRow.Line);
        // The source may return fewer lines than asked for; painting ends there.
        if (at >= lines.size()) break;
        const QString whole = Q(lines[at]);
        const std::int64_t end = row.Length < 0 ? whole.size() : row.Start + row.Length;
        // The columns of this row that lie in view.
        const std::int64_t a = std::max(row.Start, row.Start + firstColumn);
        const std::int64_t b = std::min<std::int64_t>(end, a + shownColumns);
        const int y = r * lh;
        // The selection on this row.
        std::int64_t s0 = 0, s1 = 0;
        if (from != to && row.Line >= from.Line && row.Line <= to.Line) {
            s0 = row.Line == from.Line ? from.Column : 0;
            s1 = row.Line == to.Line ? to.Column : end + 1; // a line end inside the selection
            s0 = std::max(s0, row.Start);
            s1 = std::min(s1, row.Length < 0 ? s1 : end);
        }
        if (s1 > s0) {
            const int left = x0 + static_cast<int>((s0 - row.Start) * cw);
            p.fillRect(left, y, static_cast<int>((s1 - s0) * cw), lh, highlight);
        }
        for (std::int64_t c = a; c < b;) {
            // Runs of one colour: selected or not.
            const bool sel = c >= s0 && c < s1;
            std::int64_t e = c + 1;
            while (e < b && ((e >= s0 && e < s1) == sel)) ++e;
            QString piece = whole.mid(static_cast<qsizetype>(c), static_cast<qsizetype>(e - c));
            // One cell for a tab, since it counts as one column. This changes the painted piece
            // alone; SelectedText keeps the tab.
            piece.replace(QLatin1Char('\t'), QLatin1Char(' '));
            p.setPen(sel ? highlighted : text);
            p.drawText(x0 + static_cast<int>((c - row.Start) * cw), y + ascent, piece);
            c = e;
        }
        // At a wrap the caret is drawn at the start of the following row. It can stand after the
        // last character only on the row that ends the line, so it never shows twice.
        if (hasFocus() && caret_.Line == row.Line && caret_.Column >= row.Start &&
            (caret_.Column < end || (row.Length < 0 && caret_.Column == end))) {
            const int cx = x0 + static_cast<int>((caret_.Column - row.Start) * cw);
            p.fillRect(cx, y, 1, lh, text);
        }
    }
}

// In columns, not bytes; it reads and converts the line at each call. A line past the end has
// length 0.
std::int64_t TKTextLinesView::LineLength(std::uint64_t Line) const
{
    if (!source_ || Line >= source_->Count()) return 0;
    return Q(source_->Line(Line)).size();
}

// The nearest position to a point in the viewport. Points above the view count as its first row,
// points below the text as the last row, and columns stop at the row's end.
TKTextLinesView::TPos TKTextLinesView::PosAt(const QPoint& At) const
{
    // Without rows, RowCount() - 1 below would wrap round to a huge number.
    if (RowCount() == 0) return {};
    const std::int64_t r = std::max(0, At.y()) / LineHeight();
    const std::uint64_t rowIndex = std::min(top_ + static_cast<std::uint64_t>(r), RowCount() - 1);
    const TRow row = RowAt(rowIndex);
    const int x = At.x() - kLeftMargin + horizontalScrollBar()->value();
    // Half a character is added so that the nearer gap wins: with characters 8 wide, x = 11 gives
    // column 1 and x = 12 gives column 2.
    std::int64_t col = row.Start + std::max(0, (x + CharWidth() / 2) / CharWidth());
    const std::int64_t length = LineLength(row.Line);
    const std::int64_t end = row.Length < 0 ? length : row.Start + row.Length;
    return {row.Line, std::min(col, end)};
}

// The anchor follows the caret unless the selection is being extended. To is stored as given; the
// key and mouse handlers bring it within its line first.
void TKTextLinesView::MoveCaret(TPos To, bool Extend)
{
    caret_ = To;
    if (!Extend) anchor_ = To;
    EnsureCaretVisible();
    viewport()->update();
}

// Scrolls no further than needed. With 20 rows visible, a caret on row 50 below the view makes row
// 31 the top, so that 50 is the last one shown.
void TKTextLinesView::EnsureCaretVisible()
{
    const std::uint64_t row = RowOf(caret_);
    const std::uint64_t visible = static_cast<std::uint64_t>(VisibleRows());
    if (row < top_)
        SetTop(row);
    else if (row >= top_ + visible)
        SetTop(row - visible + 1);
    if (!wrap_) {
        const int cw = CharWidth();
        const int x = static_cast<int>(std::min<std::int64_t>(caret_.Column, 1 << 24)) * cw;
        QScrollBar* h = horizontalScrollBar();
        if (x < h->value())
            h->setValue(x);
        else if (x > h->value() + viewport()->width() - 2 * kLeftMargin - cw)
            h->setValue(x - viewport()->width() + 2 * kLeftMargin + cw);
    }
}

// Sets the positions directly instead of through MoveCaret, so the view does not jump to the end
// of the text.
void TKTextLinesView::SelectAll()
{
    const std::uint64_t n = LineCount();
    anchor_ = {};
    caret_ = n == 0 ? TPos{} : TPos{n - 1, LineLength(n - 1)};
    viewport()->update();
}

void TKTextLinesView::ClearSelection()
{
    anchor_ = caret_;
    viewport()->update();
}

// Reads the selected lines in batches, so a large selection is not held twice as lines. From (0,
// 2) to (1, 3) in "abcdef", "ghijk" gives "cdef", a line feed and "ghi".
std::string TKTextLinesView::SelectedText(std::uint64_t MaxBytes, bool* TooLarge) const
{
    if (TooLarge) *TooLarge = false;
    if (!source_ || !HasSelection()) return {};
    const TPos from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
    std::string out;
    constexpr std::size_t kBatch = 4096;
    for (std::uint64_t line = from.Line; line <= to.Line;) {
        const std::vector<std::string> batch =
            source_->Lines(line, static_cast<std::size_t>(std::min<std::uint64_t>(kBatch, to.Line - line + 1)));
        // Without progress in line the loop would never end.
        if (batch.empty()) break;
        for (const std::string& l : batch) {
            const QString text = Q(l);
            const std::int64_t a = line == from.Line ? from.Column : 0;
            const std::int64_t b = line == to.Line ? to.Column : text.size();
            if (line != from.Line) out += '\n';
            out += text.mid(static_cast<qsizetype>(a), static_cast<qsizetype>(std::max<std::int64_t>(0, b - a))).toStdString();
            // Checked after each line, so the text passes the limit by one line at most before it
            // is dropped.
            if (out.size() > MaxBytes) {
                if (TooLarge) *TooLarge = true;
                return {};
            }
            ++line;
        }
    }
    return out;
}

// With nothing selected the clipboard keeps its contents and the result is still true.
bool TKTextLinesView::Copy()
{
    bool tooLarge = false;
    const std::string text = SelectedText(kMaxClipboardBytes, &tooLarge);
    if (tooLarge) return false;
    if (!text.empty()) QApplication::clipboard()->setText(Q(text));
    return true;
}

// Moves by lines of the source, also while they are wrapped. Keys not handled here go to the base
// class.
void TKTextLinesView::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    if (e->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }
    const bool extend = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const std::uint64_t n = LineCount();
    // An empty text has no last line: n - 1 below would wrap round.
    if (n == 0) {
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    TPos p = caret_;
    // One row less than the view shows, so that a row of the previous page stays in sight.
    const std::uint64_t page = static_cast<std::uint64_t>(std::max(1, VisibleRows() - 1));
    switch (e->key()) {
    case Qt::Key_Up: p.Line = p.Line > 0 ? p.Line - 1 : 0; break;
    case Qt::Key_Down: p.Line = std::min(p.Line + 1, n - 1); break;
    case Qt::Key_PageUp: p.Line = p.Line > page ? p.Line - page : 0; break;
    case Qt::Key_PageDown: p.Line = std::min(p.Line + page, n - 1); break;
    case Qt::Key_Left:
        if (p.Column > 0)
            --p.Column;
        else if (p.Line > 0) {
            --p.Line;
            p.Column = LineLength(p.Line);
        }
        break;
    case Qt::Key_Right:
        if (p.Column < LineLength(p.Line))
            ++p.Column;
        else if (p.Line + 1 < n) {
            ++p.Line;
            p.Column = 0;
        }
        break;
    case Qt::Key_Home:
        if (ctrl) p.Line = 0;
        p.Column = 0;
        break;
    case Qt::Key_End:
        if (ctrl) p.Line = n - 1;
        p.Column = LineLength(p.Line);
        break;
    default: QAbstractScrollArea::keyPressEvent(e); return;
    }
    // The new line may be shorter: column 40 becomes 5 on a line of 5 characters.
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_PageUp ||
        e->key() == Qt::Key_PageDown)
        p.Column = std::min(p.Column, LineLength(p.Line));
    MoveCaret(p, extend);
}

void TKTextLinesView::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    MoveCaret(PosAt(e->position().toPoint()), e->modifiers() & Qt::ShiftModifier);
}

void TKTextLinesView::mouseMoveEvent(QMouseEvent* e)
{
    // A move event carries no single button, so the held buttons are tested.
    if (e->buttons() & Qt::LeftButton) MoveCaret(PosAt(e->position().toPoint()), true);
}

void TKTextLinesView::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The word under the mouse.
    const TPos at = PosAt(e->position().toPoint());
    const QString text = source_ ? Q(source_->Line(at.Line)) : QString();
    // A word is a run of characters other than white space. The bounds are checked first, as the
    // loops look one step before the line and one past it. In "foo bar" a double click at column 3
    // selects "foo": a runs back to 0 and b stays.
    auto inWord = [&](std::int64_t c) { return c >= 0 && c < text.size() && !text[static_cast<qsizetype>(c)].isSpace(); };
    std::int64_t a = at.Column, b = at.Column;
    while (inWord(a - 1)) --a;
    while (inWord(b)) ++b;
    anchor_ = {at.Line, a};
    caret_ = {at.Line, b};
    viewport()->update();
}

void TKTextLinesView::wheelEvent(QWheelEvent* e)
{
    // A usual notch is 120 units; movements under 40 are left to the base class.
    const int steps = e->angleDelta().y() / 40; // three rows a notch
    if (steps == 0) {
        QAbstractScrollArea::wheelEvent(e);
        return;
    }
    const std::uint64_t move = static_cast<std::uint64_t>(std::abs(steps));
    // The test against top_ keeps the unsigned subtraction from wrapping round; SetTop limits the
    // other end.
    SetTop(steps > 0 ? (top_ > move ? top_ - move : 0) : top_ + move);
    e->accept();
}
