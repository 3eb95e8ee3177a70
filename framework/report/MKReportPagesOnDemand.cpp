// The report's pages on demand: the last pass records, per page begun, where the layout can
// start again; a page asked for is laid out from there.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
// it, the pages before it dropped, the pass stopped once it has the page. No pass keeps a
// picture: the outline holds each one's size, and a picture asked for is drawn again with the
// other pictures of its page, which are kept until a picture of another page is asked for.
class TKReportDataModule::TPagesOnDemand : public TReportPageProvider {
public:
    TPagesOnDemand(TKReportDataModule& dm, bool snapshot) : dm_(dm), snapshot_(snapshot) {}

    // Both passes as RenderPages, with the pictures' sizes alone; the last one records its pages'
    // numbers and resume points, and the page each picture lies on.
    void Run()
    {
        const TSnapshotScope form(dm_.PageSetup, dm_.SnapshotMode, snapshot_);
        const TPictureSizesOnlyScope sizes(dm_);
        dm_.RunningNumber.Clear();
        if (dm_.ReportSettings && dm_.ReportSettings->HasTOCPageNumbers) {
            TDroppedPages dropped;
            dm_.LayOut(&dropped);
            dm_.RunningNumber.Clear();
        }
        TOutlineSink outline(outline_, pictureOwners_);
        TLayout layout(dm_, &outline);
        layout.RecordResumePoints(&points_);
        TReportPages report = layout.Run();
        report.Pages = std::move(outline_.Pages);
        outline_ = std::move(report);
        points_.resize(outline_.Pages.size());
        points_.shrink_to_fit();
        pictureOwners_.resize(outline_.Pictures.size(), kNoPage);
        // A picture on no page (the logo) is kept as it is; of the others the outline keeps the
        // size alone.
        for (std::size_t k = 0; k < outline_.Pictures.size(); ++k) {
            TReportPicture& picture = outline_.Pictures[k];
            if (pictureOwners_[k] == kNoPage) loose_.emplace_back(k, picture);
            picture.ReleaseBytes();
        }
    }

    const TReportPages& Outline() const override { return outline_; }

    TReportPage Page(std::size_t index) override
    {
        if (index >= outline_.Pages.size()) throw EReportError("The report has no page " + std::to_string(index + 1));
        // The page's pictures come through Picture().
        const TPictureSizesOnlyScope sizes(dm_);
        TPageSink sink(StartOf(index), index, nullptr);
        LayOutPage(index, sink);
        return std::move(sink.Page);
    }

    TReportPicture Picture(std::size_t index) override
    {
        if (index >= outline_.Pictures.size())
            throw EReportError("The report has no picture " + std::to_string(index + 1));
        for (const auto& [k, picture] : loose_)
            if (k == index) return picture;
        for (const auto& [k, picture] : drawn_)
            if (k == index) return picture;
        // The page the picture lies on, laid out again from its resume point with the pictures
        // drawn (a picture moved on to the page was asked for on the page before). The section
        // there is prepared anew: a pass before may have left it with its pictures' sizes alone.
        const std::size_t page = pictureOwners_[index];
        drawn_.clear();
        dm_.preparedSection_ = nullptr;
        TPageSink sink(StartOf(page), page, &drawn_);
        LayOutPage(page, sink);
        for (const auto& [k, picture] : drawn_)
            if (k == index) return picture;
        throw EReportError("The report has no picture " + std::to_string(index + 1));
    }

    TReportPages LayOut(TReportPageSink& sink) override
    {
        // The table of contents has its pages already: one pass gives the last pass's pages, each
        // picture drawn on its page for a sink that shows them and let go after it. What it
        // returns holds no pictures.
        const TSnapshotScope form(dm_.PageSetup, dm_.SnapshotMode, snapshot_);
        std::optional<TPictureSizesOnlyScope> sizes;
        if (!sink.WantsPictures()) sizes.emplace(dm_);
        TPageByPage pages(sink);
        TLayout layout(dm_, &pages);
        TReportPages report = layout.Run();
        report.Pictures.clear();
        return report;
    }

private:
    static constexpr std::size_t kNoPage = static_cast<std::size_t>(-1);
    using TNumberedPictures = std::vector<std::pair<std::size_t, TReportPicture>>;

    class TDroppedPages : public TReportPageSink {
    public:
        void AddPage(const TReportPages&, const TReportPage&) override {}
        bool ReleasesPictures() const override { return true; }
    };
    // Keeps each page without its items, and the page each picture lies on.
    class TOutlineSink : public TReportPageSink {
    public:
        TOutlineSink(TReportPages& outline, std::vector<std::size_t>& owners) : outline_(outline), owners_(owners) {}
        void AddPage(const TReportPages& report, const TReportPage& page) override
        {
            for (const TReportItem& item : page.Items)
                if (const auto* p = std::get_if<TReportPictureItem>(&item);
                    p && p->Picture >= 0 && p->Picture < static_cast<int>(report.Pictures.size())) {
                    const auto k = static_cast<std::size_t>(p->Picture);
                    if (owners_.size() <= k) owners_.resize(k + 1, kNoPage);
                    owners_[k] = outline_.Pages.size();
                }
            TReportPage bare;
            bare.PageNumber = page.PageNumber;
            bare.IsFrontPage = page.IsFrontPage;
            bare.Decorated = page.Decorated;
            outline_.Pages.push_back(std::move(bare));
        }
        bool ReleasesPictures() const override { return true; }

    private:
        TReportPages& outline_;
        std::vector<std::size_t>& owners_;
    };
    // Hands each page on; its pictures go once the target has it.
    class TPageByPage : public TReportPageSink {
    public:
        explicit TPageByPage(TReportPageSink& target) : target_(target) {}
        void AddPage(const TReportPages& report, const TReportPage& page) override { target_.AddPage(report, page); }
        bool ReleasesPictures() const override { return true; }

    private:
        TReportPageSink& target_;
    };
    // Drops the pages before `target` (the first page it gets is `first`) and stops the pass
    // with the target, keeping its pictures when `pictures` is given.
    class TPageSink : public TReportPageSink {
    public:
        struct TDone {};
        TPageSink(std::size_t first, std::size_t target, TNumberedPictures* pictures)
            : next_(first), target_(target), pictures_(pictures)
        {
        }
        void AddPage(const TReportPages& report, const TReportPage& page) override
        {
            if (next_++ != target_) return;
            Page = page;
            Found = true;
            if (pictures_)
                for (const TReportItem& item : page.Items)
                    if (const auto* p = std::get_if<TReportPictureItem>(&item);
                        p && p->Picture >= 0 && p->Picture < static_cast<int>(report.Pictures.size()))
                        pictures_->emplace_back(static_cast<std::size_t>(p->Picture),
                                                report.Pictures[static_cast<std::size_t>(p->Picture)]);
            throw TDone{};
        }
        bool ReleasesPictures() const override { return true; }
        TReportPage Page;
        bool Found = false;

    private:
        std::size_t next_;
        std::size_t target_;
        TNumberedPictures* pictures_;
    };

    std::size_t StartOf(std::size_t page) const
    {
        return static_cast<std::size_t>(std::max(points_[page].PageCount, 1) - 1);
    }

    void LayOutPage(std::size_t index, TPageSink& sink)
    {
        const TSnapshotScope form(dm_.PageSetup, dm_.SnapshotMode, snapshot_);
        TLayout layout(dm_, &sink);
        try {
            layout.Run(&points_[index]);
        } catch (const TPageSink::TDone&) {
        }
        if (!sink.Found) throw EReportError("The report has no page " + std::to_string(index + 1));
    }

    TKReportDataModule& dm_;
    const bool snapshot_;
    TReportPages outline_;
    std::vector<TLayout::TResumePoint> points_;
    // The page each picture lies on (kNoPage: none), the pictures on no page, and those of the
    // page drawn last.
    std::vector<std::size_t> pictureOwners_;
    TNumberedPictures loose_;
    TNumberedPictures drawn_;
};

void TPicturedPageSink::AddPage(const TReportPages& report, const TReportPage& page)
{
    TReportPages shown = report;
    const auto have = [&shown](int index) { return index >= 0 && index < static_cast<int>(shown.Pictures.size()); };
    for (const TReportItem& item : page.Items)
        if (const auto* p = std::get_if<TReportPictureItem>(&item); p && have(p->Picture))
            shown.Pictures[static_cast<std::size_t>(p->Picture)] = pictures_.Picture(static_cast<std::size_t>(p->Picture));
    if (const int logo = shown.Decoration.LogoPicture; have(logo)) {
        if (logoIndex_ != logo) {
            logo_ = pictures_.Picture(static_cast<std::size_t>(logo));
            logoIndex_ = logo;
        }
        shown.Pictures[static_cast<std::size_t>(logo)] = logo_;
    }
    target_.AddPage(shown, page);
}

std::unique_ptr<TReportPageProvider> TKReportDataModule::RenderPagesOnDemand(bool snapshot)
{
    auto pages = std::make_unique<TPagesOnDemand>(*this, snapshot);
    pages->Run();
    return pages;
}

