// The small sections of the results dump: foot-note warnings per pile type and the check of the
// CPTs at the CPT test level.
#include "MKNumbers.h"
#include "MKTextFile.h"
#include "MPLDumpFile.h"
#include "MPLDumpReading.h"
#include "MPLDumpSection.h"

using namespace dumpread;

// The block number starts at -1 and goes up at each "[PILE TYPE]" line, so the first block fills
// entry 0. Other lines between blocks are skipped. A block that fails ends the loop through ok and
// its false is returned, while a file that ends without the closing marker still gives true.
bool TPLDumpFile::ReadFootNoteWarnings(TKTextReader& F)
{
    int block = -1;
    bool ok = true;
    while (ok && !F.Eof()) {
        const std::string line = F.ReadLine();
        if (SameTextTrimmed(line, "[END OF FOOTNOTE WARNINGS]")) break;
        if (SameTextTrimmed(line, "[PILE TYPE]")) {
            ++block;
            // Block is 0-based, so 99 is the last one accepted and the 101st "[PILE TYPE]" line
            // fails here.
            if (block >= kDumpMaxPileTypes)
                return Fail(F, "[FOOTNOTE WARNINGS]", "more than 100 pile-type blocks");
            // The count is raised before the block is read because ReadFootNotePileType writes to
            // entry Block and rejects an index outside Items.
            FootNoteWarnings.SetCount(block + 1);
            ok = ReadFootNotePileType(F, block);
        }
    }
    return ok;
}

bool TPLDumpFile::ReadFootNotePileType(TKTextReader& F, int Block)
{
    // The macro returns on both paths, so no return follows it. The break below only leaves the
    // while loop, after which the macro's true is reached.
    PYLORA_DUMP_SECTION(F, "[PILE TYPE] of [FOOTNOTE WARNINGS]", {
        while (!F.Eof()) {
            const std::string line = F.ReadLine();
            if (SameTextTrimmed(line, "[END OF PILE TYPE]")) break;
            std::string name;
            std::string value;
            SplitNameValueTrimmed(line, name, value);
            const bool c = SameText(name, "WarningFootNoteCTable7c");
            const bool d = SameText(name, "WarningFootNoteDTable7c");
            const bool diameter = SameText(name, "MaxDiameterAllowed");
            if (SameText(name, "PileTypeNumber")) {
                const int count = StrToInt(value);
                CheckIndex(count, 0, kDumpMaxPileTypes, "The pile-type number");
                FootNoteWarnings.SetCount(count);
            } else if (c || d || diameter) {
                // A PileTypeNumber line in the same block can set another count, so the entry is
                // checked at each write and not once at the start.
                CheckIndex(Block, 0, static_cast<long long>(FootNoteWarnings.Items.size()) - 1,
                           "The pile-type entry");
                TFootNoteRec& e = FootNoteWarnings.Items[static_cast<std::size_t>(Block)];
                // Only the integer 1 sets the flag; 0 or another integer clears it.
                if (c) e.WarningFootNoteCTable7c = StrToInt(value) == 1;
                if (d) e.WarningFootNoteDTable7c = StrToInt(value) == 1;
                if (diameter) e.MaxDiameterAllowed = StrToFloatAnySeparator(value);
            }
        }
    })
}

bool TPLDumpFile::ReadCPTTestLevel(TKTextReader& F)
{
    // These lines are read by position, and DumpFileVersion must be known by now: below 1008, or
    // at its initial -1, only the first two values are taken and the other three members keep what
    // they held.
    PYLORA_DUMP_SECTION(F, "[RESULTS AT CPT TEST LEVEL]", {
        CPTTestLevelValue1 = F.ReadlnDouble();
        CPTTestLevelValue2 = F.ReadlnDouble();
        if (DumpFileVersion >= 1008) {
            CPTTestLevelVariation = F.ReadlnDouble();
            CPTTestLevelVariationOk = F.ReadlnInteger() == 1;
            // A count that cannot be read does not fail the section: -1 marks it as unknown and
            // the values read above stay valid.
            try {
                CPTTestLevelCount = F.ReadlnInteger();
            } catch (const ETextFileError&) {
                CPTTestLevelCount = -1;
            }
        }
    })
}
