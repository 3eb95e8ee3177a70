// CPT texts the project file cannot store are made storable where they enter (GEF, ".cpt"), a CPT
// block that cannot be written fails with its reason, and a block cut off before its data fails.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MKCPTDataList.h"
#include "MKFileUtils.h"
#include "MKLanguage.h"
#include "PyloraTest.h"

namespace {

using pylora::testing::TempDir;

const char* const kGEF = "#GEFID= 1, 1, 0\r\n"
                         "#FILEOWNER= Pylora tests\r\n"
                         "#FILEDATE= 2026, 12, 16\r\n"
                         "#PROJECTID= CPT, 4711\r\n"
                         "#COMPANYID= Pylora, 1, 31\r\n"
                         "#TESTID= S\u0141-1\r\n"
                         "#PROCEDURECODE= GEF-CPT-Report, 1, 1, 2, -\r\n"
                         "#COLUMN= 2\r\n"
                         "#COLUMNINFO= 1, m, sondeerlengte, 1\r\n"
                         "#COLUMNINFO= 2, MPa, conusweerstand, 2\r\n"
                         "#ZID= 31000, 1.5, 0.01\r\n"
                         "#MEASUREMENTTEXT= 1, Gemeente G\u00E4vle \uFFFD\r\n"
                         "#MEASUREMENTTEXT= 3, \u0141\u00F3d\u017A haven\r\n"
                         "#MEASUREMENTTEXT= 9, maaiveld, vast horizontaal vlak\r\n"
                         "#COLUMNSEPARATOR= ;\r\n"
                         "#RECORDSEPARATOR= !\r\n"
                         "#EOH=\r\n"
                         "0.00;1.20;!\r\n"
                         "0.02;1.30;!\r\n"
                         "0.04;1.50;!\r\n";

TEST(CPTStorableText, GEFTextsAreMadeStorableWithOneMessagePerField)
{
    // The messages are compared word for word in English below, so the language is set before the
    // import composes them.
    SetInterfaceLanguageCell(lnEnglish);
    TempDir dir;
    std::ofstream(dir / "s1.gef", std::ios::binary) << kGEF;
    TKCPTDataList list;
    ASSERT_TRUE(list.ReadGEFFile((dir / "s1.gef").string(), false));
    ASSERT_EQ(list.Count(), 1);
    // A reference into the list, not a copy: the list has to outlive every use of it, including
    // the comparison with the file read back at the end.
    const TKCPTData& cpt = *list.GetCPT(0);
    EXPECT_EQ(cpt.LocationName, "?\u00F3d? haven");
    EXPECT_EQ(cpt.ClientName, "Gemeente G\u00E4vle ?");
    EXPECT_TRUE(TKTextEncoding::CanEncodeWindows1252(cpt.GetName())) << cpt.GetName();
    const std::string file = "\"" + (dir / "s1.gef").string() + "\"";
    // The quoted name is the full path as it was given to ReadGEFFile, so it is built from the
    // same expression.
    std::vector<std::string> expected = {"Field \"[LOCATION NAME]\" of " + file +
                                             ": characters a project file cannot store were replaced by \"?\".",
                                         "Field \"[CLIENT NAME]\" of " + file +
                                             ": characters a project file cannot store were replaced by \"?\"."};
    // Each text is looked up by itself, so neither the order of the messages nor further ones,
    // such as one about another field, matter here.
    for (const std::string& e : expected)
        EXPECT_NE(std::find(list.ReadMessages.begin(), list.ReadMessages.end(), e), list.ReadMessages.end())
            << e;
    // The imported CPT is stored whole and reads back the same.
    TKTextWriter w = TKTextWriter::CreateFile(dir / "site.cpt");
    // ReadCPTFile reads a complete file, so the header goes before the block. Commit comes last:
    // without it nothing would appear under the target name.
    WriteFileHeader(w, "site.cpt", "CPT file", "Lab", "Pylora", "10.3");
    ASSERT_TRUE(list.WriteCPTBlock(w)) << list.WriteError;
    w.Commit();
    TKCPTDataList again;
    again.FileName = (dir / "site.cpt").string();
    ASSERT_TRUE(again.ReadCPTFile()) << again.ErrorText;
    EXPECT_EQ(again.GetCPT(0)->LocationName, cpt.LocationName);
    EXPECT_EQ(again.GetCPT(0)->GetRowCount(), 3);
}

TEST(CPTStorableText, ABlockThatCannotBeWrittenFailsWithItsReason)
{
    TempDir dir;
    TKCPTDataList list;
    list.AddNew(-1);
    list.GetCPT(0)->SetName("S1");
    // Assigning the field directly bypasses the import and its replacement, so the characters that
    // cannot be stored are still there when the block is written.
    list.GetCPT(0)->LocationName = "\u0141\u00F3d\u017A";
    list.GetCPT(0)->AddRowLevelQc(-1.0, 2.0);
    {
        // The inner scope closes the stream, so the old content is on disk before the writer opens
        // the same path.
        std::ofstream(dir / "site.cpt", std::ios::binary) << "old content";
    }
    {
        TKTextWriter w = TKTextWriter::CreateFile(dir / "site.cpt");
        EXPECT_FALSE(list.WriteCPTBlock(w));
        // The writer is dropped uncommitted: the old file stays.
    }
    // The reason is kept at two levels: the list gives the position (counted from 1) and the
    // field, the CPT its own quoted name.
    EXPECT_NE(list.WriteError.find("CPT 1 of 1"), std::string::npos) << list.WriteError;
    EXPECT_NE(list.WriteError.find("[LOCATION NAME]"), std::string::npos) << list.WriteError;
    EXPECT_NE(list.GetCPT(0)->WriteError.find("\"S1\""), std::string::npos) << list.GetCPT(0)->WriteError;
    std::ifstream in(dir / "site.cpt", std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "old content");
}

// Files of version 1011 and below carry no "[MEASURED DATA]": a last block cut off before its rows
// must not take the rows of the block before it.
TEST(CPTStorableText, OldBlockCutBeforeItsDataFails)
{
    // With data the block has its rows under the old tags; without, it ends right after the
    // pre-excavation value, with no row count and no closing marker.
    auto block = [](const std::string& name, bool data) {
        std::string b = "[CPTNAME]\r\n" + name +
                        "\r\n[END OF CPTNAME]\r\n[EXCAVATION TYPE]\r\n1 : Before\r\n[TIMEORDER TYPE]\r\n1 : x\r\n"
                        "[GROUNDLEVEL]\r\n0.5\r\n[PRE EXCAVATION]\r\n0.0\r\n";
        if (data) b += "[NMEASUREDDATA]\r\n2\r\n[NCOLUMNS]\r\n2\r\n[MEASUREDDATA]\r\n-1.0 2.0\r\n-1.5 3.0\r\n";
        return b;
    };
    const std::string head = "[NUMBER OF CPTS]\r\n2\r\n" + std::string(38, '-') + "\r\n";
    for (int version : {1010, 1011}) {
        SCOPED_TRACE(version);
        {
            // The uncut file comes first: it shows that the layout itself is accepted, so the
            // failure below is due to the cut alone.
            TKCPTDataList list;
            TKTextReader F = TKTextReader::FromString(
                head + block("A", true) + "[NEXT OF NUMBER OF CPTS]\r\n" + block("B", true) +
                "[END OF NUMBER OF CPTS]\r\n");
            ASSERT_TRUE(list.ReadCPTBlock(F, version)) << list.ErrorText;
            EXPECT_EQ(list.GetCPT(1)->GetRowCount(), 2);
        }
        TKCPTDataList list;
        // The head announces 2 CPTs and the text stops inside the second. At these versions a
        // missing data tag is no error by itself, so the end of the file has to be noticed and
        // reported with the block's number.
        TKTextReader F = TKTextReader::FromString(head + block("A", true) + "[NEXT OF NUMBER OF CPTS]\r\n" +
                                                  block("B", false));
        EXPECT_FALSE(list.ReadCPTBlock(F, version));
        EXPECT_NE(list.ErrorText.find("the file ends in CPT 2 of 2"), std::string::npos) << list.ErrorText;
    }
}

} // namespace
