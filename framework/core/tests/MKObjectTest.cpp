/*
 * Checks the text round trip of TKObject: a name is read from one line of a reader, trimmed, and
 * written back as one line exactly as stored. The plain read and write calls are tested first on
 * in-memory text. The safe variants are then tested for how they turn text file errors into
 * EKObjectFileError while letting other errors through. TNumberItem adds a second line holding a
 * number, so a read can also fail after the name has been taken.
 */
#include "MKObject.h"

#include "MKLanguage.h"
#include "MKTextFile.h"
#include "PyloraTest.h"

namespace {

PYLORA_EXCEPTION(EOtherError, Exception);

// An item whose text form is a name and a number, or that fails with another error.
class TNumberItem : public TKObject {
public:
    double Value = 0.0;
    bool FailOther = false;
    void ReadFromFile(TKTextReader& F, int Version) override
    {
        TKObject::ReadFromFile(F, Version);
        // Thrown after the name but before the number, so input that lacks a number line still
        // ends in this error and not in a text file error.
        if (FailOther) throw EOtherError("other");
        Value = F.ReadlnDouble();
    }
};

TEST(MKObject, DefaultsAndAssign)
{
    TKObject a;
    EXPECT_EQ(a.GetName(), "");
    EXPECT_EQ(a.GetIndex(), -1);
    EXPECT_FALSE(a.GetSkipTextIO());
    a.SetName("Clay");
    a.SetIndex(4);
    TKObject b;
    b.SetIndex(7);
    b.Assign(a);
    EXPECT_EQ(b.GetName(), "Clay");
    EXPECT_EQ(b.GetIndex(), 7); // the index is not copied
    EXPECT_EQ(a.GetValue("x"), 0.0);
    EXPECT_EQ(a.NewInstance()->GetName(), "");
}

TEST(MKObject, ReadsTrimmedNameAndWritesItUnchanged)
{
    TKTextReader F = TKTextReader::FromString(" \t Clay  \x01\r\nnext");
    TKObject o;
    o.ReadFromFile(F, 1024);
    EXPECT_EQ(o.GetName(), "Clay");
    EXPECT_EQ(F.ReadLine(), "next");

    TKTextWriter W = TKTextWriter::ToMemory();
    o.SetName("  padded ");
    o.WriteToFile(W, 1024);
    EXPECT_EQ(W.Text(), "  padded \r\n");
}

TEST(MKObject, SkipTextIOReadsAndWritesNothing)
{
    TKObject o;
    o.SetName("keep");
    o.SetSkipTextIO(true);
    TKTextReader F = TKTextReader::FromString("other\r\n");
    o.ReadFromFile(F, 0);
    EXPECT_EQ(o.GetName(), "keep");
    EXPECT_EQ(F.LineNumber(), 1u);
    TKTextWriter W = TKTextWriter::ToMemory();
    o.WriteToFile(W, 0);
    EXPECT_EQ(W.Text(), "");
}

TEST(MKObject, SafeReadTurnsFileFailuresIntoTheEnglishReadError)
{
    const int saved = GetInterfaceLanguage();
    // With Dutch active, the English text expected below shows that the message does not follow
    // the interface language.
    SetInterfaceLanguageCell(lnDutch);
    struct Case {
        const char* text;
        const char* why;
    };
    // The first case fails in the base class on the name; the other two get past "Sand" and fail
    // in ReadlnDouble.
    const Case cases[] = {
        {"", "past the end"}, {"Sand\r\nabc\r\n", "number in wrong format"}, {"Sand\r\n", "no number"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TKTextReader F = TKTextReader::FromString(c.text);
        TNumberItem item;
        try {
            item.SafeReadFromFile(F, 1024);
            // Unlike FAIL, this does not return from the test, so the remaining cases run and the
            // saved language is restored.
            ADD_FAILURE() << "no error";
        } catch (const EKObjectFileError& e) {
            EXPECT_EQ(e.Message(), "InputFile ReadError");
            // The cause stays available for the log.
            EXPECT_THROW(std::rethrow_if_nested(e), ETextFileError);
        }
    }
    SetInterfaceLanguageCell(saved);

    // The leading space and the trailing unit are ignored, giving 2.5.
    TKTextReader F = TKTextReader::FromString("Sand\r\n 2.5 kN\r\n");
    TNumberItem item;
    EXPECT_TRUE(item.SafeReadFromFile(F, 1024));
    EXPECT_EQ(item.GetName(), "Sand");
    EXPECT_DOUBLE_EQ(item.Value, 2.5);

    TKTextReader G = TKTextReader::FromString("Sand\r\n");
    TNumberItem other;
    other.FailOther = true;
    EXPECT_THROW(other.SafeReadFromFile(G, 1024), EOtherError); // other errors pass unchanged
}

TEST(MKObject, SafeWriteTurnsFileFailuresIntoTheWriteError)
{
    pylora::testing::TempDir dir;
    TKTextWriter W = TKTextWriter::CreateFile(dir / "x.txt");
    TKObject o;
    o.SetName("Soil \xCF\x86"); // Windows-1252 cannot hold it
    try {
        o.SafeWriteToFile(W, 0);
        FAIL() << "no error";
    } catch (const EKObjectFileError& e) {
        EXPECT_EQ(e.Message(), "InputFile WriteError");
    }
    o.SetName("Soil");
    // The same writer must remain usable after the failed write.
    EXPECT_TRUE(o.SafeWriteToFile(W, 0));
}

} // namespace
