// Feeds arbitrary bytes to the report snapshot reader (".ndr") and to the PNG and BMP picture
// readers of the report's outputs. A snapshot that reads is written again and must give the same
// bytes, and each of its pictures is decoded as the PDF and RTF writers decode them. Bad input
// gets a clear error (an Exception); anything else escaping, a crash or a sanitizer report is a
// fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "MKException.h"
#include "MKPictureCodec.h"
#include "MKReportSnapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const TReportPages report = ParseReportSnapshot(bytes, "fuzz.ndr");
        const std::string written = SerializeReportSnapshot(report);
        if (SerializeReportSnapshot(ParseReportSnapshot(written, "fuzz.ndr (written)")) != written)
            std::abort();
        for (const TReportPicture& picture : report.Pictures) {
            try {
                (void)DecodeReportPicture(picture);
            } catch (const Exception&) {
            }
        }
    } catch (const Exception&) {
    }
    try {
        (void)DecodePng(bytes);
    } catch (const Exception&) {
    }
    try {
        (void)DecodeBmp(bytes);
    } catch (const Exception&) {
    }
    return 0;
}
