// The company data: the cleared record, locating "CompanyData.set" through the settings store,
// reading it, and the logo check.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "ExportSampleReport.h"
#include "MKCompanyData.h"
#include "MKFileUtils.h"
#include "MKLanguage.h"
#include "MKPictureCodec.h"
#include "MKRegistry.h"
#include "MKSettingsStore.h"
#include "PyloraTest.h"

using pylora::testing::WriteAll;

namespace {

// Points the machine-wide store at a folder of the test and removes the user's key afterwards.
struct RegistryFixture {
    // Members are destroyed after the destructor's body has run, so the folder still exists while
    // the store is set back.
    pylora::testing::TempDir machine;
    RegistryFixture()
    {
        TKSettingsStore::SetFolders(std::nullopt, machine.path());
        TKRegistry reg;
        // Also deleted at the start, so that a name left in the user's key by an earlier run can't
        // decide where the data file is found.
        reg.DeleteKey(TKCompanyData::kRegistryKey);
    }
    // Runs after a failed ASSERT as well, so the next test does not inherit this test's folder or
    // key.
    ~RegistryFixture()
    {
        TKRegistry reg;
        reg.DeleteKey(TKCompanyData::kRegistryKey);
        TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
    }
    void SetUserName(const std::string& name)
    {
        TKRegistry reg;
        // A failure here leaves this helper but not the test that called it, which goes on without
        // the name.
        ASSERT_TRUE(reg.OpenKey(TKCompanyData::kRegistryKey, true));
        reg.WriteString("inifilename", name);
        reg.CloseKey();
    }
    // Writes the machine's settings file directly instead of going through TKRegistry. The file
    // holds just this one value, under the same key and name that SetUserName() uses for the user.
    void SetMachineName(const std::string& name)
    {
        TKSettingsFile file = TKSettingsFile::Parse("", "machine");
        TKSettingsValue value;
        value.Name = "inifilename";
        value.Text = name;
        file.SetValue(TKCompanyData::kRegistryKey, value);
        WriteAll(TKSettingsStore::FileName(TKRegistryRoot::LocalMachine), file.Format());
    }
};

} // namespace

// A cleared field holds one blank, not an empty string. The company name joins two such fields
// with a blank, which makes the three blanks expected here.
TEST(CompanyData, ClearedRecordAndDefaultLocation)
{
    RegistryFixture registry;
    TKCompanyData c;
    EXPECT_EQ(c.Name1, " ");
    EXPECT_EQ(c.Email, " ");
    EXPECT_EQ(c.GetCompanyName(), "   ");
    EXPECT_FALSE(c.LogoLoaded);
    EXPECT_EQ(c.DataFileName, GetPersonalFolder() + "/CompanyData.set");
    c.LogoFileName = "logo.png";
    c.Clear();
    EXPECT_EQ(c.LogoFileName, "logo.png");
}

// The order of the steps shows the precedence: first only the machine's name is set and is used,
// then the user's name is added and wins.
TEST(CompanyData, LocatedThroughTheSettingsStore)
{
    RegistryFixture registry;
    pylora::testing::TempDir dir;
    const auto user = dir / "user.set";
    const auto machine = dir / "machine.set";
    WriteAll(user, "[Company Data]\r\n");
    WriteAll(machine, "[Company Data]\r\n");

    // The blanks around the name must be gone from DataFileName.
    registry.SetMachineName("  " + machine.string() + " ");
    EXPECT_EQ(TKCompanyData().DataFileName, machine.string());
    registry.SetUserName(user.string());
    EXPECT_EQ(TKCompanyData().DataFileName, user.string());
    // A registered name of a missing file falls back to the documents folder (not the machine's).
    registry.SetUserName((dir / "gone.set").string());
    EXPECT_EQ(TKCompanyData().DataFileName, GetPersonalFolder() + "/CompanyData.set");
}

// Address stands only under [Other], so finding it in the record would mean that the sections are
// not kept apart.
TEST(CompanyData, ReadingTheFile)
{
    RegistryFixture registry;
    pylora::testing::TempDir dir;
    const auto file = dir / "CompanyData.set";
    WriteAll(file, "[Company Data]\r\nName1=Ing. bureau\r\nName2=Van Dijk & Zn\r\nCity=Utrecht\r\n"
                   "Email=info@example.nl\r\nTelephone=030 123\r\nLogoFileName=\r\n"
                   "[Other]\r\nAddress=not this one\r\n");
    registry.SetUserName(file.string());
    TKCompanyData c;
    c.LogoFileName = "old.png";
    c.Load();
    EXPECT_EQ(c.GetCompanyName(), "Ing. bureau Van Dijk & Zn");
    EXPECT_EQ(c.City, "Utrecht");
    EXPECT_EQ(c.Address, " "); // missing: keeps the cleared value
    EXPECT_EQ(c.PostalCode, " ");
    // The key is in the file with an empty value, so it replaces "old.png"; a key that is absent,
    // such as PostalCode, leaves the field alone.
    EXPECT_EQ(c.LogoFileName, "");

    // A missing file keeps what the record holds.
    c.DataFileName = (dir / "none.set").string();
    c.Load();
    EXPECT_EQ(c.City, "Utrecht");
}

TEST(CompanyData, LogoCheck)
{
    RegistryFixture registry;
    pylora::testing::TempDir dir;
    TKCompanyData c;
    // A name of blanks counts as no logo: nothing is loaded and nothing is thrown.
    c.LogoFileName = "   ";
    EXPECT_NO_THROW(c.LoadLogo());
    EXPECT_FALSE(c.LogoLoaded);

    SetInterfaceLanguageCell(lnEnglish);
    c.LogoFileName = (dir / "logo.png").string();
    try {
        c.LoadLogo();
        // FAIL() records the failure and returns from the test, so a call that does not throw
        // can't pass unnoticed.
        FAIL() << "a missing logo was accepted";
    } catch (const ECompanyDataError& e) {
        // The whole message is compared, with the file name in it and no blank after the first
        // sentence.
        EXPECT_EQ(e.Message(), "The logo (" + c.LogoFileName +
                                   ") could not be loaded.Use program CompanyData to select a logo file.");
    }
    // The same missing file again, to show that the message follows the language set at the time
    // of the call. Dutch stays on for the rest of the test, where only the exception's type is
    // checked.
    SetInterfaceLanguageCell(lnDutch);
    try {
        c.LoadLogo();
        FAIL();
    } catch (const ECompanyDataError& e) {
        EXPECT_EQ(e.Message(),
                  "Logo (" + c.LogoFileName +
                      ") kan niet worden geladen.Gebruik het programma CompanyData om een logo te "
                      "selecteren.");
    }
    EXPECT_FALSE(c.LogoLoaded);

    // A file that is no picture is refused with the same message.
    WriteAll(dir / "logo.png", "picture");
    // The file exists now, so this failure comes from its content. The record must not be left
    // with half a picture.
    EXPECT_THROW(c.LoadLogo(), ECompanyDataError);
    EXPECT_FALSE(c.LogoLoaded);
    EXPECT_TRUE(c.Logo.Empty());

    // A picture, named with blanks around it, is loaded for the report.
    WriteAll(dir / "logo.png", EncodePng(DecodeReportPicture(pylora::testing::SamplePicture(30, 10))));
    c.LogoFileName = "  " + (dir / "logo.png").string() + " ";
    c.LoadLogo();
    EXPECT_TRUE(c.LogoLoaded);
    // Format and size are those of the encoded file, a PNG made from the 30 by 10 sample, which
    // shows that the logo was really read.
    EXPECT_EQ(c.Logo.Format, TReportPictureFormat::Png);
    EXPECT_EQ(c.Logo.Width, 30);
    EXPECT_EQ(c.Logo.Height, 10);
    // Clearing drops the picture but keeps the name.
    c.Clear();
    EXPECT_TRUE(c.Logo.Empty());
    EXPECT_FALSE(c.LogoFileName.empty());
}

// The fixture comes first because creating the record already looks up the data file through the
// settings store. The single blank in Name2 shows that the shared record starts out cleared.
TEST(CompanyData, GlobalInstance)
{
    RegistryFixture registry;
    CreateCompanyData();
    EXPECT_TRUE(HasCompanyData());
    EXPECT_EQ(CompanyData().Name2, " ");
    FreeCompanyData();
    EXPECT_FALSE(HasCompanyData());
}
