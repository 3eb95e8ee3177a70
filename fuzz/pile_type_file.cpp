// Feeds arbitrary text to the pile-type file import (".plp") as the Import command reads it, into
// a bearing-pile or tension-pile project that may be near the 100-type limit (the first byte
// chooses). A failed import leaves the project's types as they were; a successful one stays
// within the limit, and the types of the project's model export and import again unchanged (a file
// of version 1018 or older holds bearing-pile types only, which go to the bearing-pile list even in
// a tension-pile project: those are not the model's types and are not compared).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "MKScriptedUserInterface.h"
#include "MKTextFile.h"
#include "PLBearingPileTypeList.h"
#include "PLDataModule.h"
#include "PLFoundationModel.h"
#include "PLGlobals.h"
#include "PLTypeTPList.h"

namespace {

struct TProject {
    TProject(TPLModel Model, int Existing)
    {
        Root.SoilList = &SoilCollection();
        Root.FoundationModel->Model = Model;
        TPLTypeListBase& types = Model == TPLModel::BearingPiles ? static_cast<TPLTypeListBase&>(*Root.BearingPileTypes)
                                            : static_cast<TPLTypeListBase&>(*Root.TensionPileTypes);
        for (int i = 0; i < Existing; ++i)
            types.AddNewType(-1)->SetName("Existing " + std::to_string(i + 1));
    }
    // Both type lists as the project file holds them.
    std::string Types()
    {
        TKTextWriter W = TKTextWriter::ToMemory();
        Root.BearingPileTypes->Write(W);
        Root.TensionPileTypes->Write(W, tkTensionPile);
        return W.Text();
    }
    // The records of the model's own list, without its main-graph line: a sectioned file's import
    // keeps the project's main-graph choice.
    std::string ModelTypes(TPLModel Model)
    {
        TKTextWriter W = TKTextWriter::ToMemory();
        if (Model == TPLModel::BearingPiles)
            Root.BearingPileTypes->Write(W);
        else
            Root.TensionPileTypes->Write(W, tkTensionPile);
        const std::string text = W.Text();
        const std::size_t eol = text.find('\n');
        return eol == std::string::npos ? std::string() : text.substr(eol + 1);
    }
    TPLGlobals Root;
};

TPLCommandResult Import(TProject& Project, const std::string& FileName)
{
    TKScriptedUserInterface ui;
    TPLDataModule dm(&ui);
    dm.SetProject(&Project.Root);
    return dm.ImportPileTypesFrom(FileName);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const pylora::fuzz::TProgram program;
    if (size == 0) return 0;
    const TPLModel model = ModelFromDigit(data[0] & 1);
    const int existing = (data[0] & 2) ? 98 : 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string file = pylora::fuzz::WriteFile("fuzz.plp", text);

    TProject project(model, existing);
    const std::string before = project.Types();
    const TPLCommandResult result = Import(project, file);
    if (result != TPLCommandResult::Done) {
        if (project.Types() != before) pylora::fuzz::Fail("a failed import changed the types", before, project.Types());
        return 0;
    }
    const TPLTypeListBase& types = model == TPLModel::BearingPiles ? static_cast<const TPLTypeListBase&>(*project.Root.BearingPileTypes)
                                              : static_cast<const TPLTypeListBase&>(*project.Root.TensionPileTypes);
    if (types.Count() > TPLDataModule::kMaxTypeCount) pylora::fuzz::Fail("more than 100 types after an import");

    // The model's types are exported and imported into a fresh project of the same model.
    TKScriptedUserInterface ui;
    TPLDataModule dm(&ui);
    dm.SetProject(&project.Root);
    const std::string exported = (pylora::fuzz::WorkFolder() / "exported.plp").string();
    if (dm.ExportPileTypesTo(exported) != TPLCommandResult::Done) pylora::fuzz::Fail("the imported types do not export");
    if (!pylora::fuzz::ReadsBackAsWritten(pylora::fuzz::ReadBytes(exported))) return 0;
    TProject fresh(model, 0);
    if (Import(fresh, exported) != TPLCommandResult::Done) pylora::fuzz::Fail("the exported types do not import");
    if (fresh.ModelTypes(model) != project.ModelTypes(model))
        pylora::fuzz::Fail("the types differ after export and import", project.ModelTypes(model), fresh.ModelTypes(model));
    return 0;
}
