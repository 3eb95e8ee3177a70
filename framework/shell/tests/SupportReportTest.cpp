// The support information: the report's sections and lines, the mail address that carries it
// and the saved text file.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "MKLanguage.h"
#include "MKProgramSettings.h"
#include "MKRegistry.h"
#include "MKReportDate.h"
#include "MKSettingsStore.h"
#include "MKSupportReport.h"
#include "MKVersionInfo.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;
using pylora::testing::TempDir;

namespace {

// Switches the interface language for one scope. The constructor stores the current language
// before setting the new one, and the destructor puts it back, so a test that returns early on a
// failed ASSERT still leaves the language as it was. Scopes nest: with Dutch and then English in
// one block, English is undone first and restores Dutch, after which the Dutch object restores the
// starting language.
class InterfaceLanguage {
public:
    explicit InterfaceLanguage(int language) : saved_(GetInterfaceLanguage()) { SetInterfaceLanguageCell(language); }
    ~InterfaceLanguage() { SetInterfaceLanguageCell(saved_); }

private:
    int saved_;
};

// Installs version information for as long as the object lives. The request text, mail subject and
// file name take the product name and version from it, so a test that checks those must create one
// before calling them.
class Identity {
public:
    Identity() { CreateVersionInfo(std::make_unique<TKVersionInfo>("Pylora", "3.2.1.40", "(c)")); }
    ~Identity() { FreeVersionInfo(); }
};

// Picks the lines that start with an opening bracket, in report order. The empty test comes first
// because front() may not be called on an empty string. The closing end-of-report line also starts
// with a bracket and would be counted if it were in the list.
std::vector<std::string> Headers(const std::vector<std::string>& Lines)
{
    std::vector<std::string> h;
    for (const auto& l : Lines)
        if (!l.empty() && l.front() == '[')
            h.push_back(l);
    return h;
}

// The lines after Header up to the next empty line.
std::vector<std::string> Section(const std::vector<std::string>& Lines, const std::string& Header)
{
    auto it = std::find(Lines.begin(), Lines.end(), Header);
    // An expectation, not an assertion, since a gtest ASSERT cannot be used in a function that
    // returns a value. A missing header is therefore recorded as a failure with its text, and the
    // function goes on to return an empty list.
    EXPECT_NE(it, Lines.end()) << Header;
    std::vector<std::string> out;
    if (it == Lines.end())
        return out;
    for (++it; it != Lines.end() && !it->empty(); ++it)
        out.push_back(*it);
    return out;
}

// Compares whole lines, so indentation, padding and trailing blanks all count. For a text inside a
// line a test has to search itself.
bool Has(const std::vector<std::string>& Lines, const std::string& Line)
{
    return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
}

// Fixed facts for a made-up machine, so that the report text can be checked without depending on
// the computer that runs the test. Fields not set here, such as the screens, printers and input
// file, keep their defaults; the tests rely on that for the empty file name and the missing
// printers.
TKSupportFacts SampleFacts()
{
    TKSupportFacts f;
    f.ApplicationFile = "/opt/pylora/pylora";
    f.FileVersion = f.ProductVersion = "3.2.1.40";
    f.DateText = "17-12-2026";
    f.TimeText = "02:55:00";
    f.CompanyName1 = "Grondwerk";
    f.CompanyName2 = " ";
    f.SystemKnown = true;
    f.ComputerName = "werkplek";
    // In bytes: physical total and free, then the further total and free that the virtual lines
    // add. The report gives kB, so 8 GiB becomes 8.388.608 kB, and the total including virtual is
    // 8 + 2 = 10 GiB, or 10.485.760 kB.
    f.Memory = TKSupportMemory{8ull << 30, 3ull << 30, 2ull << 30, 1ull << 30};
    f.SystemName = "Debian GNU/Linux 12";
    f.Is64Bit = true;
    f.KernelName = "Linux";
    f.KernelRelease = "6.1.0";
    f.KernelVersion = "#1 SMP";
    f.Machine = "x86_64";
    // A folder with its disk's total and free space in bytes. The report shows these in MB without
    // a thousands separator: 10 GiB is 10240 MB.
    f.CurrentFolder = {"/home/ir", TKSupportDisk{10ull << 30, 5ull << 30}};
    f.TempFolder = {"/tmp", std::nullopt};
    // Differs from the English separator on purpose for the checks: the memory lines must take it
    // from the facts, not from the interface language or the locale.
    f.ThousandsSeparator = ".";
    f.DecimalSeparator = ",";
    f.ProgramFiles = {{"/opt/pylora/pylora", "3.2.1.40", "3.2.1.40"}};
    f.SystemFiles = {{"zlib", "1.2.13", "1.2.13"}};
    // The consent flag is separate from the addresses, so a test can withdraw consent while the
    // addresses are still present in the facts.
    f.ListMacAddresses = true;
    f.MacAddresses = {"02:42:ac:11:00:02"};
    return f;
}

} // namespace

TEST(SupportReport, SectionsInOrderWithLinuxContents)
{
    InterfaceLanguage english(lnEnglish);
    TKSupportFacts f = SampleFacts();
    std::vector<std::string> r;
    BuildSystemReport(f, r);
    EXPECT_EQ(Headers(r), (std::vector<std::string>{
                              "[General information ---------------------------------------------]",
                              "[Company data ----------------------------------------------------]",
                              "[Current project data --------------------------------------------]",
                              "[Windows information ---------------------------------------------]",
                              "[Display information ---------------------------------------------]",
                              "[Printer information ---------------------------------------------]",
                              "[Program file versions -------------------------------------------]",
                              "[System fileversions -------------------------------------------]",
                              "[MAC address ---------------------------------------------------]",
                              "[Registry Strings ----------------------------------------------]",
                              "[Program Settings ----------------------------------------------]",
                          }));
    // Without an input file the file name line ends after its label; a blank second company
    // name adds no line.
    EXPECT_TRUE(Has(r, "  Filename = "));
    // Index 1 is the second line under the company header. It is the address only because the
    // blank CompanyName2 added no line after the first name; the address itself is empty, yet its
    // label is kept.
    EXPECT_EQ(Section(r, Headers(r)[1])[1], "  Address:     ");
    const auto sys = Section(r, "[Windows information ---------------------------------------------]");
    for (const char* line : {"  Computer name = werkplek", "  Total physical memory            = 8.388.608 kB",
                             "  Total physical free memory       = 3.145.728 kB",
                             "  Total memory (including virtual) = 10.485.760 kB",
                             "  Free memory (including virtual)  = 4.194.304 kB", "  Debian GNU/Linux 12 64-bits",
                             "    Linux kernel", "    Version 6.1.0", "    Build = #1 SMP x86_64",
                             "  Current directory = /home/ir", "  Total diskspace of /home/ir = 10240 MB",
                             "  Free diskspace of /home/ir = 5120 MB", "  Temp directory = /tmp",
                             "  Decimal separator = ,"})
        EXPECT_TRUE(Has(sys, line)) << line;
    // A folder whose space cannot be read has no disk lines.
    EXPECT_FALSE(std::any_of(sys.begin(), sys.end(), [](const std::string& l) { return l.find("of /tmp") != std::string::npos; }));
    // The sample facts hold neither a default printer nor a printer list, and the section then
    // consists of this one sentence.
    EXPECT_EQ(Section(r, "[Printer information ---------------------------------------------]"),
              std::vector<std::string>{"No printers installed"});
    // With one address the header is singular; the next test adds a second address and looks for
    // the plural header.
    EXPECT_EQ(Section(r, "[MAC address ---------------------------------------------------]"),
              std::vector<std::string>{"  02:42:ac:11:00:02"});
    EXPECT_EQ(Section(r, "[System fileversions -------------------------------------------]"),
              (std::vector<std::string>{"  zlib", "    File version = 1.2.13", "    Product version = 1.2.13"}));
}

TEST(SupportReport, NetworkAddressesPrintersScreensAndUnreadableSystem)
{
    InterfaceLanguage english(lnEnglish);
    TKSupportFacts f = SampleFacts();
    f.MacAddresses.push_back("02:42:ac:11:00:03");
    f.Screens = {{"", 1920, 1080, 24, 96, 96}};
    f.DefaultPrinter = TKSupportPrinter{"Kantoor", 600, 600, 210, 297, 200, 287, 5, 5, true, false};
    f.Printers = {"Kantoor", "PDF"};
    // The system section must now carry one message in place of the system lines, even though the
    // kernel fields are still filled in.
    f.SystemKnown = false;
    std::vector<std::string> r;
    BuildSystemReport(f, r);
    // The header itself changes with the number of addresses, so finding this section already
    // proves the plural form.
    EXPECT_EQ(Section(r, "[MAC addresses -------------------------------------------------]").size(), 2u);
    const auto sys = Section(r, "[Windows information ---------------------------------------------]");
    EXPECT_TRUE(Has(sys, "Unable to read system info"));
    EXPECT_FALSE(Has(sys, "    Linux kernel"));
    const auto display = Section(r, "[Display information ---------------------------------------------]");
    EXPECT_EQ(display.front(), "  Horizontal resolution = 1920");
    EXPECT_TRUE(Has(display, "  Vertical resolution =  1080"));
    const auto printer = Section(r, "[Printer information ---------------------------------------------]");
    EXPECT_EQ(printer.front(), "  Default printer: Kantoor");
    // Pixels follow from the millimetres and the resolution: 297 mm / 25.4 * 600 dpi = 7015.7,
    // rounded to 7016. The margin below goes the same way: 5 / 25.4 * 600 = 118.1, giving 118.
    EXPECT_TRUE(Has(printer, "    Physical height paper   = 7016 pixels, 297 mm"));
    EXPECT_TRUE(Has(printer, "    Nonprintable space left = 118 pixels, 5 mm"));
    // The list of available printers closes the section, so its last three lines are the label and
    // the two names in the given order.
    EXPECT_EQ(std::vector<std::string>(printer.end() - 3, printer.end()),
              (std::vector<std::string>{"  Available printers:", "    Kantoor", "    PDF"}));

    // Without the user's consent the addresses, which identify the machine, are not listed.
    f.ListMacAddresses = false;
    // Starts again from an empty list, so that no line of the first report can be mistaken for one
    // of the second.
    r.clear();
    BuildSystemReport(f, r);
    // Neither the singular nor the plural header may remain: without consent the section
    // disappears as a whole and is not left empty.
    for (const auto& h : Headers(r))
        EXPECT_EQ(h.find("MAC"), std::string::npos);
    for (const auto& a : f.MacAddresses)
        EXPECT_FALSE(Has(r, "  " + a));
}

TEST(SupportReport, DutchHeadersAndRequestText)
{
    Identity id;
    InterfaceLanguage dutch(lnDutch);
    std::vector<std::string> r;
    BuildSystemReport(SampleFacts(), r);
    EXPECT_EQ(Headers(r).front(), "[Algemene informatie ---------------------------------------------]");
    EXPECT_EQ(Headers(r).back(), "[Programma-instellingen-----------------------------------------]");

    std::vector<std::string> q;
    // The description's own empty second line is kept, and one more empty line separates the
    // description from the end line, hence two empty strings in a row in the expected text.
    BuildRequestText({"De paal zakt weg.", ""}, q);
    EXPECT_EQ(q, (std::vector<std::string>{"Quenlar Systems Support Aanvraag voor Pylora 3.2", "",
                                           "[Probleembeschrijving ------------------------------------------]",
                                           "De paal zakt weg.", "", "",
                                           "[Einde rapport -------------------------------------------------]"}));
    // Created while the Dutch object still lives; from here on the texts are English. At the end
    // of the test the two are undone in reverse order.
    InterfaceLanguage english(lnEnglish);
    q.clear();
    // Without a description its header is dropped too, leaving the title, an empty line and the
    // end line.
    BuildRequestText({}, q);
    EXPECT_EQ(q, (std::vector<std::string>{"Quenlar Systems Support Request for Pylora 3.2", "",
                                           "[End of report -------------------------------------------------]"}));
    EXPECT_EQ(SupportMailSubject(), "Supportrequest for Pylora 3.2");
    EXPECT_EQ(SupportReportFileName(), "Pylora 3.2 Support");
}

TEST(SupportReport, GatheredFromThisMachine)
{
    InterfaceLanguage english(lnEnglish);
    TempDir temp;
    // Points the settings at the temporary folder before the registry is opened, so that the
    // values written below do not end up among the user's own settings. It stays in force until
    // the facts have been gathered.
    TKSettingsStore::SetFolders(temp / "user", temp.path());
    {
        // The inner block closes and destroys the registry object before gathering starts, so the
        // gathering reads through an object of its own.
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\Quenlar\\Pylora", true));
        reg.WriteString("Path", "/opt/pylora");
        reg.WriteString("SmtpPassword", "geheim");
        reg.WriteInteger("Count", 3);
        reg.CloseKey();
    }
    TKSupportFacts f;
    GatherSupportFacts(f, {false, "/data/paal.pli"});
    TKSettingsStore::SetFolders(std::nullopt, std::nullopt);

    EXPECT_TRUE(f.SystemKnown);
    EXPECT_EQ(f.KernelName, "Linux");
    ASSERT_TRUE(f.Memory);
    EXPECT_GT(f.Memory->PhysicalTotal, 0u);
    EXPECT_FALSE(f.DecimalSeparator.empty());
    // The date in the reports' form, whatever the locale's short date ("12/18/26" under C).
    const std::string today = ReportShortDateToday();
    EXPECT_TRUE(f.DateText == today || f.DateText == ReportShortDateToday()) << f.DateText;
    // The first gathering was given false for consent. The addresses are then not collected at
    // all, which is stricter than leaving them out of the report.
    EXPECT_TRUE(f.MacAddresses.empty());
    EXPECT_TRUE(f.TempFolder.Disk);
    EXPECT_EQ(f.SystemFiles.at(0).Path, "zlib");
    EXPECT_FALSE(f.SystemFiles.at(0).FileVersion.empty());
    // String values only; a value named like a secret never reaches the report.
    EXPECT_EQ(f.RegistryLines, (std::vector<std::string>{"  Software\\Quenlar\\", "  Pylora", "    Path /opt/pylora"}));

    std::vector<std::string> r;
    BuildSystemReport(f, r);
    EXPECT_TRUE(Has(r, "  Filename = /data/paal.pli"));
    EXPECT_TRUE(Has(r, "    Linux kernel"));
    // Searches for the password's value inside every line of the finished report, so it would also
    // be found in another section or as part of a longer line.
    for (const auto& l : r)
        EXPECT_EQ(l.find("geheim"), std::string::npos) << l;

    TKSupportFacts withConsent;
    GatherSupportFacts(withConsent, {true, ""});
    // Only the flag is checked here, because the addresses themselves depend on the machine that
    // runs the test.
    EXPECT_TRUE(withConsent.ListMacAddresses);
}

TEST(SupportReport, SecretSettingNames)
{
    // The names show that case does not matter and that the telling word may be part of a longer
    // name, as in smtp_passwd and ApiToken.
    for (const char* n : {"Password", "smtp_passwd", "ApiToken", "ClientSecret", "Credentials", "License Key"})
        EXPECT_TRUE(IsSecretSettingName(n)) << n;
    // "Keyboard layout" holds the letters "key" and must still pass, so a plain search for that
    // word would be too broad.
    for (const char* n : {"Path", "inifilename", "Window left", "Keyboard layout"})
        EXPECT_FALSE(IsSecretSettingName(n)) << n;
}

namespace {

// Undoes percent encoding independently of the code under test. A percent sign counts as an escape
// only if two characters follow it; otherwise it is copied as it is. In "a%20b" the sign is at
// index 1, "20" is read as hexadecimal 32, a space, and the index moves on past the two digits.
std::string Decode(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

} // namespace

TEST(SupportMail, PercentEncoding)
{
    // Each pair is input and expected output: letters, digits and the marks - _ . ~ stay, a space
    // becomes %20 and not a plus sign, and a character of two UTF-8 bytes becomes two escapes.
    const std::pair<const char*, const char*> cases[] = {
        {"abc-XYZ_0.9~", "abc-XYZ_0.9~"},
        {"a b", "a%20b"},
        {"&cc=x?#%+", "%26cc%3Dx%3F%23%25%2B"},
        {"\r\n", "%0D%0A"},
        {"gr\xC3\xBCn", "gr%C3%BCn"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(PercentEncode(in), out) << in;
}

TEST(SupportMail, OutsideTextAddsNoHeaderField)
{
    // Holds the characters that have a meaning in a mail address link: & and = separate fields, ?
    // starts them, % starts an escape and CR LF starts a new header line. The second entry
    // contains a line break, so four entries decode to five lines.
    const std::vector<std::string> body = {"Problem&cc=x@evil.example", "line two\r\nBcc: y@evil.example",
                                           "?subject=other", "50% done"};
    const std::string subject = "Supportrequest for Pylora 3.2 & more";
    const std::string url = BuildSupportMailUrl("support@quenlar.example", subject, body);
    // rfind with position 0 tests whether the text starts with this prefix. It is an assertion
    // because the code below cuts the address at its first question mark.
    ASSERT_EQ(url.rfind("mailto:support@quenlar.example?", 0), 0u) << url;
    EXPECT_EQ(url.find_first_of("\r\n "), std::string::npos);

    // Exactly two fields, which decode back to the subject and the lines joined by CR LF.
    const std::string query = url.substr(url.find('?') + 1);
    std::vector<std::string> fields;
    std::stringstream ss(query);
    // Splits on raw ampersands. One that came through from the subject or body unencoded would
    // yield a third field and fail the count below.
    for (std::string part; std::getline(ss, part, '&');)
        fields.push_back(part);
    ASSERT_EQ(fields.size(), 2u) << url;
    EXPECT_EQ(fields[0].substr(0, 8), "Subject=");
    EXPECT_EQ(fields[1].substr(0, 5), "Body=");
    EXPECT_EQ(Decode(fields[0].substr(8)), subject);
    EXPECT_EQ(Decode(fields[1].substr(5)),
              "Problem&cc=x@evil.example\r\nline two\r\nBcc: y@evil.example\r\n?subject=other\r\n50% done");
}

TEST(SupportMail, BodyIsRequestTextThenReport)
{
    Identity id;
    InterfaceLanguage english(lnEnglish);
    // The report is the first argument and the description the second, but in the body the request
    // text, up to and including its end line, comes before the report.
    const auto body = SupportMailBody({"[General information ---------------------------------------------]"}, {"It sinks."});
    EXPECT_EQ(body, (std::vector<std::string>{"Quenlar Systems Support Request for Pylora 3.2", "",
                                              "[Problem description -------------------------------------------]",
                                              "It sinks.", "", "[End of report -------------------------------------------------]",
                                              "[General information ---------------------------------------------]"}));
}

namespace {
// Reads the file in binary mode, so that the CR LF pairs and leading bytes can be compared
// exactly. A file that cannot be opened gives an empty string, which then fails the comparison.
std::string Bytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

TEST(SupportSave, WritesReportDescriptionAndEndLine)
{
    InterfaceLanguage english(lnEnglish);
    TempDir temp;
    const fs::path file = temp / "Pylora 3.2 Support.txt";
    // An empty description: the report directly followed by the end-of-report line.
    SaveSupportReport(file.string(), {"[General information ---------------------------------------------]", "  a"}, {});
    EXPECT_EQ(Bytes(file), "[General information ---------------------------------------------]\r\n  a\r\n"
                           "[End of report -------------------------------------------------]\r\n");
    // Saves to the same name again: the new contents must replace the earlier ones completely,
    // with nothing left over from the longer first file.
    SaveSupportReport(file.string(), {"r"}, {"line 1", "line 2"});
    EXPECT_EQ(Bytes(file), "r\r\n[Problem description -------------------------------------------]\r\nline 1\r\nline 2\r\n"
                           "[End of report -------------------------------------------------]\r\n");
    // A character the usual encoding cannot hold is kept: the file is written as UTF-8.
    SaveSupportReport(file.string(), {"r"}, {"\xE2\x86\x92 \xCE\xB1"});
    // The first three bytes are the UTF-8 byte order mark. The two earlier files, whose text is
    // plain ASCII, are expected without it.
    EXPECT_EQ(Bytes(file), "\xEF\xBB\xBFr\r\n[Problem description -------------------------------------------]\r\n"
                           "\xE2\x86\x92 \xCE\xB1\r\n[End of report -------------------------------------------------]\r\n");
}

TEST(SupportSave, WriteFailureIsReportedAndLeavesNoFile)
{
    TempDir temp;
    // The folder "missing" is never created, so the file cannot be opened for writing. The check
    // after the loop makes sure that saving did not create the folder either.
    const fs::path file = temp / "missing" / "report.txt";
    for (const auto& [language, text] : {std::pair{lnEnglish, "OutputFile WriteError"},
                                         std::pair{lnDutch, "Fout bij schrijven uitvoerbestand"}}) {
        InterfaceLanguage chosen(language);
        try {
            SaveSupportReport(file.string(), {"r"}, {});
            // Reached only if the call returns normally. An exception of another type is not
            // caught here and makes gtest fail the test.
            ADD_FAILURE() << "no error";
        } catch (const ESupportReportWriteError& e) {
            // Only the start of the message is compared, in the language chosen for this round;
            // what follows may vary.
            EXPECT_EQ(e.Message().rfind(text, 0), 0u) << e.Message();
        }
    }
    EXPECT_FALSE(fs::exists(temp / "missing"));

    // A failed write leaves the earlier report as it was: the target is a folder here.
    fs::create_directory(temp / "taken.txt");
    // The subfolder makes the target non-empty, so a plain remove would fail on it as well; its
    // survival shows that the target was left alone.
    fs::create_directory(temp / "taken.txt" / "x");
    EXPECT_THROW(SaveSupportReport((temp / "taken.txt").string(), {"r"}, {}), ESupportReportWriteError);
    EXPECT_TRUE(fs::is_directory(temp / "taken.txt" / "x"));
}
