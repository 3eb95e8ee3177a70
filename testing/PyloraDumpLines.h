// Results dumps of the tests: the dump frame (header and input echo) of a project, the result
// sections written by hand from the dump grammar as raw lines (or by a kernel run), the end marker.
//
//   using namespace pylora::testing::dump;
//   const Lines results = Lines{"[PRELIMINARY DESIGN RESULTS]", "4", "1", "1"} + Pile("A") + ...;
//   WriteResultsDump(frame, project, results);
#pragma once

#include <string>
#include <vector>

#include "MKTextFile.h"
#include "MPLDumpFile.h"

class TPLGlobals;

namespace pylora::testing::dump {

using Lines = std::vector<std::string>;

inline Lines operator+(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A "[TABLE]" block with the given data rows.
inline Lines Table(int Columns, const Lines& Rows)
{
    Lines l = {"[TABLE]", "DataCount=" + std::to_string(Rows.size())};
    if (!Rows.empty()) {
        l.push_back("[COLUMN INDICATION]");
        for (int c = 1; c <= Columns; ++c)
            l.push_back("column " + std::to_string(c));
        l = l + Lines{"[END OF COLUMN INDICATION]", "[DATA]"} + Rows + Lines{"[END OF DATA]"};
    }
    return l + Lines{"[END OF TABLE]", ""};
}

inline Lines Pile(const std::string& Name)
{
    return {"[PILE]", "Pile type = " + Name, "Beta = 1", "s = 1"};
}

// Frame.FileName rewritten with the header and the input echo of Project; Fill writes the
// results (raw lines, a kernel run) after them, then the end marker closes the dump.
template <class F>
void WriteDump(TPLDumpFile& Frame, TPLGlobals& Project, F&& Fill)
{
    Frame.Open(TKDumpOpenMode::Rewrite);
    Frame.WriteHeader();
    Frame.WriteInputEcho(Project);
    Frame.Close();
    Fill();
    Frame.WriteEndMarker();
}

// The dump of Project with Results as its result sections.
inline void WriteResultsDump(TPLDumpFile& Frame, TPLGlobals& Project, const Lines& Results)
{
    WriteDump(Frame, Project, [&] {
        TKTextWriter a = TKTextWriter::AppendFile(Frame.FileName);
        for (const std::string& l : Results)
            a.WriteLine(l);
        a.Commit();
    });
}

} // namespace pylora::testing::dump
