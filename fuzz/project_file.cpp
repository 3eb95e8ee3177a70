// Feeds arbitrary text to the project reader as the program opens a ".pli" file: read into a
// fresh root, validated, written again and that text read once more, whose writing must give the
// same text. A refused file must say why; a crash, a sanitizer report, an exception other than the
// two the reader passes on, or a written project that does not read back is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "MKDllErrors.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "MKTextFile.h"
#include "PLGlobals.h"

namespace {

std::string Body(TPLGlobals& Project)
{
    TKTextWriter W = TKTextWriter::ToMemory("fuzz.pli");
    Project.WriteInputData(W);
    return W.Text();
}

std::unique_ptr<TPLGlobals> Open(std::string_view Text, const char* Name, std::string& Error)
{
    std::unique_ptr<TPLGlobals> root = TPLGlobals::ReadProjectText(Text, Name, SoilCollection(), Error);
    if (root) root->SoilList = &SoilCollection();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const pylora::fuzz::TProgram program;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::unique_ptr<TPLGlobals> project;
    try {
        project = Open(text, "fuzz.pli", error);
    } catch (const EDllBelgianModelError&) {
        return 0;
    } catch (const ECPTProfileReadError&) {
        return 0;
    }
    if (!project) {
        if (error.empty()) pylora::fuzz::Fail("a refused project without a reason", text);
        return 0;
    }
    pylora::fuzz::TGlobalRoot global(project.get());
    project->Validate();

    // What was opened is saved and opened again; the second save is the first one.
    const std::string first = Body(*project);
    std::unique_ptr<TPLGlobals> again = Open(first, "again.pli", error);
    if (!again) pylora::fuzz::Fail("the saved project does not read back: " + error, first);
    pylora::fuzz::TGlobalRoot global2(again.get());
    const std::string second = Body(*again);
    if (second != first) pylora::fuzz::Fail("the second save differs from the first", first, second);
    return 0;
}
