// The data of the page setup dialog without its window: up to ten pages (tabs), each with its
// caption, orientation, four margins in millimetres and an optional choice of print axes out of
// up to twenty item texts, the current page and the "Save as default" choice; and the margin
// texts of its edits ("10.0mm", "0.39"" in inches) with their reading back.
//
//   TKPageSetupPages p;
//   p.SetPageCaption(1, "Plots");  p.SetPageCaption(2, "Reports");
//   p.SetPrintAxesItem(1, "No axes"); ...
//   p.SetMarginLeft(1, 10);
//   p.PageCount();                                   // 2: captions up to the first empty one
#pragma once

#include <array>
#include <optional>
#include <string>

#include "MKException.h"

// A page number outside 1..10 or an item number outside 1..20.
PYLORA_EXCEPTION(EKPageSetupRangeError, Exception);
// A margin text that does not start with a number (the message names the field and the text).
PYLORA_EXCEPTION(EKPageSetupMarginError, Exception);

class TKPageSetupPages {
public:
    static constexpr int kMaxPages = 10;
    static constexpr int kMaxItems = 20;

    struct TPage {
        std::string Caption;
        bool PrintAxesVisible = false;
        int PrintAxes = 0;      // 0-based item index
        int Orientation = 0;    // 0 portrait, 1 landscape
        double MarginLeft = 10.0, MarginRight = 10.0, MarginTop = 10.0, MarginBottom = 10.0;  // [mm]
    };

    void SetPageCaption(int page, const std::string& caption) { Page(page).Caption = caption; }
    const std::string& GetPageCaption(int page) const { return Page(page).Caption; }
    void SetPrintAxesVisible(int page, bool visible) { Page(page).PrintAxesVisible = visible; }
    bool GetPrintAxesVisible(int page) const { return Page(page).PrintAxesVisible; }
    void SetPrintAxesItem(int index, const std::string& text);
    const std::string& GetPrintAxesItem(int index) const;
    int GetPrintAxes(int page) const { return Page(page).PrintAxes; }
    void SetPrintAxes(int page, int itemIndex) { Page(page).PrintAxes = itemIndex; }
    int GetOrientation(int page) const { return Page(page).Orientation; }
    void SetOrientation(int page, int value) { Page(page).Orientation = value; }
    double GetMarginLeft(int page) const { return Page(page).MarginLeft; }
    double GetMarginRight(int page) const { return Page(page).MarginRight; }
    double GetMarginTop(int page) const { return Page(page).MarginTop; }
    double GetMarginBottom(int page) const { return Page(page).MarginBottom; }
    void SetMarginLeft(int page, double value) { Page(page).MarginLeft = value; }
    void SetMarginRight(int page, double value) { Page(page).MarginRight = value; }
    void SetMarginTop(int page, double value) { Page(page).MarginTop = value; }
    void SetMarginBottom(int page, double value) { Page(page).MarginBottom = value; }

    // The current page (1..10); EKPageSetupRangeError outside.
    int CurrentPage() const { return currentPage_; }
    void SetCurrentPage(int page);
    bool SaveAsDefault = false;

    // The pages shown: captions 1, 2, ... up to (not including) the first whose trimmed text is
    // empty. The items shown the same way.
    int PageCount() const;
    int ItemCount() const;

    TPage& Page(int page);
    const TPage& Page(int page) const;

private:
    std::array<TPage, kMaxPages> pages_{};
    std::array<std::string, kMaxItems> items_{};
    int currentPage_ = 1;
};

// The text of a margin edit: "%.1fmm" in millimetres ("10.0mm"), or the margin / 25.4 with "%.2f"
// and an inch sign in inches ("0.39""). Always with ".".
std::string FormatPageMargin(double mm, bool inches);
// The margin of an edit's text [mm]: the text cut to its leading run of digits, "," and "."
// (leading blanks skipped), read with either "," or "." as the decimal separator, times 25.4 in
// inches. Nothing for a text that does not start with a number or holds more than one separator.
std::optional<double> ParsePageMargin(const std::string& text, bool inches);
