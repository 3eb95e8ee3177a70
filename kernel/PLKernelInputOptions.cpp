// The four option elements of the Input part: "CalculationOptions" (result file names and write
// flags), "CalculationOptionsBP", "CalculationOptionsSF" and "CalculationOptionsTP", each written
// from its kernel record attribute by attribute in the order below, and read back into it.
#include "PLKernelInput.h"

// Drives the four option elements from one table, so writing and reading share a single
// description of each attribute. InitOptionFields fills options_ with an element name and a list
// of fields, each pairing an XML attribute with a Get and a Set closure that point straight into
// the option records. WriteOptions and ReadOptions then just walk that table, and adding an option
// means adding one entry there. The table has to be filled before either of them runs, since an
// empty one makes both do nothing.
std::string KernelValueString(const TXMLValue& V);
double KernelValueDouble(const TXMLValue& V);
bool KernelValueBool(const TXMLValue& V);

// Builds the table by appending to options_, so a second call would list each element twice and
// write it twice. The closures hold raw addresses of members of CommonOptions, OptionsBP,
// OptionsSF and OptionsTP. These records live inside the serializer, which its unique_ptr members
// keep from being copied, so the addresses hold as long as the object does. Change the records in
// place.
void TPLDataInputSerializeXML::InitOptionFields()
{
    // Takes accessors instead of a pointer, for values whose XML text differs from what the record
    // stores. The default "NonRigid" is built in, so this helper suits rigidity attributes and not
    // free text.
    auto text = [](const std::string& Name, std::function<std::string()> Get,
                   std::function<void(const std::string&)> Set) {
        TOptionField f;
        AddField(f.Field, Name, xfString, xkAttribute, false, std::string("NonRigid"));
        f.Get = [Get] { return TXMLValue(Get()); };
        f.Set = [Set](const TXMLValue& V) { Set(KernelValueString(V)); };
        return f;
    };
    auto str = [](const std::string& Name, std::string* Value) {
        TOptionField f;
        AddField(f.Field, Name, xfString, xkAttribute, false);
        f.Get = [Value] { return TXMLValue(*Value); };
        f.Set = [Value](const TXMLValue& V) { *Value = KernelValueString(V); };
        return f;
    };
    auto flag = [](const std::string& Name, bool* Value) {
        TOptionField f;
        AddField(f.Field, Name, xfBoolean, xkAttribute, false, false);
        f.Get = [Value] { return TXMLValue(*Value); };
        f.Set = [Value](const TXMLValue& V) { *Value = KernelValueBool(V); };
        return f;
    };
    // Default is what the field declares for the attribute and is separate from the initial value
    // of the record member. Required is passed on to AddField unchanged.
    auto real = [](const std::string& Name, double* Value, double Default = 0.0, bool Required = false) {
        TOptionField f;
        AddField(f.Field, Name, xfFloat, xkAttribute, Required, Default);
        f.Get = [Value] { return TXMLValue(*Value); };
        f.Set = [Value](const TXMLValue& V) { *Value = KernelValueDouble(V); };
        return f;
    };
    // Integers travel as 64-bit in TXMLValue while the record holds 32 bits, hence the widening in
    // Get and the int64_t{0} default. Set accepts just that alternative: a value holding another
    // type leaves the record member as it was.
    auto integer = [](const std::string& Name, std::int32_t* Value) {
        TOptionField f;
        AddField(f.Field, Name, xfInteger, xkAttribute, false, std::int64_t{0});
        f.Get = [Value] { return TXMLValue(static_cast<std::int64_t>(*Value)); };
        f.Set = [Value](const TXMLValue& V) {
            if (const auto* i = std::get_if<std::int64_t>(&V)) *Value = static_cast<std::int32_t>(*i);
        };
        return f;
    };
    // Converts between the stored code and its text, so 1 is written as "Rigid" and "Rigid" reads
    // back as 1. Both conversions raise on an unknown value, and they run inside WriteOptions and
    // ReadOptions, which do not catch it.
    auto rigidity = [&text](std::uint8_t* Value) {
        return text(
            "SuperstructureRigidity", [Value] { return RigidityToText(*Value); },
            [Value](const std::string& T) { *Value = TextToRigidity(T); });
    };

    TPLCalculationOptionsCommon& c = CommonOptions;
    options_.push_back({"CalculationOptions",
                        {str("FilenameIntermediateResults", &c.FilenameIntermediateResults),
                         str("FilenameResults", &c.FilenameResults),
                         flag("IsWriteIntermediateResults", &c.IsWriteIntermediateResults),
                         flag("IsWriteDumpfile", &c.IsWriteDumpfile)}});

    TPLCalculationOptionsBP& b = OptionsBP;
    // Built by hand because the attribute has the opposite sense of the record: it says the
    // reduction is suppressed, the record says it is applied. ApplyQcIIIReduction = true is
    // written as false, and reading false gives true again. Both negations must stay together, and
    // the declared default false therefore stands for an applied reduction.
    TOptionField qcIII;
    AddField(qcIII.Field, "IsqcIIIReductionSurpressed", xfBoolean, xkAttribute, false, false);
    qcIII.Get = [&b] { return TXMLValue(!b.ApplyQcIIIReduction); };
    qcIII.Set = [&b](const TXMLValue& V) { b.ApplyQcIIIReduction = !KernelValueBool(V); };
    // The list order is the attribute order in the document. An overruling flag and its value are
    // separate fields, so the value is written even while its flag is false. The attribute name is
    // independent of the member name: "IsUsePileGroup" is backed by UsePileGroup.
    options_.push_back({"CalculationOptionsBP",
                        {rigidity(&b.SuperstructureRigidity),
                         real("WReqULS", &b.WReqULS),
                         real("WReqSLS", &b.WReqSLS),
                         integer("BetaReqULS", &b.BetaReqULS),
                         integer("BetaReqSLS", &b.BetaReqSLS),
                         flag("IsKsi3Overruled", &b.IsKsi3Overruled),
                         real("OverrulingKsi3", &b.OverrulingKsi3),
                         flag("IsKsi4Overruled", &b.IsKsi4Overruled),
                         real("OverrulingKsi4", &b.OverrulingKsi4),
                         flag("IsGamma_bOverruled", &b.IsGamma_bOverruled),
                         real("OverrulingGamma_b", &b.OverrulingGamma_b),
                         flag("IsGamma_sOverruled", &b.IsGamma_sOverruled),
                         real("OverrulingGamma_s", &b.OverrulingGamma_s),
                         flag("IsGammaFnkOverruled", &b.IsGammaFnkOverruled),
                         real("OverrulingGammaFnk", &b.OverrulingGammaFnk),
                         flag("IsAreaOverruled", &b.IsAreaOverruled),
                         real("OverrulingArea", &b.OverrulingArea),
                         flag("IsEeagemOverruled", &b.IsEeagemOverruled),
                         real("OverrulingEeagem", &b.OverrulingEeagem),
                         real("CPTTestLevel", &b.CPTTestLevel),
                         qcIII,
                         flag("IsExcavationOverruled", &b.IsExcavationOverruled),
                         flag("IsUsePileGroup", &b.UsePileGroup),
                         flag("IsUseAlmereRules", &b.IsUseAlmereRules),
                         flag("IsUseAlmereExtraRules", &b.IsUseAlmereExtraRules),
                         flag("IsQbmaxOverruled", &b.IsQbmaxOverruled),
                         real("OverrulingQbmax", &b.OverrulingQbmax, 15.0),
                         flag("IsQczaLowOverruled", &b.IsQczaLowOverruled),
                         real("OverrulingQczaLow", &b.OverrulingQczaLow, 12.0),
                         flag("IsQczaHighOverruled", &b.IsQczaHighOverruled),
                         real("OverrulingQczaHigh", &b.OverrulingQczaHigh, 15.0)}});

    TPLCalculationOptionsSF& s = OptionsSF;
    // The Gamma_M factors are declared required with default 1.0, a factor that changes nothing
    // when multiplied or divided by, where the 0.0 default of real would not be neutral.
    options_.push_back({"CalculationOptionsSF",
                        {rigidity(&s.SuperstructureRigidity),
                         real("WReqULS", &s.WReqULS),
                         real("WReqSLS", &s.WReqSLS),
                         integer("BetaReqULS", &s.BetaReqULS),
                         integer("BetaReqSLS", &s.BetaReqSLS),
                         flag("IsGD5PercentTest", &s.IsGD5PercentTest),
                         flag("IsRectangularBothSides", &s.IsRectangularBothSides),
                         flag("IsUseInteractionModel", &s.IsUseInteractionModel),
                         flag("IsGamma_M_GT1ABOverruled", &s.IsGamma_M_GT1ABOverruled),
                         real("Gamma_M_GT1ABOverruled", &s.Gamma_M_GT1ABOverruled, 1.0, true),
                         flag("IsGamma_M_CohOverruled", &s.IsGamma_M_CohOverruled),
                         real("Gamma_M_CohOverruled", &s.Gamma_M_CohOverruled, 1.0, true),
                         flag("IsGamma_M_PhiOverruled", &s.IsGamma_M_PhiOverruled),
                         real("Gamma_M_PhiOverruled", &s.Gamma_M_PhiOverruled, 1.0, true),
                         flag("IsGamma_M_FundrOverruled", &s.IsGamma_M_FundrOverruled),
                         real("Gamma_M_FundrOverruled", &s.Gamma_M_FundrOverruled, 1.0, true),
                         flag("IsGamma_M_GT2Overruled", &s.IsGamma_M_GT2Overruled),
                         real("Gamma_M_GT2Overruled", &s.Gamma_M_GT2Overruled, 1.0, true),
                         flag("IsGamma_M_CcOverruled", &s.IsGamma_M_CcOverruled),
                         real("Gamma_M_CcOverruled", &s.Gamma_M_CcOverruled, 1.0, true),
                         flag("IsGamma_M_CaOverruled", &s.IsGamma_M_CaOverruled),
                         real("Gamma_M_CaOverruled", &s.Gamma_M_CaOverruled, 1.0, true),
                         real("ULSToSLSFactorSF", &s.ULSToSLSFactorSF)}});

    TPLCalculationOptionsTP& t = OptionsTP;
    // Several attribute names, such as "IsKsi3Overruled" and "WReqULS", also occur in the other
    // elements. They do not clash, because each is looked up on its own element and bound to its
    // own record.
    options_.push_back({"CalculationOptionsTP",
                        {rigidity(&t.SuperstructureRigidity),
                         flag("UseCompaction", &t.UseCompaction),
                         flag("IsExcavationOverruled", &t.IsExcavationOverruled),
                         flag("IsExcessPorePressureOverruled", &t.IsExcessPorePressureOverruled),
                         real("UnitWeightWater", &t.UnitWeightWater),
                         real("Surcharge", &t.Surcharge),
                         flag("IsGammaSTOverruled", &t.IsGammaSTOverruled),
                         real("OverrulingGammaST", &t.OverrulingGammaST),
                         flag("IsGammaVarOverruled", &t.IsGammaVarOverruled),
                         real("OverrulingGammaVar", &t.OverrulingGammaVar),
                         flag("IsGammaGammaOverruled", &t.IsGammaGammaOverruled),
                         real("OverrulingGammaGamma", &t.OverrulingGammaGamma),
                         flag("IsKsi3Overruled", &t.IsKsi3Overruled),
                         real("OverrulingKsi3", &t.OverrulingKsi3),
                         flag("IsKsi4Overruled", &t.IsKsi4Overruled),
                         real("OverrulingKsi4", &t.OverrulingKsi4),
                         real("WReqULS", &t.WReqULS),
                         real("WReqSLS", &t.WReqSLS),
                         integer("BetaReqULS", &t.BetaReqULS),
                         integer("BetaReqSLS", &t.BetaReqSLS),
                         real("CPTTestLevel", &t.CPTTestLevel),
                         flag("IsEeagemOverruled", &t.IsEeagemOverruled),
                         real("OverrulingEeagem", &t.OverrulingEeagem)}});
}

// Writes all four elements whatever the model or calculation type. Get is evaluated here, so the
// document carries the record values of this moment. A rigidity code of 2 raises after
// "CalculationOptions" has been written and "CalculationOptionsBP" appended, leaving a partly
// filled Node.
void TPLDataInputSerializeXML::WriteOptions(pugi::xml_node Node)
{
    for (const TOptionElement& e : options_) {
        pugi::xml_node element = Append(Node, e.Name);
        for (const TOptionField& f : e.Fields)
            WriteField(element, f.Field, f.Get());
    }
}

// A missing element is skipped and its record keeps its present values. Within an element that is
// found, each field is read and set in table order. Rigidity comes first in its elements, so an
// unknown text there stops the read before the other options of that element change, though
// earlier elements have already been stored.
void TPLDataInputSerializeXML::ReadOptions(pugi::xml_node Node)
{
    for (const TOptionElement& e : options_) {
        pugi::xml_node element = Find(Node, e.Name);
        if (!element) continue;
        for (const TOptionField& f : e.Fields)
            f.Set(ReadField(element, f.Field));
    }
}
