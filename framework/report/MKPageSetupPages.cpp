/*
 * Keeps the page setup's pages and print-axes items in fixed arrays and converts margins between
 * millimetres and text. Callers count from 1, and the accessors check the range before they
 * subtract 1 for the array. The number of pages or items in use is not stored but found by
 * counting up to the first blank entry. Margins are held in millimetres; inches exist in the text
 * alone.
 */
#include "MKPageSetupPages.h"

#include <charconv>

#include <fmt/format.h>

namespace {

bool IsBlank(const std::string& s)
{
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

TKPageSetupPages::TPage& TKPageSetupPages::Page(int page)
{
    // Without this test, page 0 would turn into a huge unsigned index. The range in the message is
    // fixed text and must be kept in step with kMaxPages.
    if (page < 1 || page > kMaxPages)
        throw EKPageSetupRangeError("Page setup: page " + std::to_string(page) + " is outside 1..10");
    return pages_[static_cast<std::size_t>(page - 1)];
}

const TKPageSetupPages::TPage& TKPageSetupPages::Page(int page) const
{
    // Shares the range check with the other overload, which changes no member itself, so casting
    // const away has no effect on the object.
    return const_cast<TKPageSetupPages*>(this)->Page(page);
}

void TKPageSetupPages::SetPrintAxesItem(int index, const std::string& text)
{
    if (index < 1 || index > kMaxItems)
        throw EKPageSetupRangeError("Page setup: print-axes item " + std::to_string(index) + " is outside 1..20");
    items_[static_cast<std::size_t>(index - 1)] = text;
}

const std::string& TKPageSetupPages::GetPrintAxesItem(int index) const
{
    if (index < 1 || index > kMaxItems)
        throw EKPageSetupRangeError("Page setup: print-axes item " + std::to_string(index) + " is outside 1..20");
    return items_[static_cast<std::size_t>(index - 1)];
}

void TKPageSetupPages::SetCurrentPage(int page)
{
    // Called for its range check: a bad number throws before currentPage_ changes.
    Page(page);
    currentPage_ = page;
}

// Entries after a gap are not counted: captions on pages 1, 2 and 4 give 2. The limit is tested
// first, so a full array is not read past its end.
int TKPageSetupPages::PageCount() const
{
    int n = 0;
    while (n < kMaxPages && !IsBlank(pages_[static_cast<std::size_t>(n)].Caption)) ++n;
    return n;
}

int TKPageSetupPages::ItemCount() const
{
    int n = 0;
    while (n < kMaxItems && !IsBlank(items_[static_cast<std::size_t>(n)])) ++n;
    return n;
}

std::string FormatPageMargin(double mm, bool inches)
{
    // 12.7 mm shows as 0.50". Rounding to two decimals means that reading the text back can give a
    // slightly different margin.
    if (inches) return fmt::format("{:.2f}\"", mm / 25.4);
    return fmt::format("{:.1f}mm", mm);
}

// Reads the number at the start and ignores what follows it, so "12,5mm" gives 12.5 and 1.00"
// gives 25.4. A minus sign ends the run before any digit, so negative margins give no value.
std::optional<double> ParsePageMargin(const std::string& text, bool inches)
{
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return std::nullopt;
    std::string run;
    int separators = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            run += c;
        } else if (c == ',' || c == '.') {
            // from_chars accepts a point but no comma, whatever the locale.
            run += '.';
            ++separators;
        } else {
            break;
        }
    }
    // Refuses "1.234,5", where it is unclear which separator marks the decimals.
    if (run.empty() || separators > 1 || run == ".") return std::nullopt;
    // ".5" becomes "0.5" and, below, "5." becomes "5".
    if (run.front() == '.') run.insert(run.begin(), '0');
    if (run.back() == '.') run.pop_back();
    double value = 0;
    const auto [end, ec] = std::from_chars(run.data(), run.data() + run.size(), value);
    // A number too large for a double also ends here, without a value.
    if (ec != std::errc() || end != run.data() + run.size()) return std::nullopt;
    return inches ? value * 25.4 : value;
}
