// The text report of the design results window: the results of the last design calculation as
// tab-separated lines with their text attributes, for the bearing-pile kinds 0 to 3 and the
// tension-pile kinds 6 to 8 of the results dump, in the report (output) language.
//
// Attributes are switched as the report is written: the point size and the red colour hold for
// every following line until switched again (once a failing row turns the report red, the rest of
// it stays red); bold marks the headings it is set for. The window shows the lines in a read-only
// text view; tests compare them with golden files.
//
//     TPLDesignResultsReport report(dump, lnEnglish, measure);
//     report.OrderByCPT = true;
//     for (const TPLReportViewLine& line : report.Build()) ...
#pragma once

#include <functional>
#include <string>
#include <vector>

class TPLDumpFile;
struct PrelResultRec;

// One line of the report with the attributes it is shown with.
struct TPLReportViewLine {
    std::string Text;
    bool Bold = false;
    int PointSize = 8;
    bool Red = false;
};

// The width [px] of a cell's text in the font of its line.
using TPLCellWidth = std::function<double(const std::string& Text, const TPLReportViewLine& Line)>;

// The tab positions that set the report's tables in columns, whatever the font. A table is a run
// of lines that hold tabs (its lines of dashes belong to it); a tab starts the next cell. The lines
// with the most cells give each cell a column of its own. A line with fewer cells (a heading whose
// text spans the empty column after it, a row whose long name passes the name column) starts
// each text after its first on the next column that a full line fills, passing over at most as
// many columns as it lacks cells. A column is as wide as its widest text plus Gap; a text over
// several columns widens the last of them as far as it needs. The answer has, for each line, the x
// [px] of each of its cells after the first (none for a line without tabs).
std::vector<std::vector<double>> ReportTabPositions(const std::vector<TPLReportViewLine>& Lines,
                                                    const TPLCellWidth& Width, double Gap);

class TPLDesignResultsReport {
public:
    // The width of a text in the report view's font at a point size, in pixels.
    using TTextWidth = std::function<int(const std::string& Text, int PointSize)>;

    TPLDesignResultsReport(const TPLDumpFile& Dump, int Language, TTextWidth Width);

    // The heading block: "<ProductName>, version <FileVersion>", "File\t: <InputBaseName>",
    // "Date\t: <DateText>".
    std::string ProductName;
    std::string FileVersion;
    std::string InputBaseName;
    std::string DateText;

    // The window's choices.
    bool OrderByCPT = false;
    bool FilterOn = false;
    int LowerLimit = 0; // [kN]
    int UpperLimit = 0; // [kN]
    bool Indicative = false; // tension piles: the per-CPT results with xi3, else Eurocode 7

    // Set by the indicative tension report when a row takes more than 50 % of its tension from
    // cohesive layers (cleared for each pile type and group).
    bool CohesiveWarning = false;

    // The whole report of the dump's result kind (only the heading block for kinds without one).
    std::vector<TPLReportViewLine> Build();

    // A name column cell: the name cut to 10 characters + ".." beyond 12, trimmed, with a tab
    // appended when it is narrower than "Number/Name" and a tab (measured in the point size of the
    // lines written at the time), so that short names reach the same tab stop as long ones. Where that cut
    // would make two names of the report look alike (register CPTs "CPT000000217393" and "CPT000000217394"),
    // the cell keeps the name's end instead ("..0000217393"), and the name whole when even the ends look
    // alike: no two names of the report share a cell text.
    std::string NameCell(const std::string& Name) const;

    // The names of the piles of pile group Group (1-based), PerLine to a line separated by tabs;
    // no empty line.
    static std::vector<std::string> PileNameLines(const TPLDumpFile& Dump, int Group, int PerLine);

private:
    const std::string& T(int Text) const;
    void Add(const std::string& Text, bool Bold = false);
    void Size(int PointSize) { size_ = PointSize; }
    void Red() { red_ = true; }
    bool Outside(double Force) const;
    void Dashes(int Count) { Add(std::string(static_cast<std::size_t>(Count), '-')); }

    void WriteVerificationReport();
    void AddForceTableHeader();
    void WriteForceRows(bool Serviceability);
    void WriteIterationReport();
    // The pile type heading of the fixed-level and net-capacity reports; the type's first row.
    PrelResultRec AddPileTypeHeading(int Type, int Dashes);
    void WriteFixedLevelsReport();
    void WriteNetCapacityReport();
    void WriteTensionReport();
    void WriteTensionEC7Report();
    void WriteTensionIndicativeReport();
    void AddPileGroupHeading(int Type, int Group);
    void AddTensionEC7TableHeader();
    void AddTensionTableHeader();
    void AddTensionRow(int Cpt, int Type, int Group, int Level);
    void AddCohesiveLayersNote();
    void AddAlphaTable(int Type, int Group);

    const TPLDumpFile& dump_;
    int language_;
    TTextWidth width_;
    void BuildLines();
    // The cut a name gets at Keep characters: its start, or its end where starts look alike.
    std::string Cut(const std::string& Name, int Keep) const;

    std::vector<TPLReportViewLine> lines_;
    int size_ = 8;
    bool red_ = false;
    // The names the report writes in its name column (a first pass collects them).
    mutable std::vector<std::string> names_;
    bool collecting_ = false;
};
