// A read-only text area over a TKTextLines: it paints the lines it shows, asking the source for
// them as they come into view, so that a file of any size opens at once and holds only its
// index. The caret and the selection are positions (line, column in characters); selecting
// goes by mouse and keys as in a text editor, Ctrl+A selects all and Ctrl+C copies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractScrollArea>

#include "MKTextLines.h"

class TKTextLinesView : public QAbstractScrollArea {
public:
    struct TPos {
        std::uint64_t Line = 0;
        std::int64_t Column = 0;
        auto operator<=>(const TPos&) const = default;
    };

    explicit TKTextLinesView(QWidget* parent = nullptr);
    ~TKTextLinesView() override;

    // The lines shown (none: empty); the caret at the start, nothing selected.
    void SetSource(std::unique_ptr<TKTextLines> Source);
    TKTextLines* Source() const { return source_.get(); }
    std::uint64_t LineCount() const { return source_ ? source_->Count() : 0; }

    // Wrapped at the window's width (for short texts: a source of more than kMaxWrappedLines is
    // shown unwrapped).
    void SetWordWrap(bool Value);
    static constexpr std::uint64_t kMaxWrappedLines = 100000;

    bool HasSelection() const { return anchor_ != caret_; }
    void SelectAll();
    void ClearSelection();
    void MoveCaret(TPos To, bool Extend);
    TPos Caret() const { return caret_; }
    TPos Anchor() const { return anchor_; }
    // The selected text, lines joined by "\n"; empty when it would pass MaxBytes (nothing is
    // copied then, and TooLarge is set).
    std::string SelectedText(std::uint64_t MaxBytes, bool* TooLarge = nullptr) const;
    // Copies the selection to the clipboard; false when it is too large for it.
    bool Copy();
    // The first display row shown.
    std::uint64_t TopRow() const { return top_; }
    std::uint64_t RowCount() const;

    // The largest text put on the clipboard at once.
    static constexpr std::uint64_t kMaxClipboardBytes = std::uint64_t(256) << 20;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    struct TRow {
        std::uint64_t Line = 0;
        std::int64_t Start = 0; // first column of the line on this row
        std::int64_t Length = -1; // -1: to the line's end
    };
    TRow RowAt(std::uint64_t Row) const;
    std::uint64_t RowOf(TPos P) const;
    int VisibleRows() const;
    int CharWidth() const;
    int LineHeight() const;
    void UpdateScrollBars();
    void Rewrap();
    void EnsureCaretVisible();
    TPos PosAt(const QPoint& At) const;
    std::int64_t LineLength(std::uint64_t Line) const;
    void SetTop(std::uint64_t Row);

    std::unique_ptr<TKTextLines> source_;
    bool wrap_ = false;
    std::vector<TRow> rows_; // the display rows when wrapped
    std::uint64_t top_ = 0;
    TPos anchor_, caret_;
    bool scrolling_ = false;
};
