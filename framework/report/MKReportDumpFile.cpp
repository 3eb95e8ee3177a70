#include "MKReportDumpFile.h"

#include "MKProjectFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <type_traits>
#include <utility>

#include "MKReportParameters.h"
#include "MKCalculation.h"
#include "MKFileUtils.h"
#include "MKGlobals.h"
#include "MKReportDate.h"
#include "MKReportExport.h"
#include "MKReportPagePositions.h"
#include "MKProjectSettings.h"
#include "MKReportPdf.h"
#include "MKReportSettings.h"
#include "MKReportStrings.h"
#include "MKTextFile.h"
#include "MKUtils.h"
#include "MKVersionInfo.h"

namespace {

bool IsBlank(const std::string& s)
{
    return s.find_first_not_of(" \t") == std::string::npos;
}

std::string TwoDigits(int v)
{
    std::string out = std::to_string(v);
    if (out.size() < 2) out.insert(out.begin(), '0');
    return out;
}

void LocalNow(std::string& date, std::string& time)
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    date = ReportShortDate(tm);
    time = TwoDigits(tm.tm_hour) + ":" + TwoDigits(tm.tm_min) + ":" + TwoDigits(tm.tm_sec);
}

// Replaces the first "%d" (or "%s") in `pattern` by `value`.
std::string FillFirst(std::string pattern, const char* code, const std::string& value)
{
    const auto p = pattern.find(code);
    if (p != std::string::npos) pattern.replace(p, 2, value);
    return pattern;
}

bool IsDottedNumber(const std::string& s)
{
    if (s.empty() || s.front() == '.' || s.back() == '.') return false;
    bool dot = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '.') {
            if (s[i - 1] == '.') return false;
            dot = true;
        } else if (s[i] < '0' || s[i] > '9') {
            return false;
        }
    }
    return dot;
}

// DATE, TIME and the version of the "CREATED BY" line of a results dump file's header.
// Lines: the header's lines when the dump's reader has them already, else empty (the header is
// then read from the file).
void ReadDumpHeader(const std::string& fileName, std::vector<std::string> lines, std::string& date, std::string& time,
                    std::string& version)
{
    if (lines.empty()) {
        try {
            // The nine lines of the header, not the dump.
            lines = TKBoundedFile::ReadHeadLines(fileName, 9, ResultsFileKind());
        } catch (const Exception& e) {
            throw EReportDumpFileError("Results file \"" + fileName + "\" cannot be read: " + e.Message());
        }
    }
    bool haveDate = false, haveTime = false;
    for (const std::string& line : lines) {
        const auto colon = line.find(':');
        const std::string value = colon == std::string::npos ? std::string() : Trim(line.substr(colon + 1));
        if (line.rfind("DATE", 0) == 0) {
            date = value;
            haveDate = true;
        } else if (line.rfind("TIME", 0) == 0) {
            time = value;
            haveTime = true;
        } else if (line.rfind("CREATED BY", 0) == 0) {
            const auto v = value.rfind(" version ");
            if (v != std::string::npos && IsDottedNumber(Trim(value.substr(v + 9))))
                version = Trim(value.substr(v + 9));
        }
    }
    if (!haveDate || !haveTime)
        throw EReportDumpFileError("Results file \"" + fileName + "\" has no valid file header");
}

// The calculation's date in the report's own date form, so that the cover shows one form: the
// header's fixed day-month-year ("18-12-2026") is read and written as the report's short date; a
// text of another form is shown as it stands.
std::string InReportDateForm(const std::string& HeaderDate)
{
    int day = 0, month = 0, year = 0;
    char dash1 = 0, dash2 = 0, rest = 0;
    if (std::sscanf(HeaderDate.c_str(), "%2d%c%2d%c%4d%c", &day, &dash1, &month, &dash2, &year, &rest) != 5 ||
        dash1 != '-' || dash2 != '-' || HeaderDate.size() != 10 || day < 1 || day > 31 || month < 1 || month > 12 ||
        year < 1900)
        return HeaderDate;
    std::tm tm{};
    tm.tm_mday = day;
    tm.tm_mon = month - 1;
    tm.tm_year = year - 1900;
    tm.tm_hour = 12;
    return ReportShortDate(tm);
}

} // namespace

std::string ReportFileNameText(const std::string& InputFileName)
{
    constexpr std::size_t kMaxCharacters = 40;
    const std::string name = Trim(std::filesystem::path(InputFileName).stem().string());
    // Where each character begins (a character of UTF-8 takes one to four bytes).
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < name.size(); ++i)
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.size() <= kMaxCharacters) return name;
    return TrimSpaces(name.substr(0, starts[kMaxCharacters - 3])) + "...";
}

TKReportDumpFile::TKReportDumpFile() = default;

TKReportDumpFile::~TKReportDumpFile() = default;

// ---------------------------------------------------------------------------------------------
// Building

void TKReportDumpFile::BuildReport()
{
    Finished = false;
    DataModule = std::make_unique<TKReportDataModule>();
    DataModule->DeveloperName = GetDeveloperName();
    DataModule->WatermarkKind = WatermarkKind;
    Sections.Init();
    Formats.Init();
    SetHeaderFooterLines();

    TKReportSection* toc = Sections.AddSection(1, "TableOfContentsId",
                                               ReportStringTable(kRsTableOfContents, GetOutputLanguage()),
                                               kSectionTextLines, "TableOfContentsFormatId");
    toc->IsTOC = true;

    TKReportFormat* tocFormat = Formats.AddNewFormat(-1);
    tocFormat->Id = "TableOfContentsFormatId";
    tocFormat->HeaderBoxLines = false;
    tocFormat->GridLines = false;
    tocFormat->AddColumn(kJustifyLeft, kJustifyLeft, 2.0, 140.0, 2.0, 0, 0);
    tocFormat->AddColumn(kJustifyRight, kJustifyRight, kPositionAfterPrevious, 20.0, 2.0, 0, 0);

    TKReportFormat* textFormat = Formats.AddNewFormat(-1);
    textFormat->Id = "TextFormatId";
    textFormat->HeaderBoxLines = false;
    textFormat->GridLines = false;
    textFormat->AddColumn(kJustifyLeft, kJustifyLeft, 4.0, 166.0, 0.0, 0, 0);
}

void TKReportDumpFile::FinishReport()
{
    Sections.Init();
    Formats.Init();
    // The PDF options go back to the settings only from a data module that took them from there
    // (a build for the selection tree alone has only the defaults, which are no choice of the
    // user's and would change the project).
    if (ReportSettings && DataModule && DataModule->PdfOptionsFromSettings) {
        ReportSettings->PDFPictureQuality = DataModule->PDFPictureQuality;
        ReportSettings->PDFImageQuality = DataModule->PDFImageQuality;
        ReportSettings->PDFImageResolution = DataModule->PDFImageResolution;
        ReportSettings->IsUseCompression = DataModule->PDFCompression;
    }
    DataModule.reset();
    DropPicturesAhead();
}

int TKReportDumpFile::PrepareSection(const TKReportSection& section)
{
    CheckAbort();
    DrawPicturesAhead(section);
    return 0;
}

std::string TKReportDumpFile::PictureRequestOf(const TKReportSection&)
{
    return {};
}

namespace {
// Pictures drawn ahead at once, and how many sections ahead of the one prepared they are looked
// for: a few megabytes each.
constexpr std::size_t kPicturesAhead = 3;
constexpr int kSectionsAhead = 24;
} // namespace

void TKReportDumpFile::DrawPicturesAhead(const TKReportSection& section)
{
    if (!OnPictureAhead || !PicturesEnabled || !DataModule || !DataModule->PicturesOn) return;
    int index = Sections.IndexOf(&section);
    if (index < 0) return;
    if (PictureSizesOnly()) {
        // A pass that lays the pictures out by their size (the one for the table of contents)
        // goes before the one that draws them: the report's first pictures are drawn meanwhile.
        if (aheadStarted_) return;
        aheadStarted_ = true;
        TKReportSection* first = nullptr;
        if (!Sections.FindFirstSelected(first) || !first) return;
        index = Sections.IndexOf(first);
    } else if (index > aheadFrom_) {
        // The layout has gone past these: they are no longer asked for in this pass.
        aheadFrom_ = index;
        std::erase_if(picturesAhead_, [index](const TPictureAhead& a) { return a.Section < index; });
    }
    // The first pictures are looked for through the whole report.
    const int sectionsAhead = PictureSizesOnly() ? Sections.Count() : kSectionsAhead;
    TKReportSection* next = Sections.GetSection(index);
    for (int looked = 0; next && looked < sectionsAhead && picturesAhead_.size() < kPicturesAhead; ++looked) {
        const int at = Sections.IndexOf(next);
        const bool asked = std::any_of(picturesAhead_.begin(), picturesAhead_.end(),
                                       [at](const TPictureAhead& a) { return a.Section == at; });
        if (next->Kind == kSectionPicture && !asked && at >= std::max(aheadFrom_, index)) {
            std::string request = PictureRequestOf(*next);
            if (!request.empty()) {
                std::future<TReportPicture> picture;
                // A drawing that fails ahead fails again, where it always did, when requested.
                try {
                    picture = OnPictureAhead(*this, request);
                } catch (const std::exception&) {
                }
                if (picture.valid()) picturesAhead_.push_back({at, std::move(request), std::move(picture)});
            }
        }
        if (!Sections.FindNextSelected(next)) break;
    }
}

bool TKReportDumpFile::TakePictureAhead(const std::string& id, TReportPicture& picture)
{
    auto it = std::find_if(picturesAhead_.begin(), picturesAhead_.end(),
                           [&id](const TPictureAhead& a) { return a.Request == id; });
    if (it == picturesAhead_.end()) return false;
    std::future<TReportPicture> ahead = std::move(it->Picture);
    picturesAhead_.erase(it);
    picture = ahead.get();
    return true;
}

void TKReportDumpFile::DropPicturesAhead()
{
    picturesAhead_.clear();
    aheadFrom_ = -1;
    aheadStarted_ = false;
}

void TKReportDumpFile::GetTableHeaderLines(const TKReportSection&, std::vector<std::string>& lines)
{
    lines = HeaderBuffer;
}

void TKReportDumpFile::RemakeTakenPicture()
{
    if (!pictureTaken_) return;
    const std::string request = pictureRequest_;
    PreparePicture(Picture, request);
}

bool TKReportDumpFile::GetPicture(const TKReportSection&, TReportPicture& picture)
{
    RemakeTakenPicture();
    if (Picture.Empty()) return false;
    if (pictureRequested_) {
        // The layout takes it for its page; its copy of several megabytes is not needed.
        picture = std::move(Picture);
        Picture = TReportPicture{};
        pictureTaken_ = true;
    } else {
        picture = Picture;
    }
    return true;
}

const TReportPicture* TKReportDumpFile::PeekPicture(const TKReportSection&)
{
    RemakeTakenPicture();
    return Picture.Empty() ? nullptr : &Picture;
}

bool TKReportDumpFile::GetRowLine(const TKReportSection&, int index, std::vector<std::string>& lines)
{
    if (index < 0 || index >= static_cast<int>(RowBuffer.size())) return false;
    lines.push_back(RowBuffer[static_cast<std::size_t>(index)]);
    return true;
}

bool TKReportDumpFile::GetMemoLine(const TKReportSection&, int index, std::string& text)
{
    if (index < 0 || index >= static_cast<int>(MemoBuffer.size())) return false;
    text = MemoBuffer[static_cast<std::size_t>(index)];
    return true;
}

void TKReportDumpFile::GetFrontPageExtraLines(std::vector<std::string>& lines)
{
    lines = FrontPageExtraLines;
}

void TKReportDumpFile::SetPageMargins()
{
    if (DataModule) DataModule->PageSetup = PageSetup;
}

void TKReportDumpFile::UseProjectPageSetup(const TKProjectSettings& Settings)
{
    PageSetup.Orientation = Settings.GetPageOrientation(2);
    PageSetup.MarginLeftMM = Settings.GetPageMarginLeft(2);
    PageSetup.MarginRightMM = Settings.GetPageMarginRight(2);
    PageSetup.MarginTopMM = Settings.GetPageMarginTop(2);
    PageSetup.MarginBottomMM = Settings.GetPageMarginBottom(2);
}

std::string TKReportDumpFile::GetDeveloperName()
{
    return ReportStringTable(kRsDeveloperName, GetOutputLanguage());
}

void TKReportDumpFile::SetHeaderFooterLines()
{
    if (!DataModule) return;
    DataModule->HeaderLines = {"%LOGO%@C%COMPANY%@R%PROGRAM%"};
    DataModule->HeaderRule = 1;
    std::string pageText = ReportStringTable(kRsPage, GetOutputLanguage());
    if (ReportSettings && ReportSettings->IsUserDefinedPageText) pageText = ReportSettings->PageText;
    const bool showDate = !ReportSettings || ReportSettings->IsShowDate;
    const std::string pattern = showDate ? "%REPORTDATE%@C%FILENAME%@R%s %PAGE%" : "%FILENAME%@R%s %PAGE%";
    DataModule->FooterLines = {FillFirst(pattern, "%s", pageText)};
    DataModule->FooterRule = 1;
}

void TKReportDumpFile::CheckPrinter()
{
    if (!Outputs.PrinterAvailable || !Outputs.PrinterAvailable())
        throw EReportDumpFileError(ReportText(kReportMsgNoPrinter, GetInterfaceLanguage()));
}

void TKReportDumpFile::SetReportSettings(TKReportSettings* settings)
{
    ReportSettings = settings;
    Sections.SelectionList = settings ? &settings->GetSelectionList() : nullptr;
}

void TKReportDumpFile::PreparePicture(TReportPicture& picture, const std::string& id)
{
    picture = TReportPicture{};
    if (&picture == &Picture) {
        pictureRequest_ = id;
        pictureRequested_ = true;
        pictureTaken_ = false;
    }
    if (!PicturesEnabled) return;
    if (!PictureSizesOnly() && TakePictureAhead(id, picture)) return;
    if (OnPictureRequest) OnPictureRequest(*this, picture, id);
}

int TKReportDumpFile::GetTocLines()
{
    HeaderBuffer.clear();
    RowBuffer.clear();
    const bool withPages = ReportSettings && ReportSettings->HasTOCPageNumbers;
    std::string running = "0";
    for (int i = 0; i < Sections.Count(); ++i) {
        const TKReportSection* s = Sections.GetSection(i);
        if (s->Title.empty()) continue;
        // With no filter active every section counts as selected, as in the selection walk.
        const bool selected =
            Sections.IgnoreSelection || !Sections.IsFilterActive() || Sections.IsSelected(i);
        if (!selected || (s->Kind == kSectionPicture && Sections.OmitPictures)) continue;
        const int level = std::clamp(s->LevelCount(), 1, 5);
        running = TKReportSectionNumbering::IncrementNumber(running, level);
        std::string line(1, '\t');
        line.append(static_cast<std::size_t>(4 * (level - 1)), ' ');
        line.append(running).append(1, ' ').append(s->Title).append(1, '\t');
        if (withPages) line.append(std::to_string(s->PageNo));
        RowBuffer.push_back(std::move(line));
    }
    return static_cast<int>(RowBuffer.size());
}

int TKReportDumpFile::GetPageOfSection(const std::string& id) const
{
    const TKReportSection* s = Sections.FindById(id);
    return s ? s->PageNo : 1;
}

double TKReportDumpFile::GetAvailableWidth() const
{
    const TReportPageSetup& ps = DataModule ? DataModule->PageSetup : PageSetup;
    return std::round(ps.PhysicalWidthMM()) - ps.MarginLeftMM - ps.MarginRightMM;
}

void TKReportDumpFile::CheckPaperWidth(double availableWidth)
{
    if (!OnWidthWarning) return;
    int count = 0;
    std::string id;
    const double widest = TKReportSectionListEvaluator::GetWidestFormat(Sections, Formats, count, id);
    if (widest > availableWidth) {
        std::string message = ReportText(kReportMsgPaperWidth, GetInterfaceLanguage());
        message = FillFirst(message, "%d", std::to_string(std::lround(availableWidth)));
        message = FillFirst(message, "%d", std::to_string(std::lround(widest)));
        bool abort = false;
        DoWidthWarning(message, abort);
        if (abort) throw EKCalculationAbort(ReportText(kReportMsgAborted, GetInterfaceLanguage()));
    }
}

void TKReportDumpFile::Build()
{
    DoBuildStart();
    try {
        BuildReport();
    } catch (...) {
        DoBuildEnd();
        throw;
    }
    DoBuildEnd();
}

void TKReportDumpFile::CheckAbort()
{
    bool abort = false;
    if (OnAbortQuery) OnAbortQuery(*this, abort);
    if (abort) throw EKCalculationAbort(ReportText(kReportMsgAborted, GetInterfaceLanguage()));
}

std::string TKReportDumpFile::EffectiveInputFileName() const
{
    if (!InputFileName.empty()) return InputFileName;
    return HasGlobals() ? Globals().GetInputFileName() : std::string();
}

void TKReportDumpFile::PrepareRendering()
{
    if (!DataModule) throw EReportDumpFileError("The report has not been built");
    // 1. The selection: every titled section that the user did not deselect.
    if (ReportSettings) {
        ReportSettings->SelectionList.clear();
        bool anyTitled = false;
        for (int i = 0; i < Sections.Count(); ++i) {
            const TKReportSection* s = Sections.GetSection(i);
            if (s->Title.empty()) continue;
            anyTitled = true;
            if (!IdListContains(ReportSettings->DeselectionList, s->Id))
                ReportSettings->SelectionList.push_back(s->Id);
        }
        // Everything deselected: an empty selection would otherwise mean "no filter" and print
        // the whole report.
        if (anyTitled && ReportSettings->SelectionList.empty() && !ReportSettings->UseAlternativeSelection)
            throw EReportError(ReportStringTable(kRsNoContents, GetInterfaceLanguage()));
    }
    // 2. Order and uniqueness of the numbers.
    Sections.SortByNumber();
    if (!Sections.HasUniqueNumbers())
        throw EReportDumpFileError(ReportText(kReportMsgNotUnique, GetInterfaceLanguage()));
    // 3. Orientation: part of the page setup the data module lays out on.
    // 4. The width check (interactive only).
    if (ExportMode == 0) CheckPaperWidth(GetAvailableWidth());
    // 5. The calculation's date, time and version.
    std::string calcVersion;
    if (!IsBlank(ResultsDumpFileName))
    {
        ReadDumpHeader(ResultsDumpFileName, ResultsDumpHeaderLines, CalculationDate, CalculationTime, calcVersion);
        CalculationDate = InReportDateForm(CalculationDate);
    }
    // 6. The data module.
    TKReportDataModule& dm = *DataModule;
    dm.Sections = &Sections;
    dm.Formats = &Formats;
    dm.ReportSettings = ReportSettings;
    dm.StartPageNumber = ReportSettings ? ClampStartPageNumber(ReportSettings->StartPageNumber) : 1;
    dm.Events.GetTocLines = [this] { return GetTocLines(); };
    dm.Events.GetTableHeaderLines = [this](const TKReportSection& s, std::vector<std::string>& l) {
        GetTableHeaderLines(s, l);
    };
    dm.Events.GetPicture = [this](const TKReportSection& s, TReportPicture& p) { return GetPicture(s, p); };
    dm.Events.PeekPicture = [this](const TKReportSection& s) { return PeekPicture(s); };
    dm.Events.GetRowLine = [this](const TKReportSection& s, int i, std::vector<std::string>& l) {
        return GetRowLine(s, i, l);
    };
    dm.Events.GetMemoLine = [this](const TKReportSection& s, int i, std::string& t) {
        return GetMemoLine(s, i, t);
    };
    dm.Events.PrepareSection = [this](const TKReportSection& s) { return PrepareSection(s); };
    dm.Events.GetFrontPageExtraLines = [this](std::vector<std::string>& l) { GetFrontPageExtraLines(l); };
    dm.FrontPageTitle1 = FrontPageTitle1;
    dm.FrontPageTitle2 = FrontPageTitle2;
    const bool showDate = !ReportSettings || ReportSettings->IsShowDate;
    dm.CalculationDate = showDate ? CalculationDate : std::string();
    dm.CalculationTime = showDate ? CalculationTime : std::string();
    dm.CalculatedWithVersion = calcVersion;
    dm.BlankLineAfterTitles = BlankLineAfterTitles;
    if (ReportSettings) {
        dm.PDFPictureQuality = ReportSettings->PDFPictureQuality;
        dm.PDFImageQuality = ReportSettings->PDFImageQuality;
        dm.PDFImageResolution = ReportSettings->PDFImageResolution;
        dm.PDFCompression = ReportSettings->IsUseCompression;
        dm.PdfOptionsFromSettings = true;
    }
    dm.Identification = Identification;
    if (HasVersionInfo()) {
        dm.ProductName = VersionInfo().GetProductName();
        dm.ProgramMajorMinor = VersionInfo().GetMajorMinorText();
        dm.ProgramVersion = VersionInfo().GetFileVersion();
    }
}

void TKReportDumpFile::BeginRendering()
{
    TKReportDataModule& dm = *DataModule;
    const std::filesystem::path input(EffectiveInputFileName());
    dm.FileNameText = ReportFileNameText(input.string());
    dm.ReportDateNow = ReportDate;
    dm.ReportTimeNow = ReportTime;
    if (dm.ReportDateNow.empty() || dm.ReportTimeNow.empty()) {
        std::string d, t;
        LocalNow(d, t);
        if (dm.ReportDateNow.empty()) dm.ReportDateNow = d;
        if (dm.ReportTimeNow.empty()) dm.ReportTimeNow = t;
    }
    // Without project settings the report date is today's date.
    if (dm.Identification.ReportDateText.empty()) dm.Identification.ReportDateText = dm.ReportDateNow;
    dm.RunningNumber.Clear();
}

void TKReportDumpFile::StartOutput()
{
    Build();
    SetPageMargins();
    PrepareRendering();
    BeginRendering();
    BeforeRender();
}

namespace {

// The report status of an interactive output while its pages are laid out: each page begun,
// then Done when the scope ends, however it ends.
class TGeneratingStatus {
public:
    explicit TGeneratingStatus(TKReportDumpFile& Doc) : doc_(Doc)
    {
        if (Doc.GetExportMode() != 0 || !Doc.Outputs.ReportStatus || !Doc.DataModule) return;
        active_ = true;
        auto status = Doc.Outputs.ReportStatus;
        Doc.DataModule->OnPageStarted = [status](int page) { status(TReportStatusStep::Generating, page); };
    }
    ~TGeneratingStatus()
    {
        if (!active_) return;
        if (doc_.DataModule) doc_.DataModule->OnPageStarted = nullptr;
        try {
            doc_.Outputs.ReportStatus(TReportStatusStep::Done, 0);
        } catch (...) {
        }
    }
    TGeneratingStatus(const TGeneratingStatus&) = delete;
    TGeneratingStatus& operator=(const TGeneratingStatus&) = delete;

private:
    TKReportDumpFile& doc_;
    bool active_ = false;
};

} // namespace

void TKReportDumpFile::TakePreparation(std::initializer_list<TReportRoad> Roads, const char* output)
{
    const std::optional<TReportRoad> road = std::exchange(preparedRoad_, std::nullopt);
    for (TReportRoad r : Roads)
        if (road == r) return;
    throw EReportError(std::string("The report was not prepared for ") + output +
                       (road ? " (it was prepared for another output)" : ""));
}

template <class F> auto TKReportDumpFile::RunOutput(F&& body) -> decltype(body())
{
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            if (!Finished) DoFinished();
            DoAfterRender();
        } else {
            auto result = body();
            if (!Finished) DoFinished();
            DoAfterRender();
            return result;
        }
    } catch (...) {
        // A failed output cleans up as a finished one does: sections, formats and the data
        // module of this output go, so that the next output starts afresh. A failure of the
        // clean-up itself does not hide the one that stopped the output.
        try {
            FinishReport();
        } catch (...) {
        }
        if (!Finished) DoFinished();
        DoAfterRender();
        throw;
    }
}

TReportPages TKReportDumpFile::LayOutForOutput(bool snapshot)
{
    StartOutput();
    TGeneratingStatus status(*this);
    TReportPages pages = snapshot ? DataModule->RenderSnapshotPages() : DataModule->RenderPages();
    return pages;
}

TReportPages TKReportDumpFile::RenderPages()
{
    return RunOutput([&] {
        TReportPages pages = LayOutForOutput(false);
        FinishReport();
        return pages;
    });
}

TReportPages TKReportDumpFile::PreviewPages()
{
    TakePreparation({TReportRoad::DesktopPreview}, "the print preview");
    return RenderPages();
}

TReportPages TKReportDumpFile::RenderSnapshotPages()
{
    return RunOutput([&] {
        TReportPages pages = LayOutForOutput(true);
        FinishReport();
        return pages;
    });
}

std::string TKReportDumpFile::ExportToFile()
{
    return ExportToFile({});
}

std::string TKReportDumpFile::ExportToFile(const std::string& requestedName)
{
    TakePreparation({TReportRoad::DesktopExport, TReportRoad::BatchPdf, TReportRoad::BatchText}, "export");
    return RunOutput([&]() -> std::string {
        std::string fileName = requestedName;
        const std::filesystem::path input(EffectiveInputFileName());
        // The export's choices: the formats the dialog offers and its PDF options. The dialog is
        // asked before the report is built: nothing of the results dump is read for an export
        // that is cancelled, nor while the user chooses its file.
        std::optional<TKExportFormats> formats;
        std::optional<TKPdfExportSettings> pdfChosen;
        if (fileName.empty()) {
            if (ExportMode == 1 || ExportMode == 2) {
                fileName = TKProjectFiles(input)
                               .Of(ExportMode == 1 ? TKFileRole::ReportText : TKFileRole::ReportPdf)
                               .string();
            } else {
                // A name the project's next run does not take: the user's export stays.
                fileName = ExportProposalFor(input).string();
                // The dialog's data module holds the choices it may change (the settings' PDF
                // options, the formats offered); the report's own is made by the build after it.
                DataModule = std::make_unique<TKReportDataModule>();
                if (ReportSettings) {
                    DataModule->PDFPictureQuality = ReportSettings->PDFPictureQuality;
                    DataModule->PDFImageQuality = ReportSettings->PDFImageQuality;
                    DataModule->PDFImageResolution = ReportSettings->PDFImageResolution;
                    DataModule->PDFCompression = ReportSettings->IsUseCompression;
                    DataModule->PdfOptionsFromSettings = true;
                }
                if (!Outputs.ChooseExportFile || !Outputs.ChooseExportFile(fileName)) {
                    FinishReport();
                    return {};
                }
                formats = DataModule->ExportFormats;
                pdfChosen = PdfExportOptions();
                DataModule.reset();
            }
        }
        Build();
        SetPageMargins();
        if (ExportMode == 1 || ExportMode == 2) {
            // Batch exports are laid out on A4 whatever printer there is.
            DataModule->PageSetup.PaperWidthMM = 210.0;
            DataModule->PageSetup.PaperHeightMM = 297.0;
        }
        PrepareRendering();
        TKReportDataModule& dm = *DataModule;
        dm.ExportMode = ExportMode;
        if (formats) dm.ExportFormats = *formats;
        if (pdfChosen) {
            dm.PDFPictureQuality = pdfChosen->PictureQuality;
            dm.PDFImageQuality = pdfChosen->ImageQuality;
            dm.PDFImageResolution = pdfChosen->ImageResolution;
            dm.PDFCompression = pdfChosen->Compression;
        }
        const TKExportFormat format = ExportFormatOf(fileName, dm.ExportFormats);
        if (format == TKExportFormat::Rtf) {
            dm.HeaderOn = dm.FooterOn = false;
        } else if (format == TKExportFormat::Text) {
            dm.HeaderOn = dm.FooterOn = false;
            dm.PicturesOn = false;
            dm.CharacterGrid = true;
        }
        // A text file shows no picture: none is drawn, on the desktop's road as on the batch's.
        PicturesEnabled = dm.PicturesOn && ExportMode != 1;
        BeginRendering();
        BeforeRender();

        TKPdfExportSettings pdf;
        pdf.PictureQuality = dm.PDFPictureQuality;
        pdf.ImageQuality = dm.PDFImageQuality;
        pdf.ImageResolution = dm.PDFImageResolution;
        pdf.Compression = dm.PDFCompression;
        // Each page goes to the file as it is laid out: a report of many thousand pages is never
        // held whole.
        pdfPictureQuality_ = format == TKExportFormat::Pdf ? pdf.ImageQuality : 0;
        struct TQualityReset {
            int& Quality;
            ~TQualityReset() { Quality = 0; }
        } qualityReset{pdfPictureQuality_};
        StreamReportExport(format, fileName, pdf, [&](TReportPageSink& sink) {
            TGeneratingStatus status(*this);
            return dm.RenderPages(&sink);
        });
        FinishReport();
        return fileName;
    });
}

void TKReportDumpFile::Print()
{
    TakePreparation({TReportRoad::DesktopPrint}, "printing");
    // Without a printer the output fails as well, but the progress notifications still fire.
    RunOutput([&] {
        CheckPrinter();
        if (!Outputs.Print) throw EReportError("No printer output is available");
        StartOutput();
        // The pages go to the printer as they are laid out: a long report is never held whole.
        Outputs.Print(
            [this](TReportPageSink& sink) {
                TGeneratingStatus status(*this);
                return DataModule->RenderPages(&sink);
            },
            PdfExportOptions());
        FinishReport();
    });
}

void TKReportDumpFile::Preview()
{
    TakePreparation({TReportRoad::DesktopPreview}, "the print preview");
    RunOutput([&] {
        CheckPrinter();
        if (!Outputs.Preview) throw EReportError("No preview output is available");
        StartOutput();
        std::unique_ptr<TReportPageProvider> pages;
        {
            TGeneratingStatus status(*this);
            pages = DataModule->RenderPagesOnDemand();
        }
        DoFinished();
        // The preview lays its pages out again as it shows them; that is no report to abort.
        struct TNoAbort {
            explicit TNoAbort(TKReportDumpFile& doc) : Doc(doc), Saved(std::exchange(doc.OnAbortQuery, nullptr)) {}
            ~TNoAbort() { Doc.OnAbortQuery = std::move(Saved); }
            TNoAbort(const TNoAbort&) = delete;
            TNoAbort& operator=(const TNoAbort&) = delete;
            TKReportDumpFile& Doc;
            decltype(TKReportDumpFile::OnAbortQuery) Saved;
        } noAbort(*this);
        Outputs.Preview(*pages);
        pages.reset();
        FinishReport();
    });
}

void TKReportDumpFile::ShowInResultsWindow(const std::string& sectionId, const std::string& caption)
{
    TakePreparation({TReportRoad::ResultsWindow}, "the results window");
    if (Outputs.ResultsWindowOpen && Outputs.ResultsWindowOpen()) return;
    if (!Outputs.ShowInResultsWindow) throw EReportError("No results window is available");
    RunOutput([&] {
        StartOutput();
        // The window's file is written page by page as each is laid out again.
        std::unique_ptr<TReportPageProvider> pages;
        {
            TGeneratingStatus status(*this);
            pages = DataModule->RenderPagesOnDemand(true);
        }
        // The section knows its printed number; the window works in positions.
        Outputs.ShowInResultsWindow(*pages, caption,
                                    PagePositionOfNumber(pages->Outline(), GetPageOfSection(sectionId)));
        pages.reset();
        FinishReport();
    });
}

void TKReportDumpFile::CopyToClipboard()
{
    TakePreparation({TReportRoad::DesktopClipboard}, "the clipboard");
    if (!Outputs.CopyToClipboard) throw EReportError("No clipboard output is available");
    RunOutput([&] {
        StartOutput();
        TKReportDataModule& dm = *DataModule;
        dm.HeaderOn = dm.FooterOn = false;
        dm.LinesOn = dm.ShadesOn = true;
        Outputs.CopyToClipboard([this, &dm](TReportPageSink& sink) {
            TGeneratingStatus status(*this);
            return dm.RenderPages(&sink);
        });
        FinishReport();
    });
}

void TKReportDumpFile::FillSelectionTree()
{
    try {
        Build();
        if (Outputs.FillSelectionTree)
            Outputs.FillSelectionTree(Sections, ReportStringTable(kRsReportContent, GetOutputLanguage()));
    } catch (...) {
        if (!Finished) DoFinished();
        throw;
    }
    if (!Finished) DoFinished();
}

TKPdfExportSettings TKReportDumpFile::PdfExportOptions() const
{
    TKPdfExportSettings pdf;
    if (DataModule) {
        pdf.PictureQuality = DataModule->PDFPictureQuality;
        pdf.ImageQuality = DataModule->PDFImageQuality;
        pdf.ImageResolution = DataModule->PDFImageResolution;
        pdf.Compression = DataModule->PDFCompression;
    } else if (ReportSettings) {
        pdf.PictureQuality = ReportSettings->PDFPictureQuality;
        pdf.ImageQuality = ReportSettings->PDFImageQuality;
        pdf.ImageResolution = ReportSettings->PDFImageResolution;
        pdf.Compression = ReportSettings->IsUseCompression;
    }
    return pdf;
}

void TKReportDumpFile::SetPdfExportOptions(const TKPdfExportSettings& pdf)
{
    if (DataModule) {
        DataModule->PDFPictureQuality = pdf.PictureQuality;
        DataModule->PDFImageQuality = pdf.ImageQuality;
        DataModule->PDFImageResolution = pdf.ImageResolution;
        DataModule->PDFCompression = pdf.Compression;
    }
    if (ReportSettings) {
        ReportSettings->PDFPictureQuality = pdf.PictureQuality;
        ReportSettings->PDFImageQuality = pdf.ImageQuality;
        ReportSettings->PDFImageResolution = pdf.ImageResolution;
        ReportSettings->IsUseCompression = pdf.Compression;
    }
}

void TKReportDumpFile::DoBuildStart()
{
    if (OnBuildStart) OnBuildStart(*this);
}

void TKReportDumpFile::DoBuildEnd()
{
    if (OnBuildEnd) OnBuildEnd(*this);
}

void TKReportDumpFile::DoFinished()
{
    Finished = true;
    if (OnFinished) OnFinished(*this);
}

void TKReportDumpFile::DoAfterRender()
{
    if (OnAfterRender) OnAfterRender(*this);
}

void TKReportDumpFile::DoWidthWarning(const std::string& message, bool& abort)
{
    if (OnWidthWarning) OnWidthWarning(*this, message, abort);
}
