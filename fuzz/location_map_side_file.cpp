// Feeds arbitrary text to the location map's side file reader (".vmx") as the location map
// dialog reads it after a picture was chosen. The answer is four finite co-ordinates or the
// reader's error naming the file; a refused side file leaves the dialog's co-ordinates alone.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "PLLocationMapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const pylora::fuzz::TProgram program;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string side = pylora::fuzz::WriteFile("map.vmx", text);
    const std::string picture = (pylora::fuzz::WorkFolder() / "map.jpg").string();

    TPLLocationMapEdits edits;
    edits.Left = -1.5;
    edits.Right = 1.5;
    edits.Bottom = -2.5;
    edits.Top = 2.5;
    try {
        edits.ChoosePicture(picture);
    } catch (const EPLLocationMapFileError& e) {
        if (std::string(e.what()).find(side) == std::string::npos)
            pylora::fuzz::Fail(std::string("the side file's error does not name it: ") + e.what(), text);
        if (edits.Left != -1.5 || edits.Right != 1.5 || edits.Bottom != -2.5 || edits.Top != 2.5)
            pylora::fuzz::Fail("a refused side file changed the co-ordinates", text);
        return 0;
    }
    if (edits.FileName != picture) pylora::fuzz::Fail("the chosen picture was not taken");
    for (const double v : {edits.Left, edits.Right, edits.Bottom, edits.Top})
        if (!std::isfinite(v)) pylora::fuzz::Fail("a co-ordinate that is no finite number was taken", text);
    (void)edits.Check();
    return 0;
}
