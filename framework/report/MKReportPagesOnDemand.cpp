// The report's pages on demand: the last pass records, per page begun, where the layout can
// start again; a page asked for is laid out from there.
#include <algorithm>
#include <string>

#include <zlib.h>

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
        TOutlineSink outline(outline_, pictures_);
        TLayout layout(dm_, &outline);
        layout.RecordResumePoints(&points_);
        TReportPages report = layout.Run();
        report.Pages = std::move(outline_.Pages);
        outline_ = std::move(report);
        points_.resize(outline_.Pages.size());
        points_.shrink_to_fit();
        // The pictures no page came with (the logo of a report without pages); then the outline
        // keeps of every picture its size alone.
        for (std::size_t k = pictures_.size(); k < outline_.Pictures.size(); ++k)
            pictures_.push_back(TPackedPicture::Pack(outline_.Pictures[k]));
        for (TReportPicture& picture : outline_.Pictures)
            std::vector<std::uint8_t>().swap(picture.Data);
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

    TReportPicture Picture(std::size_t index) override
    {
        if (index >= pictures_.size()) throw EReportError("The report has no picture " + std::to_string(index + 1));
        return pictures_[index].Unpack();
    }

    TReportPages LayOut(TReportPageSink& sink) override
    {
        // The table of contents has its pages already: one pass gives the last pass's pages. The
        // pass draws no picture again: each page gets its pictures as the outline keeps them,
        // numbered alike. What it returns holds no pictures.
        const TSnapshotScope form(dm_.PageSetup, dm_.SnapshotMode, snapshot_);
        const TPictureSizesOnlyScope sizes(dm_);
        TPicturedPageSink pictured(*this, sink);
        TLayout layout(dm_, &pictured);
        TReportPages report = layout.Run();
        report.Pictures.clear();
        return report;
    }

private:
    // A picture as the outline keeps it: raw pixels deflated, an encoded file as it is.
    struct TPackedPicture {
        TReportPicture Picture;
        bool Deflated = false;
        std::size_t Size = 0; // of the pixels
        static TPackedPicture Pack(const TReportPicture& picture)
        {
            TPackedPicture packed;
            packed.Picture.Format = picture.Format;
            packed.Picture.Width = picture.Width;
            packed.Picture.Height = picture.Height;
            packed.Size = picture.Data.size();
            packed.Deflated = picture.Format == TReportPictureFormat::Rgb8 && !picture.Data.empty();
            packed.Picture.Data = packed.Deflated ? Deflate(picture.Data) : picture.Data;
            return packed;
        }
        TReportPicture Unpack() const
        {
            if (!Deflated) return Picture;
            TReportPicture picture;
            picture.Format = Picture.Format;
            picture.Width = Picture.Width;
            picture.Height = Picture.Height;
            picture.Data.resize(Size);
            uLongf size = static_cast<uLongf>(Size);
            if (uncompress(picture.Data.data(), &size, Picture.Data.data(), static_cast<uLong>(Picture.Data.size())) !=
                    Z_OK ||
                size != Size)
                throw EReportError("A picture of the report cannot be unpacked");
            return picture;
        }
        // Mostly runs of one colour: run-length matches at the fastest level.
        static std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& raw)
        {
            z_stream zs{};
            if (deflateInit2(&zs, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
                throw EReportError("A picture of the report cannot be packed");
            std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(raw.size())));
            zs.next_in = const_cast<Bytef*>(raw.data());
            zs.avail_in = static_cast<uInt>(raw.size());
            zs.next_out = out.data();
            zs.avail_out = static_cast<uInt>(out.size());
            const int done = deflate(&zs, Z_FINISH);
            out.resize(zs.total_out);
            deflateEnd(&zs);
            if (done != Z_STREAM_END) throw EReportError("A picture of the report cannot be packed");
            out.shrink_to_fit();
            return out;
        }
    };

    class TDroppedPages : public TReportPageSink {
    public:
        void AddPage(const TReportPages&, const TReportPage&) override {}
        bool ReleasesPictures() const override { return true; }
    };
    // Keeps each page without its items, and packs the pictures laid out up to it (a picture
    // is laid out on the page it is on), whose pixels the layout then lets go.
    class TOutlineSink : public TReportPageSink {
    public:
        TOutlineSink(TReportPages& outline, std::vector<TPackedPicture>& pictures)
            : outline_(outline), pictures_(pictures)
        {
        }
        void AddPage(const TReportPages& report, const TReportPage& page) override
        {
            TReportPage bare;
            bare.PageNumber = page.PageNumber;
            bare.IsFrontPage = page.IsFrontPage;
            bare.Decorated = page.Decorated;
            outline_.Pages.push_back(std::move(bare));
            for (std::size_t k = pictures_.size(); k < report.Pictures.size(); ++k)
                pictures_.push_back(TPackedPicture::Pack(report.Pictures[k]));
        }
        bool ReleasesPictures() const override { return true; }

    private:
        TReportPages& outline_;
        std::vector<TPackedPicture>& pictures_;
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
    std::vector<TPackedPicture> pictures_;
    std::vector<TLayout::TResumePoint> points_;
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

