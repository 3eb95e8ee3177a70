// A report builder for the tests: sections and their content come from a list of sample sections, in the
// way the product's builder fills the document's buffers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MKLanguage.h"
#include "MKReportDumpFile.h"
#include "MKReportPages.h"
#include "MKReportSettings.h"
#include "PyloraReportRoads.h"

namespace reporttest {

struct TSampleSection {
    TSampleSection(int level, std::string id, std::string title, unsigned char kind,
                   std::string formatId = {}, std::vector<std::string> header = {},
                   std::vector<std::string> rows = {}, std::vector<std::string> memo = {},
                   TReportPicture picture = {}, int keepLines = 4, bool pageBreakBefore = false)
        : Level(level), Id(std::move(id)), Title(std::move(title)), Kind(kind), FormatId(std::move(formatId)),
          Header(std::move(header)), Rows(std::move(rows)), Memo(std::move(memo)),
          Picture(std::move(picture)), KeepLines(keepLines), PageBreakBefore(pageBreakBefore)
    {
    }
    int Level = 2;
    std::string Id;
    std::string Title;
    unsigned char Kind = kSectionTextLines;
    std::string FormatId;
    std::vector<std::string> Header;
    std::vector<std::string> Rows;
    std::vector<std::string> Memo;
    TReportPicture Picture;
    int KeepLines = 4;
    bool PageBreakBefore = false;
    double PictureWidth = 6.0; // inches
    double PictureHeight = 6.0;
    bool ScalePicture = true;
};

class TTestReport : public TKReportDumpFile {
public:
    TTestReport()
    {
        TestDoc::InputFileName(*this) = "/tmp/Project One.pli";
        TestDoc::ReportDate(*this) = "16-12-2026";
        TestDoc::ReportTime(*this) = "12:00:00";
    }

    void BuildReport() override
    {
        TKReportDumpFile::BuildReport();
        FrontPageTitle1 = "Bearing piles";
        if (AddFormats) AddFormats(Formats);
        for (const TSampleSection& sample : SampleSections) {
            TKReportSection* s =
                Sections.AddSection(sample.Level, sample.Id, sample.Title, sample.Kind, sample.FormatId);
            s->KeepLines = sample.KeepLines;
            s->PageBreakBefore = sample.PageBreakBefore;
            s->PictureWidth = sample.PictureWidth;
            s->PictureHeight = sample.PictureHeight;
            s->ScalePicture = sample.ScalePicture;
        }
    }

    int PrepareSection(const TKReportSection& section) override
    {
        TKReportDumpFile::PrepareSection(section);
        ++Prepared;
        HeaderBuffer.clear();
        RowBuffer.clear();
        MemoBuffer.clear();
        Picture = TReportPicture{};
        for (const TSampleSection& sample : SampleSections) {
            if (sample.Id != section.Id) continue;
            HeaderBuffer = sample.Header;
            RowBuffer = sample.Rows;
            MemoBuffer = sample.Memo;
            if (AnswersSizes && PictureSizesOnly() && !sample.Picture.Empty()) {
                Picture = SizedPicture(sample.Picture.Width, sample.Picture.Height);
            } else {
                Picture = sample.Picture;
                if (section.Kind == kSectionPicture && !Picture.Empty()) ++PicturesDrawn;
            }
            switch (section.Kind) {
            case kSectionTextLines:
            case kSectionTable:
                return static_cast<int>(RowBuffer.size());
            case kSectionMemo:
                return static_cast<int>(MemoBuffer.size());
            case kSectionPicture:
                return 1;
            default:
                return 0;
            }
        }
        return 0;
    }

    std::vector<TSampleSection> SampleSections;
    std::function<void(TKReportFormatList&)> AddFormats;
    int Prepared = 0;
    // A pass that keeps no picture gets the pictures' sizes alone, as the product's answer.
    bool AnswersSizes = false;
    // The pictures answered with their pixels so far.
    int PicturesDrawn = 0;
};

// English texts for the duration of a test.
class TEnglish {
public:
    TEnglish() : ui_(GetInterfaceLanguage()), out_(GetOutputLanguage())
    {
        SetInterfaceLanguageCell(lnEnglish);
        SetOutputLanguageCell(lnEnglish);
    }
    ~TEnglish()
    {
        SetInterfaceLanguageCell(ui_);
        SetOutputLanguageCell(out_);
    }

private:
    int ui_, out_;
};

// A text run found on a page.
struct TFound {
    int Page = -1; // index into Pages
    const TReportTextItem* Item = nullptr;
};

inline std::vector<TFound> FindTexts(const TReportPages& pages,
                                     const std::function<bool(const std::string&)>& match)
{
    std::vector<TFound> found;
    for (std::size_t p = 0; p < pages.Pages.size(); ++p)
        for (const TReportItem& item : pages.Pages[p].Items)
            if (const auto* t = std::get_if<TReportTextItem>(&item); t && match(t->Text))
                found.push_back({static_cast<int>(p), t});
    return found;
}

inline TFound FindText(const TReportPages& pages, const std::string& text)
{
    const auto all = FindTexts(pages, [&](const std::string& s) { return s == text; });
    return all.empty() ? TFound{} : all.front();
}

// The last run with exactly this text: a section title (its table-of-contents line comes first).
inline TFound FindTitle(const TReportPages& pages, const std::string& text)
{
    const auto all = FindTexts(pages, [&](const std::string& s) { return s == text; });
    return all.empty() ? TFound{} : all.back();
}

// A raw RGB picture of the given pixel size.
inline TReportPicture RgbPicture(int width, int height)
{
    TReportPicture p;
    p.Format = TReportPictureFormat::Rgb8;
    p.Width = width;
    p.Height = height;
    p.Data.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0x80);
    return p;
}

// A table format: `columns` columns of `width` mm each after one another from 4 mm on.
inline void AddTableFormat(TKReportFormatList& formats, const std::string& id, int columns, double width)
{
    TKReportFormat* f = formats.AddNewFormat(-1);
    f->Id = id;
    for (int c = 0; c < columns; ++c)
        f->AddColumn(kJustifyCenter, kJustifyLeft, c == 0 ? 4.0 : kPositionAfterPrevious, width, 1.0, 10, 0);
}

} // namespace reporttest
