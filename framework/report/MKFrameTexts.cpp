/*
 * Fills the text record of the page frame from the company data, the project settings and a
 * language number. BuildFrameTexts runs the steps in the order they need: values and labels first,
 * then the removal of fields that make no sense without a drafter. The steps work on the same
 * record, so a later one can overwrite or empty what an earlier one set. The program line and the
 * watermark kind are worked out separately, and BuildFrameTexts leaves ProgramLine empty.
 */
#include "MKFrameTexts.h"

#include <filesystem>

#include "MKCompanyData.h"
#include "MKProjectSettings.h"

namespace {

// Dutch, English, German, French; the spare slot repeats English.
TSL Lang4(const char* nl, const char* en, const char* de, const char* fr)
{
    return TSL{nl, en, de, fr, en};
}

// Empty and whitespace-only texts both count as blank. A plain empty() test would take the single
// blanks of a cleared company record for real text.
bool IsBlank(const std::string& s)
{
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

// The escapes are the UTF-8 bytes of an accented e. A hex escape runs on as long as hex digits
// follow; here "l" and "p" end it, but a letter from a to f would be swallowed.
const TSL SKFramePhone = Lang4("Tel", "Phone", "Telefon", "T\xc3\xa9l\xc3\xa9phone");
const TSL SKFrameEmail = Lang4("Email", "Email", "Email", "Email");
const TSL SKFrameDate = Lang4("datum", "date", "Datum", "date");
const TSL SKFrameDrawn = Lang4("get.", "drw.", "gez.", "des.");
const TSL SKFrameChecked = Lang4("ctr.", "ctr.", "gepr.", "ctr.");
const TSL SKFrameAnnex = Lang4("Bijl.", "Annex", "Anlage", "Annexe");
const TSL SKFrameForm = Lang4("form.", "form.", "Blattgr.", "form.");

void FillCompanyBlock(TKFrameTexts& t, const TKCompanyData& c, bool logoShown)
{
    t.Text11a = (logoShown || IsBlank(c.Name1)) ? std::string() : c.Name1;
    // The second name and the address are copied unchecked, so a cleared record puts a single
    // blank here, not an empty text.
    t.Text11b = c.Name2;
    t.Text11c = c.Address;
    // The separating blank is added when both parts are present: "1234" and "Utrecht" give "1234
    // Utrecht", while a blank city leaves "1234" without a trailing blank.
    const bool postal = !IsBlank(c.PostalCode), city = !IsBlank(c.City);
    if (postal && city)
        t.Text11d = c.PostalCode + " " + c.City;
    else if (postal)
        t.Text11d = c.PostalCode;
    else if (city)
        t.Text11d = c.City;
    else
        t.Text11d.clear();
    t.Text11e2 = IsBlank(c.Telephone) ? "-" : c.Telephone;
    t.Text11f2 = IsBlank(c.Email) ? "-" : c.Email;
}

void FillTitleBlock(TKFrameTexts& t, const TKProjectSettings& s)
{
    t.Text12b = s.GetDateText();
    t.Text13b = s.DrawnBy;
    t.Text21a = s.Title1;
    t.Text21b = s.Title2;
    t.Text21c = s.Title3;
    t.Text22a = s.ProjectId;
    t.Text32b = s.AnnexNum;
}

// Sets the labels whether or not there is a drafter. After a change of language,
// ClearUnusedTitleFields must therefore run again, or the emptied labels come back.
void SetFrameLabels(TKFrameTexts& t, int language)
{
    t.Text11e1 = SLText(SKFramePhone, language);
    t.Text11f1 = SLText(SKFrameEmail, language);
    t.Text12a = SLText(SKFrameDate, language);
    t.Text13a = SLText(SKFrameDrawn, language);
    t.Text23a = SLText(SKFrameChecked, language);
    t.Text32a = SLText(SKFrameAnnex, language);
    t.Text33a = SLText(SKFrameForm, language);
}

void SetFramePaperSize(TKFrameTexts& t, const TKProjectSettings& s, const std::string& paperName)
{
    // Without a drafter the field keeps its old text here; ClearUnusedTitleFields empties it.
    if (!IsBlank(s.DrawnBy)) t.Text33b = paperName;
}

void ClearUnusedTitleFields(TKFrameTexts& t, const TKProjectSettings& s)
{
    // The date, titles, project id and annex are left alone, since they hold without a drafter.
    if (!IsBlank(s.DrawnBy)) return;
    t.Text13a.clear();
    t.Text13b.clear();
    t.Text23a.clear();
    t.Text33a.clear();
    t.Text33b.clear();
}

TKFrameTexts BuildFrameTexts(const TKProjectSettings& settings, const TKCompanyData& company, bool logoShown,
                             int language, const std::string& paperName)
{
    TKFrameTexts t;
    FillCompanyBlock(t, company, logoShown);
    FillTitleBlock(t, settings);
    SetFrameLabels(t, language);
    SetFramePaperSize(t, settings, paperName);
    // Must come after SetFrameLabels, which would otherwise fill the emptied labels again.
    ClearUnusedTitleFields(t, settings);
    return t;
}

std::string FrameProgramLine(const std::string& product, int major, int minor, const std::string& inputFileName)
{
    std::string line = product + " " + std::to_string(major) + "." + std::to_string(minor);
    // With product "Pylora", version 1.2 and input "jobs/beam.dat" the line reads "Pylora 1.2 :
    // beam.dat".
    if (!IsBlank(inputFileName)) line += " : " + std::filesystem::path(inputFileName).filename().string();
    return line;
}

int FrameWatermarkKind(int major, int minor, int release, bool debugging)
{
    if (debugging) return 0;
    int kind = 0;
    // Integer division groups the releases by hundreds, so 400 to 499 give 3. These tests are not
    // exclusive: version 1.0 with release 450 first gets 3, then 2 from the last test because
    // minor is 0.
    if (release / 100 == 4) kind = 3;
    if (release / 100 == 5) kind = 4;
    if (release / 100 == 3) kind = 5;
    if (major == 0 || minor == 0 || release == 0) kind = 2;
    return kind;
}
