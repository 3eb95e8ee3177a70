// Feeds arbitrary bytes to the metafile reader (the 16-bit and the enhanced format): a clear
// error (EMetafileError) is the answer to a malformed file; a crash, any other exception, or a
// picture larger than asked for or with bitmaps whose pixels do not match their size is a fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "MKMetafile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TKMetafilePicture picture;
    try {
        picture = ReadMetafile(data, size, 512);
    } catch (const EMetafileError&) {
        return 0;
    }
    if (picture.Width < 1 || picture.Height < 1 || picture.Width > 512 || picture.Height > 512) std::abort();
    for (const TKMetafileCommand& c : picture.Commands) {
        if (c.Kind == TKMetafileCommandKind::Bitmap &&
            c.Pixels.size() != std::size_t(c.BitmapWidth) * std::size_t(c.BitmapHeight))
            std::abort();
        if (c.Kind == TKMetafileCommandKind::Bitmap &&
            (c.SourceX < 0 || c.SourceY < 0 || c.SourceX + c.SourceWidth > c.BitmapWidth ||
             c.SourceY + c.SourceHeight > c.BitmapHeight))
            std::abort();
        for (const auto& path : c.Paths)
            for (const TKMetafilePoint& p : path)
                if (std::isnan(p.X) || std::isnan(p.Y)) std::abort();
    }
    return 0;
}
