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

    // The report view's tab stop distance [px]. When set, name cells are laid out on the stops:
    // the name column ends on the stop that follows "Number/Name"; a name gets the tabs that bring
    // the next column to that stop, and a name that would reach it is cut further. Left at 0, a
    // single tab is appended to names narrower than the column (a measure without tab stops).
    int TabStop = 0;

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

    // A name column cell: the name cut to 10 characters + ".." beyond 12, trimmed, with the tabs
    // that make every name, short or long, reach the same tab stop (see TabStop), measured in the
    // point size of the lines written at the time. Where that cut would make two names of the
    // report look alike (register CPTs "CPT000000217393" and "CPT000000217394"), the cell keeps
    // the name's end instead ("..0000217393"), and the name whole when even the ends look alike:
    // no two names of the report share a cell text.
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
