// The report's pages on demand: the last pass records, per page begun, where the layout can
// start again; a page asked for is laid out from there.
#include <algorithm>
#include <string>

#include "MKReportDataModule.h"
#include "MKReportErrors.h"
#include "MKReportLayout.h"
#include "MKReportSettings.h"

TKReportDataModule::TLayout::TResumePoint TKReportDataModule::TLayout::Capture(TKReportSection* section,
                                                                              int row) const
{
    TResumePoint p;
    p.Section = section;
    p.Row = row;
    p.LineCount = lineCount_;
    p.PageCount = pageCount_;
    p.PictureCount = pages_.Pictures.size();
    p.RunningNumber = dm_.RunningNumber;
    p.Y = y_;
    p.FirstLineY = firstLineY_;
    p.Font = font_;
    p.Tabs = tabs_;
    p.Current = current_;
    p.TableHeaderPrinted = tableHeaderPrinted_;
    p.PrintingHeader = printingHeader_;
    p.LastRowTabs = lastRowTabs_;
    p.LastRowBottom = lastRowBottom_;
    p.LastRowValid = lastRowValid_;
    p.Overflow = overflow_;
    p.SectionAtPageTop = sectionAtPageTop_;
    p.SectionPage = sectionPage_;
    p.HeadingsOnlyPage = headingsOnlyPage_;
    return p;
}

void TKReportDataModule::TLayout::Restore(const TResumePoint& p)
{
    // The page the point lies on goes to the sink unfinished: the caller drops it.
    pages_.Pages.assign(1, TReportPage{});
    pageCount_ = p.PageCount;
    Page().PageNumber = PrintedPageNumber();
    pages_.Pictures.resize(std::max(p.PictureCount, pages_.Pictures.size()));
    dm_.RunningNumber = p.RunningNumber;
    y_ = p.Y;
    firstLineY_ = p.FirstLineY;
    font_ = p.Font;
    tabs_ = p.Tabs;
    current_ = p.Current;
    tableHeaderPrinted_ = p.TableHeaderPrinted;
    printingHeader_ = p.PrintingHeader;
    lastRowTabs_ = p.LastRowTabs;
    lastRowBottom_ = p.LastRowBottom;
    lastRowValid_ = p.LastRowValid;
    overflow_ = p.Overflow;
    sectionAtPageTop_ = p.SectionAtPageTop;
    sectionPage_ = p.SectionPage;
    headingsOnlyPage_ = p.HeadingsOnlyPage;
}

// The pages of the report on demand: each is laid out again from the resume point recorded for
// it, the pages before it dropped, the pass stopped once it has the page.
class TKReportDataModule::TPagesOnDemand : public TReportPageProvider {
public:
    TPagesOnDemand(TKReportDataModule& dm, bool snapshot) : dm_(dm), snapshot_(snapshot) {}

    // Both passes as RenderPages; the last one records its pages' numbers and resume points.
    void Run()
    {
        const TSnapshotScope form(dm_.PageSetup, dm_.SnapshotMode, snapshot_);
        dm_.RunningNumber.Clear();
        if (dm_.ReportSettings && dm_.ReportSettings->HasTOCPageNumbers) {
            TDroppedPages dropped;
            const TPictureSizesOnlyScope sizes(dm_);
            dm_.LayOut(&dropped);
            dm_.RunningNumber.Clear();
        }
        TOutlineSink outline(outline_);
        TLayout layout(dm_, &outline);
        layout.RecordResumePoints(&points_);
        TReportPages report = layout.Run();
        report.Pages = std::move(outline_.Pages);
        outline_ = std::move(report);
        points_.resize(outline_.Pages.size());
        points_.shrink_to_fit();
    }

    const TReportPages& Outline() const override { return outline_; }

    TReportPage Page(std::size_t index) override
    {
        if (index >= outline_.Pages.size()) throw EReportError("The report has no page " + std::to_string(index + 1));
        const TSnapshotScope form(dm_.PageSetup, dm_.SnapshotMode, snapshot_);
        const TLayout::TResumePoint& from = points_[index];
        TPageSink sink(static_cast<std::size_t>(std::max(from.PageCount, 1) - 1), index);
        // The page's pictures are the outline's.
        const TPictureSizesOnlyScope sizes(dm_);
        TLayout layout(dm_, &sink);
        try {
            layout.Run(&from);
        } catch (const TPageSink::TDone&) {
        }
        if (!sink.Found) throw EReportError("The report has no page " + std::to_string(index + 1));
        return std::move(sink.Page);
    }

    TReportPages LayOut(TReportPageSink& sink) override
    {
        // The table of contents has its pages already: one pass gives the last pass's pages. The
        // pass draws no picture again: the sink gets the outline's, which it numbers alike. What
        // it returns holds no pictures.
        const TSnapshotScope form(dm_.PageSetup, dm_.SnapshotMode, snapshot_);
        const TPictureSizesOnlyScope sizes(dm_);
        TOutlinePictures pictured(outline_, sink);
        TLayout layout(dm_, &pictured);
        TReportPages report = layout.Run();
        report.Pictures.clear();
        return report;
    }

private:
    class TDroppedPages : public TReportPageSink {
    public:
        void AddPage(const TReportPages&, const TReportPage&) override {}
        bool ReleasesPictures() const override { return true; }
    };
    // Keeps each page without its items.
    class TOutlineSink : public TReportPageSink {
    public:
        explicit TOutlineSink(TReportPages& outline) : outline_(outline) {}
        void AddPage(const TReportPages&, const TReportPage& page) override
        {
            TReportPage bare;
            bare.PageNumber = page.PageNumber;
            bare.IsFrontPage = page.IsFrontPage;
            bare.Decorated = page.Decorated;
            outline_.Pages.push_back(std::move(bare));
        }

    private:
        TReportPages& outline_;
    };
    // Hands each page on with the outline's pictures in place of the pass's sized ones.
    class TOutlinePictures : public TReportPageSink {
    public:
        TOutlinePictures(TReportPages& outline, TReportPageSink& target) : outline_(outline), target_(target) {}
        void AddPage(const TReportPages& report, const TReportPage& page) override
        {
            // The outline lends its pictures for the call (moved, not copied).
            TReportPages shown = report;
            shown.Pictures.swap(outline_.Pictures);
            struct TGiveBack {
                TReportPages& From;
                TReportPages& To;
                ~TGiveBack() { To.Pictures.swap(From.Pictures); }
            } giveBack{shown, outline_};
            target_.AddPage(shown, page);
        }

    private:
        TReportPages& outline_;
        TReportPageSink& target_;
    };
    // Drops the pages before `target` (the first page it gets is `first`) and stops the pass
    // with the target.
    class TPageSink : public TReportPageSink {
    public:
        struct TDone {};
        TPageSink(std::size_t first, std::size_t target) : next_(first), target_(target) {}
        void AddPage(const TReportPages&, const TReportPage& page) override
        {
            if (next_++ != target_) return;
            Page = page;
            Found = true;
            throw TDone{};
        }
        TReportPage Page;
        bool Found = false;

    private:
        std::size_t next_;
        std::size_t target_;
    };

    TKReportDataModule& dm_;
    const bool snapshot_;
    TReportPages outline_;
    std::vector<TLayout::TResumePoint> points_;
};

std::unique_ptr<TReportPageProvider> TKReportDataModule::RenderPagesOnDemand(bool snapshot)
{
    auto pages = std::make_unique<TPagesOnDemand>(*this, snapshot);
    pages->Run();
    return pages;
}

