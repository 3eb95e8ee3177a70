// The printer arithmetic of framed drawings (minimum margins, rims, fit and adjustment, the
// preview picture), the round scales of the print dialog, the texts of the page frame and the
// page data of the page setup.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MKCompanyData.h"
#include "MKFrameTexts.h"
#include "MKNiceScales.h"
#include "MKPageSetupPages.h"
#include "MKPrinterMaths.h"
#include "MKProjectSettings.h"

namespace {

// A printer of 254 dpi (ten device units a millimetre) with A4 paper (portrait) and the given
// unprintable edges [mm].
TKPrinterMetrics A4Printer(double leftMM, double topMM, double rightMM, double bottomMM)
{
    const double dpi = 254, unit = 10;
    TKPrinterMetrics m;
    m.DpiX = m.DpiY = dpi;
    m.PhysicalWidth = 210 * unit;
    m.PhysicalHeight = 297 * unit;
    m.OffsetX = leftMM * unit;
    m.OffsetY = topMM * unit;
    // The right and bottom edges have no field of their own; they show only in the smaller
    // printable size. With 4.2 mm left and 5.3 mm right this is 200.5 * 10 = 2005 units.
    m.PageWidth = (210 - leftMM - rightMM) * unit;
    m.PageHeight = (297 - topMM - bottomMM) * unit;
    return m;
}

TEST(PrinterMaths, MinimumMarginsRoundLeftAndTopUpByHalfAMillimetreHalvesToEven)
{
    struct Case {
        double offset;  // left and top unprintable edge [mm]
        int expected;
    };
    // Half a millimetre is added before rounding: 4.2 becomes 4.7 and gives 5, and 6.35 becomes
    // 6.85 and gives 7. The whole numbers land on a half and go to the even side: 4.5 to 4, 5.5 to
    // 6, 0.5 to 0.
    for (const Case c : {Case{4.2, 5}, Case{4.0, 4}, Case{5.0, 6}, Case{0.0, 0}, Case{6.35, 7}}) {
        SCOPED_TRACE(c.offset);
        const TKMarginsMM m = MinimumMarginsMM(A4Printer(c.offset, c.offset, 0, 0));
        EXPECT_EQ(m.Left, c.expected);
        EXPECT_EQ(m.Top, c.expected);
    }
}

TEST(PrinterMaths, RightAndBottomMinimumsAreOneMillimetreMoreThanThePlainDifference)
{
    // Unprintable edges left 4.2, right 5.3, top 3.1, bottom 7.6 mm: the printable width 200.5 mm
    // is cut to 200, so right = round(210 - 200 - 5 + 0.5) + 1 = 7 (5.5 rounds to 6); bottom
    // = round(297 - 286 - 4 + 0.5) + 1 = 9 (7.5 rounds to 8).
    const TKMarginsMM m = MinimumMarginsMM(A4Printer(4.2, 3.1, 5.3, 7.6));
    // The order is left, right, top, bottom. Left is 4.2 + 0.5 = 4.7, so 5; top is 3.1 + 0.5 =
    // 3.6, so 4.
    EXPECT_EQ(m, (TKMarginsMM{5, 7, 4, 9}));
    // A page without unprintable edges (a PDF printer) still asks for 1 mm right and bottom.
    EXPECT_EQ(MinimumMarginsMM(A4Printer(0, 0, 0, 0)), (TKMarginsMM{0, 1, 0, 1}));
    // A printer without a resolution gives zeros rather than a division by zero.
    EXPECT_EQ(MinimumMarginsMM(TKPrinterMetrics{}), (TKMarginsMM{}));
}

TEST(PrinterMaths, DeviceLengthsInWholeMillimetres)
{
    EXPECT_EQ(DeviceToMM(4960, 600), 210);   // 209.97 mm
    // This is 297.01 mm, so the result goes to the nearest millimetre and not up to the next one.
    EXPECT_EQ(DeviceToMM(3508, 300), 297);
    // A resolution of zero gives a length of zero instead of a division by it.
    EXPECT_EQ(DeviceToMM(100, 0), 0);
}

TEST(PrinterMaths, RimsFromMarginsInPortraitAndLandscape)
{
    // Margins go in as left, right, top, bottom in millimetres, and rims come out in tenths of a
    // millimetre, so 30 becomes 300. The first number is the orientation, 0 for portrait.
    EXPECT_EQ(RimsFromMargins(0, 30, 10, 10, 10), (TKFrameRims{0, 300, 100, 100, 100}));
    // Landscape: RimLeft holds the top margin, RimRight the bottom, RimTop the right, RimBottom
    // the left one.
    EXPECT_EQ(RimsFromMargins(1, 10, 10, 30, 10), (TKFrameRims{1, 300, 100, 100, 100}));
    // Four different margins show where each one goes; with equal values a swapped pair would pass
    // unnoticed.
    EXPECT_EQ(RimsFromMargins(1, 11, 12, 13, 14), (TKFrameRims{1, 130, 140, 120, 110}));
    // Halves go to the even side here too: 122.5 gives 122 and 77.5 gives 78, while 0.4 gives 0.
    EXPECT_EQ(RimsFromMargins(0, 12.25, 0.04, 7.75, 0), (TKFrameRims{0, 122, 0, 78, 0}));
    // The way back undoes the landscape turn, so each side of the page holds its own margin again,
    // still in tenths of a millimetre.
    const TKRimSides sides = RimsToPageSides(RimsFromMargins(1, 11, 12, 13, 14));
    EXPECT_EQ(sides.Left, 110);
    EXPECT_EQ(sides.Right, 120);
    EXPECT_EQ(sides.Top, 130);
    EXPECT_EQ(sides.Bottom, 140);
}

TEST(PrinterMaths, RimsBelowThePrinterMinimumAreRaisedAndThenFit)
{
    // Left, right, top and bottom in whole millimetres, while the rims are in tenths: a left rim
    // of 30 is 3 mm and lies below the 5 mm asked for.
    const TKMarginsMM minimum{5, 7, 4, 8};
    TKFrameRims rims = RimsFromMargins(0, 3, 10, 10, 10);
    EXPECT_FALSE(RimsFitMargins(rims, minimum));
    // The result tells whether a rim was changed. That is why the second call below, on rims that
    // already fit, returns false.
    EXPECT_TRUE(AdjustRimsToMargins(rims, minimum));
    EXPECT_EQ(rims, (TKFrameRims{0, 50, 100, 100, 100}));
    EXPECT_TRUE(RimsFitMargins(rims, minimum));
    EXPECT_FALSE(AdjustRimsToMargins(rims, minimum));

    // Landscape: each rim is checked against the side of the page it stands for, so a small left
    // margin (RimBottom) is raised to the printer's left minimum, not its bottom one.
    TKFrameRims land = RimsFromMargins(1, 2, 10, 30, 3);
    EXPECT_FALSE(RimsFitMargins(land, minimum));
    EXPECT_TRUE(AdjustRimsToMargins(land, minimum));
    // The 3 mm bottom margin sits in RimRight and rises to 8 mm, the 2 mm left margin sits in
    // RimBottom and rises to 5 mm. The top and right margins were large enough and stay.
    EXPECT_EQ(land, (TKFrameRims{1, 300, 80, 100, 50}));
    EXPECT_TRUE(RimsFitMargins(land, minimum));
}

TEST(PrinterMaths, PaperSizeNameInEitherOrientation)
{
    struct Case {
        double w, h;
        const char* name;
    };
    // The last two cases are neither size: 215 x 290 is 5 mm wider and 7 mm shorter than A4, and
    // paper like that is given the name A3.
    for (const Case c : {Case{210, 297, "A4"}, Case{297, 210, "A4"}, Case{297, 420, "A3"}, Case{420, 297, "A3"},
                         Case{215, 290, "A3"}, Case{216, 279, "A3"}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        EXPECT_EQ(PaperSizeName(c.w, c.h), c.name);
    }
}

TEST(PrinterMaths, PreviewPictureAndItsPlaceInTheScrollBox)
{
    // A landscape page gets a height of 50 and a width of 50 * 297 / 210 = 70.7, so 71. A portrait
    // page gets a width of 100 and a height of 141.4, so 141.
    EXPECT_EQ(PreviewBasePicture(297, 210), (TKPreviewBase{71, 50}));
    EXPECT_EQ(PreviewBasePicture(210, 297), (TKPreviewBase{100, 141}));
    EXPECT_EQ(PreviewBasePicture(0, 297), (TKPreviewBase{}));

    // At zoom 0.25 this picture is 25 x 35 pixels. In a box of 400 x 300 it starts at (400 - 25) /
    // 2 = 187.5 and (300 - 35) / 2 = 132.5, both cut to whole pixels.
    const TKPreviewBase base{100, 141};
    // Zooming out twice from 1 gives 0.25: the small page is centred.
    EXPECT_EQ(PlacePreviewPage(base, 0.25, 400, 300), (TKPreviewPlacement{187, 132, 25, 35}));
    // A page wider than the box starts 20 pixels in.
    EXPECT_EQ(PlacePreviewPage(base, 8, 400, 300), (TKPreviewPlacement{20, 20, 800, 1128}));
    // The box loses 20 pixels on each side: (440 - 40) / 100 = 4 and (322 - 40) / 141 = 2. The
    // whole page needs the smaller zoom, 2; fitting the width alone gives 4.
    EXPECT_DOUBLE_EQ(TotalPageZoom(base, 440, 322), std::min(400.0 / 100, 282.0 / 141));
    EXPECT_DOUBLE_EQ(PageWidthZoom(base, 440), 4.0);
    // A box of 10 pixels is smaller than the 40 taken off for the edges, yet the zoom has to stay
    // above zero.
    EXPECT_GT(TotalPageZoom(base, 10, 10), 0.0);
}

TEST(PrinterMaths, RasterCapabilityTextsInTheirFixedOrder)
{
    // The flags are combined in another order than the texts come out, so the order belongs to the
    // function. The six leading blanks are part of each text, and the second argument is the
    // language.
    const std::vector<std::string> texts = RasterCapsTexts(rcBitBlt | rcBanding | rcStretchDib, 1);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "      Requires banding");
    EXPECT_EQ(texts[1], "      Supports BitBlt");
    EXPECT_EQ(texts[2], "      Supports StretchDIBits");
    EXPECT_EQ(RasterCapsTexts(rcBanding, 0).at(0), "      Bandig vereist");
}

// ---- Round scales ----------------------------------------------------------------------------

TEST(NiceScales, ListsFromAStartValue)
{
    struct Case {
        double start;
        int count;
        std::vector<double> expected;
    };
    const std::vector<double> base{1, 2, 5};
    // The list begins with the first round value not below the start: 230 is past 200, so 500
    // comes first. A start that is itself a round value, such as 100 or 500, is kept.
    const Case cases[] = {
        {230, 10, {500, 1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000}},
        {0.37, 5, {0.5, 1, 2, 5, 10}},
        {100, 3, {100, 200, 500}},
        {500, 2, {500, 1000}},
        // A start above the decade's last base value lands on the sentinel: no value repeats.
        {6, 4, {10, 20, 50, 100}},
        {1e-3, 3, {0.001, 0.002, 0.005}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const std::vector<double> got = MakeNiceScales(base, c.count, c.start);
        ASSERT_EQ(got.size(), c.expected.size());
        // The tolerance grows with the value, so 0.001 and 500000 are held to the same relative
        // precision.
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], c.expected[i] * 1e-9) << i;
    }
    // Base values of another decade (1, 2.5, 5, 7.5).
    const std::vector<double> quarter = MakeNiceScales({1, 2.5, 5, 7.5}, 5, 30);
    // 30 is 3 in its decade, the next base value is 5, so the list starts at 50. After 75 it
    // passes to the next decade with 100, 250 and 500.
    EXPECT_EQ(quarter, (std::vector<double>{50, 75, 100, 250, 500}));
}

TEST(NiceScales, UnusableInputGivesAnEmptyList)
{
    // Each call spoils one thing: a start that is zero, negative, not a number or infinite, then a
    // base list that is empty or not ascending, then a count of zero.
    EXPECT_TRUE(MakeNiceScales({1, 2, 5}, 10, 0).empty());
    EXPECT_TRUE(MakeNiceScales({1, 2, 5}, 10, -5).empty());
    EXPECT_TRUE(MakeNiceScales({1, 2, 5}, 10, std::nan("")).empty());
    EXPECT_TRUE(MakeNiceScales({1, 2, 5}, 10, INFINITY).empty());
    EXPECT_TRUE(MakeNiceScales({}, 10, 5).empty());
    EXPECT_TRUE(MakeNiceScales({5, 2}, 10, 5).empty());
    EXPECT_TRUE(MakeNiceScales({1, 2, 5}, 0, 5).empty());
    // A huge start ends with finite values only.
    for (double v : MakeNiceScales({1, 2, 5}, 50, 1e305)) EXPECT_TRUE(std::isfinite(v));
    // The sentinel here is the first power of ten above the last base value: 10 after 5 and 100
    // after 50. The list stays ascending with it.
    EXPECT_EQ(WithScaleSentinel({1, 2, 5}), (std::vector<double>{1, 2, 5, 10}));
    EXPECT_EQ(WithScaleSentinel({1, 2, 5, 50}), (std::vector<double>{1, 2, 5, 50, 100}));
}

TEST(NiceScales, TextsAndThePageFitEntry)
{
    struct Case {
        double v;
        const char* text;
    };
    // From 1 upwards trailing zeros are dropped, and 3.004 is rounded to 3. Below 1 four decimals
    // are written, zeros included, so 0.5 becomes 0.5000.
    for (const Case c : {Case{500, "1 : 500"}, Case{10, "1 : 10"}, Case{1000000, "1 : 1000000"}, Case{2.5, "1 : 2.5"},
                         Case{3.004, "1 : 3"}, Case{1, "1 : 1"}, Case{0.5, "1 : 0.5000"}, Case{0.0025, "1 : 0.0025"}}) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(ScaleText(c.v), c.text);
    }
    // The index counts from 1 and names the first scale not below the page-fit scale: for 1500
    // that is 2000, the third. Beyond the last scale it stays at the last, and an empty list gives
    // 0.
    const std::vector<double> s{500, 1000, 2000};
    EXPECT_EQ(PageFitIndex(s, 230), 1);
    EXPECT_EQ(PageFitIndex(s, 1000), 2);
    EXPECT_EQ(PageFitIndex(s, 1500), 3);
    EXPECT_EQ(PageFitIndex(s, 9000), 3);
    EXPECT_EQ(PageFitIndex({}, 9000), 0);
}

// ---- Frame texts -----------------------------------------------------------------------------

TKCompanyData Company()
{
    TKCompanyData c;
    c.Name1 = "Ground Works";
    c.Name2 = "Engineering";
    c.Address = "Harbour Road 1";
    c.PostalCode = "1234 AB";
    c.City = "Sampletown";
    c.Telephone = "+31 00 000 0000";
    c.Email = "info@example.com";
    return c;
}

TKProjectSettings Settings()
{
    TKProjectSettings s;
    s.Title1 = "Bearing piles";
    s.Title2 = "Block A";
    s.Title3 = "Phase 1";
    s.ProjectId = "P-17";
    s.AnnexNum = "3";
    s.DrawnBy = "JB";
    // With this off the fixed DateStamp is used, so the expected date does not change from day to
    // day.
    s.UseCurrentDate = false;
    s.DateStamp = "2026-12-01";
    return s;
}

TEST(FrameTexts, CompanyBlock)
{
    TKCompanyData c = Company();
    // The arguments after the company are whether a logo is shown, the output language and the
    // name of the paper.
    TKFrameTexts t = BuildFrameTexts(Settings(), c, false, 1, "A4");
    EXPECT_EQ(t.Text11a, "Ground Works");
    EXPECT_EQ(t.Text11b, "Engineering");
    EXPECT_EQ(t.Text11c, "Harbour Road 1");
    EXPECT_EQ(t.Text11d, "1234 AB Sampletown");
    EXPECT_EQ(t.Text11e2, "+31 00 000 0000");
    EXPECT_EQ(t.Text11f2, "info@example.com");

    // A shown logo takes the place of the first name.
    EXPECT_EQ(BuildFrameTexts(Settings(), c, true, 1, "A4").Text11a, "");

    struct Case {
        const char* postal;
        const char* city;
        const char* expected;
    };
    // The blank between postal code and city is written when both have text. Fields that hold just
    // a blank count as empty, so the last case gives an empty line and not a row of blanks.
    for (const Case k : {Case{"", "Sampletown", "Sampletown"}, Case{"1234 AB", "", "1234 AB"}, Case{"", "", ""},
                         Case{" ", " ", ""}}) {
        SCOPED_TRACE(std::string(k.postal) + "|" + k.city);
        c.PostalCode = k.postal;
        c.City = k.city;
        EXPECT_EQ(BuildFrameTexts(Settings(), c, false, 1, "A4").Text11d, k.expected);
    }

    // A cleared record (single blanks): "-" for phone and e-mail, no name.
    TKCompanyData cleared;
    cleared.Clear();
    t = BuildFrameTexts(Settings(), cleared, false, 1, "A4");
    EXPECT_EQ(t.Text11a, "");
    EXPECT_EQ(t.Text11e2, "-");
    EXPECT_EQ(t.Text11f2, "-");
}

TEST(FrameTexts, TitleBlockAndTheDrafterFields)
{
    TKProjectSettings s = Settings();
    TKFrameTexts t = BuildFrameTexts(s, Company(), false, 1, "A3");
    EXPECT_EQ(t.Text12a, "date");
    EXPECT_EQ(t.Text12b, "2026-12-01");
    EXPECT_EQ(t.Text13a, "drw.");
    EXPECT_EQ(t.Text13b, "JB");
    // The bars between the three titles show in which field each text landed; without them a text
    // in the wrong field could go unnoticed.
    EXPECT_EQ(t.Text21a + "|" + t.Text21b + "|" + t.Text21c, "Bearing piles|Block A|Phase 1");
    EXPECT_EQ(t.Text22a, "P-17");
    EXPECT_EQ(t.Text23a, "ctr.");
    EXPECT_EQ(t.Text32a, "Annex");
    EXPECT_EQ(t.Text32b, "3");
    EXPECT_EQ(t.Text33a, "form.");
    EXPECT_EQ(t.Text33b, "A3");

    // Without a drafter the drafter, checker and paper fields are empty, the rest stays.
    for (const char* none : {"", "  "}) {
        // Two blanks count as no drafter, just like an empty name.
        s.DrawnBy = none;
        t = BuildFrameTexts(s, Company(), false, 1, "A3");
        // The joined text is empty only if each of the five fields is.
        EXPECT_EQ(t.Text13a + t.Text13b + t.Text23a + t.Text33a + t.Text33b, "");
        EXPECT_EQ(t.Text32a, "Annex");
        EXPECT_EQ(t.Text12a, "date");
    }
}

TEST(FrameTexts, LabelsFollowTheOutputLanguage)
{
    struct Case {
        int language;
        const char* phone;
        const char* date;
        const char* drawn;
        const char* checked;
        const char* annex;
        const char* form;
    };
    // Languages 0 to 3 have Dutch, English, German and French labels, and 4 gives the English
    // ones. The escapes in the French word are the two UTF-8 bytes of é.
    for (const Case c : {Case{0, "Tel", "datum", "get.", "ctr.", "Bijl.", "form."},
                         Case{1, "Phone", "date", "drw.", "ctr.", "Annex", "form."},
                         Case{2, "Telefon", "Datum", "gez.", "gepr.", "Anlage", "Blattgr."},
                         Case{3, "T\xc3\xa9l\xc3\xa9phone", "date", "des.", "ctr.", "Annexe", "form."},
                         Case{4, "Phone", "date", "drw.", "ctr.", "Annex", "form."}}) {
        SCOPED_TRACE(c.language);
        const TKFrameTexts t = BuildFrameTexts(Settings(), Company(), false, c.language, "A4");
        EXPECT_EQ(t.Text11e1, c.phone);
        EXPECT_EQ(t.Text11f1, "Email");
        EXPECT_EQ(t.Text12a, c.date);
        EXPECT_EQ(t.Text13a, c.drawn);
        EXPECT_EQ(t.Text23a, c.checked);
        EXPECT_EQ(t.Text32a, c.annex);
        EXPECT_EQ(t.Text33a, c.form);
    }
}

TEST(FrameTexts, ProgramLineAndWatermark)
{
    EXPECT_EQ(FrameProgramLine("Pylora", 1, 2, ""), "Pylora 1.2");
    // The directory is dropped and the extension stays. Without a path, as above, the colon goes
    // as well.
    EXPECT_EQ(FrameProgramLine("Pylora", 1, 2, "/home/a/projects/Block A.pli"), "Pylora 1.2 : Block A.pli");

    struct Case {
        int major, minor, release;
        bool debugging;
        int kind;
    };
    // Major version 0 outweighs the release: 410 gives kind 3 under version 1 but 2 under version
    // 0. Release 0 also gives 2. The last case has both zeros and still gives 0, because debugging
    // comes first.
    for (const Case c : {Case{1, 2, 410, false, 3}, Case{1, 2, 512, false, 4}, Case{1, 2, 300, false, 5},
                         Case{1, 2, 120, false, 0}, Case{0, 2, 410, false, 2}, Case{1, 2, 0, false, 2},
                         Case{0, 0, 0, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + "." + std::to_string(c.release));
        EXPECT_EQ(FrameWatermarkKind(c.major, c.minor, c.release, c.debugging), c.kind);
    }
}

// ---- Page setup data ---------------------------------------------------------------------------

TEST(PageSetupPages, PagesAndItemsShownUpToTheFirstEmptyOne)
{
    TKPageSetupPages p;
    EXPECT_EQ(p.PageCount(), 0);
    p.SetPageCaption(1, "Plots");
    p.SetPageCaption(2, "Reports");
    // Page 3 has no caption, so counting stops at 2 although this page has one.
    p.SetPageCaption(4, "Hidden behind the gap");
    EXPECT_EQ(p.PageCount(), 2);
    for (int i = 1; i <= 6; ++i) p.SetPrintAxesItem(i, "item " + std::to_string(i));
    // A single blank ends the list just as an empty text would, so item 8 is stored but not
    // counted.
    p.SetPrintAxesItem(7, " ");
    p.SetPrintAxesItem(8, "after the blank");
    EXPECT_EQ(p.ItemCount(), 6);
    // Defaults of a page: portrait, 10 mm all round.
    EXPECT_EQ(p.GetOrientation(3), 0);
    EXPECT_DOUBLE_EQ(p.GetMarginBottom(10), 10.0);
    // Numbers start at 1 for pages and items alike. Page 10 was accepted above and 11 is refused,
    // as is item 21; a number out of range throws and is not clamped.
    EXPECT_THROW(p.GetMarginLeft(0), EKPageSetupRangeError);
    EXPECT_THROW(p.SetOrientation(11, 1), EKPageSetupRangeError);
    EXPECT_THROW(p.SetPrintAxesItem(21, "x"), EKPageSetupRangeError);
    EXPECT_THROW(p.SetCurrentPage(0), EKPageSetupRangeError);
}

TEST(PageSetupPages, MarginTexts)
{
    EXPECT_EQ(FormatPageMargin(10, false), "10.0mm");
    EXPECT_EQ(FormatPageMargin(12.34, false), "12.3mm");
    // Inches are written with two decimals, so 10 / 25.4 = 0.3937 becomes 0.39. Reading that back
    // gives 9.906 mm, so a margin shown in inches does not return exactly.
    EXPECT_EQ(FormatPageMargin(10, true), "0.39\"");
    struct Case {
        const char* text;
        bool inches;
        double mm;
    };
    // Point and comma both serve as decimal sign, a digit may be missing on one side of it, and
    // text behind the number is ignored. With inches set, the number is converted to millimetres.
    for (const Case c : {Case{"12,5mm", false, 12.5}, Case{"12.5mm", false, 12.5}, Case{" 7", false, 7},
                         Case{"0.39\"", true, 0.39 * 25.4}, Case{"30mm extra", false, 30}, Case{",5", false, 0.5},
                         Case{"4.", false, 4}}) {
        SCOPED_TRACE(c.text);
        const std::optional<double> v = ParsePageMargin(c.text, c.inches);
        // Stops the test on an empty result, because reading the value of an empty optional is
        // undefined.
        ASSERT_TRUE(v.has_value());
        EXPECT_NEAR(*v, c.mm, 1e-9);
    }
    // Refused are texts without a digit, a minus sign and a second decimal point. An empty result
    // keeps these apart from a margin of 0.
    for (const char* bad : {"", "mm", "abc", "-5", "1.2.3", ".", " , "}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParsePageMargin(bad, false).has_value());
    }
}

} // namespace
