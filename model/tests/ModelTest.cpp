// Model choice, run identification, product parameters.
#include <string>

#include <gtest/gtest.h>

#include "MKDllErrors.h"
#include "MKLanguage.h"
#include "MKTextFile.h"
#include "PLFoundationModel.h"
#include "PLParameters.h"
#include "PLRunIdentification.h"

namespace {
// Sets the process-wide interface language for one block and puts the previous one back on every
// exit, including the early return of a failed ASSERT. Scopes may be nested, because they are
// destroyed in reverse order.
class LanguageScope {
public:
    // The old language is read in the initialiser, before the body overwrites it. Reading it
    // afterwards would make the destructor restore the wrong one.
    explicit LanguageScope(int language) : saved_(GetInterfaceLanguage())
    {
        SetInterfaceLanguageCell(language);
    }
    ~LanguageScope() { SetInterfaceLanguageCell(saved_); }

private:
    int saved_;
};
} // namespace

TEST(Model, SetModelCallsTheHandlerBeforeTheChange)
{
    TPLFoundationModel m;
    // The start value -1 is not an expected result, so a handler that was never called shows up in
    // the checks below.
    int seenNew = -1, seenOld = -1, seenReview = -1, storedDuringCall = -1;
    m.OnChange = [&](TPLFoundationModel& sender, TPLModel newModel, TPLModel oldModel,
                     std::uint8_t review) {
        seenNew = ModelDigit(newModel);
        seenOld = ModelDigit(oldModel);
        seenReview = review;
        // Reading the model through the sender proves that the handler still sees the old one, 0,
        // while the new one, 2, arrives only as an argument.
        storedDuringCall = ModelDigit(sender.Model);
    };
    // SetModel hands this flag to the handler and clears it afterwards, so one request for review
    // serves one model change.
    m.ReviewMaterials = 1;
    m.SetModel(TPLModel::ShallowFoundations);
    EXPECT_EQ(seenNew, 2);
    EXPECT_EQ(seenOld, 0);
    EXPECT_EQ(seenReview, 1);
    EXPECT_EQ(storedDuringCall, 0);
    EXPECT_EQ(m.Model, TPLModel::ShallowFoundations);
    EXPECT_EQ(m.ReviewMaterials, 0);
}

TEST(Model, ReadingTakesTheNumberOnly)
{
    LanguageScope english(lnEnglish);
    struct Case {
        // The text after the number may be in another language or absent. Number 5 is outside the
        // range 0 - 2 but is still read, because range checking is left to Validate.
        const char* line;
        int model;
    } cases[] = {{"1 : Model = Trek palen (EC7-NL)", 1}, {"0 : Model = Bearing Piles (EC7-NL)", 0}, {"5", 5}};
    for (const Case& c : cases) {
        TPLFoundationModel m;
        int calls = 0;
        // Reading stores the model without going through the change notification, unlike SetModel.
        m.OnChange = [&](TPLFoundationModel&, TPLModel, TPLModel, std::uint8_t) { ++calls; };
        TKTextReader R = TKTextReader::FromString(c.line);
        m.ReadFromFile(R);
        EXPECT_EQ(ModelDigit(m.Model), c.model) << c.line;
        EXPECT_EQ(calls, 0);
    }
    TPLFoundationModel m;
    // Unlike 5, model 3 is refused during reading itself, with its own exception type.
    TKTextReader R = TKTextReader::FromString("3 : Model = Belgian");
    try {
        m.ReadFromFile(R);
        // Reached only when nothing was thrown. The try block is used instead of EXPECT_THROW
        // because the message text is compared too.
        ADD_FAILURE() << "model 3 accepted";
    } catch (const EDllBelgianModelError& e) {
        EXPECT_STREQ(e.what(),
                     "Error while reading the [MODEL]-block: Belgian model is not supported anymore.");
    }
}

TEST(Model, NamesLinesAndValidation)
{
    LanguageScope english(lnEnglish);
    TPLFoundationModel m;
    TKTextWriter W = TKTextWriter::ToMemory();
    m.WriteToFile(W);
    EXPECT_EQ(W.Text(), "0 : Model = Bearing Piles (EC7-NL)\r\n");
    std::string msg = "stale";
    m.Validate(msg);
    EXPECT_EQ(msg, "");
    // The conversion lets 4 through, so an unknown model can be stored, is named "None" and is
    // reported by Validate.
    m.Model = ModelFromDigit(4);
    std::string name;
    m.GetModelName(name);
    EXPECT_EQ(name, "None");
    m.Validate(msg);
    EXPECT_EQ(msg, "MODEL\r - Model choice (4 ) is outside its limits (0 - 2)\r\r");
    LanguageScope dutch(lnDutch);
    EXPECT_EQ(TPLFoundationModel::ModelName(TPLModel::ShallowFoundations), "Fundering op staal (EC7-NL)");
}

TEST(RunIdentification, SevenLinesWithTheProcessTitleBlock)
{
    // The titles and project ID are static and shared by the process, so this value must be gone
    // after another object reads a file.
    TPLRunIdentification::SetTitle1("Old title");
    TPLRunIdentification r;
    // The spaces around the first and third lines must survive reading and writing, so these texts
    // may not be trimmed.
    TKTextReader R = TKTextReader::FromString(
        "  Consultant\r\nEngineer\r\nPrincipal \r\nNew title\r\nSecond title\r\nP-123\r\nDelft\r\n");
    r.ReadFromFile(R);
    EXPECT_EQ(r.GeotechnicalConsultant, "  Consultant");
    EXPECT_EQ(r.Principal, "Principal ");
    EXPECT_EQ(r.Location, "Delft");
    EXPECT_EQ(TPLRunIdentification::GetTitle1(), "New title"); // every window's title block changes
    EXPECT_EQ(TPLRunIdentification::GetProjectID(), "P-123");
    TKTextWriter W = TKTextWriter::ToMemory();
    r.WriteToFile(W);
    EXPECT_EQ(W.Text(),
              "  Consultant\r\nEngineer\r\nPrincipal \r\nNew title\r\nSecond title\r\nP-123\r\nDelft\r\n");
    TPLRunIdentification copy;
    copy.Assign(&r);
    EXPECT_EQ(copy.GeotechnicalConsultant, "  Consultant");
}

TEST(ProductParameters, CaptionsUnitsAndOrder)
{
    // The parameter table is global and has to be created before ProductParameters() is used. It
    // is freed at the end so that it does not outlive this test.
    CreateProductParameters();
    TPLParameters& p = ProductParameters();
    EXPECT_EQ(p.Count(), 32);
    EXPECT_EQ(p.Item(0).Name, "PileUnitWeight");
    EXPECT_EQ(p.Item(31).Name, "sFrict");
    EXPECT_EQ(p.GetCaption("MatchingType", lnEnglish), "Matching type");
    EXPECT_EQ(p.GetUnit("MatchingType", lnEnglish), "-");
    EXPECT_FALSE(p.HasTextsAt(p.IndexOf("CPTDepth")));
    // The unit of a level depends on the language, because the abbreviation of the reference level
    // is translated.
    for (const char* level : {"PileHeadLevel", "TopLevel", "ExcavationDepth"}) {
        EXPECT_EQ(p.GetUnit(level, lnDutch), "m R.N.") << level;
        EXPECT_EQ(p.GetUnit(level, lnEnglish), "m R.L.") << level;
    }
    EXPECT_EQ(p.GetUnit("UseAlternatingLoads", lnEnglish), "");
    EXPECT_EQ(p.GetMaximumFloat("SlopeHeight"), 1000.0);
    EXPECT_EQ(p.GetFormat("TopLevel"), "9.3f");
    FreeProductParameters();
    EXPECT_FALSE(HasProductParameters());
}
