/*
 * Converts one CPT between its data object and its XML element. The caller sets CPT, and for
 * writing also ID, before each call. General values go into attributes, measurements into one row
 * element per level, and a separate list names the optional columns present. Reading depends on
 * that list: it decides which row attributes are read and how many columns the CPT gets, so it is
 * handled before the rows. A read that throws leaves the CPT partly filled.
 */
#include "MKCPTDataSerializeXML.h"

#include "MKCPTData.h"

namespace {

// The position in the array is the stored code: code 2 is written as ECI, and ECI reads back as 2.
// Reordering the texts would change the meaning of codes already stored, and a new text also needs
// the count of 7 raised in both functions below.
const char* const kTimeOrderTexts[] = {"CEI", "ICE", "ECI", "EIC", "IEC", "CIE", "BeforeAndAfter"};
// Here too the position is the code, 0 to 4. Code 5, Undefined, is kept out of the array and
// handled by the writer and the reader themselves.
const char* const kInterpretationTexts[] = {"NEN", "CUR", "3Type", "QcOnly", "UserDefined"};

} // namespace

void TKCPTDataSerializeXML::TimeOrderTypeToText(int Code, std::string& Text)
{
    // Codes 0 to 6 pick a text; any other code gives an empty text, not an exception.
    Text = (Code >= 0 && Code < 7) ? kTimeOrderTexts[Code] : "";
}

// The comparison is exact, case included. An unknown text ends the read of the CPT with an
// exception, when its name, index and project name have already been stored.
int TKCPTDataSerializeXML::TextToTimeOrderType(const std::string& Text)
{
    for (int i = 0; i < 7; ++i)
        if (Text == kTimeOrderTexts[i]) return i;
    throw ECPTDataSerializeXML(Text + " is an unkown time order type as text");
}

void TKCPTDataSerializeXML::WriteToNode(pugi::xml_node Node)
{
    if (!CPT) throw ECPTDataSerializeXML("No CPT to write");
    TKCPTData& c = *CPT;
    WriteField(Node, FName, c.GetName());
    // The number comes from ID, which the list serializer sets to the position counted from 1, and
    // not from the index the CPT itself holds.
    WriteField(Node, FCPTIDIndex, std::to_string(ID));
    WriteField(Node, FProjectname, c.ProjectName);
    std::string text;
    TimeOrderTypeToText(c.TimeOrderType, text);
    WriteField(Node, FTimeOrderType, text);
    WriteField(Node, FIsElectronicType, c.GetIsElectricCPT());
    WriteField(Node, FIsQceEquivalentWanted, c.EquivalentQcWanted);
    WriteField(Node, FXYCoordinateSystem, c.XYCoordinateSystem);
    WriteField(Node, FXWorld, c.XWorld);
    WriteField(Node, FYWorld, c.YWorld);
    WriteField(Node, FXWorldAccuracy, c.XWorldAccuracy);
    WriteField(Node, FYWorldAccuracy, c.YWorldAccuracy);
    WriteField(Node, FGroundLevel, c.GroundLevel);
    WriteField(Node, FGroundlevelAccuracy, c.GroundLevelAccuracy);
    // The document says whether the level was measured, the CPT whether it was not, so the value
    // is turned round here and again on reading.
    WriteField(Node, FIsGroundLevelMeasured, !c.GroundLevelNotMeasured);
    WriteField(Node, FXLocal, c.XLocal);
    WriteField(Node, FYLocal, c.YLocal);
    WriteField(Node, FPreExcavation, c.PreExcavation);
    WriteField(Node, FWaterLevel, c.WaterLevel);
    // Codes 0 to 4 come from the table, 5 becomes Undefined and anything higher an empty text. The
    // test against 5 also keeps the array index in range.
    WriteField(Node, FInterpretationModel,
               std::string(c.InterpretationModel < 5 ? kInterpretationTexts[c.InterpretationModel]
                                                     : (c.InterpretationModel == 5 ? "Undefined" : "")));
    WriteField(Node, FIsInterpretationModelStressDependent, c.IsInterpretationModelStressDependent);
    WriteField(Node, FLevelVoid, c.LevelVoid);
    WriteField(Node, FqcVoid, c.QcVoid);
    // Pore pressure goes with the CPT only when its file had the column: a CPT of five columns need
    // not have one, and a column of void values would tell the kernel it was measured.
    const bool friction = c.HasFriction(), pressure = c.WaterPressurePresent, number = c.HasFrictionNumber();
    // The same three flags decide the void attributes, the row attributes and the entity list
    // below. They must stay in step, because the reader takes a column from the rows only if the
    // list names it.
    if (friction) WriteField(Node, FFrictionVoid, c.FrictionVoid);
    if (pressure) WriteField(Node, FWaterPressureVoid, c.WaterPressureVoid);
    if (number) WriteField(Node, FFrictionNumberVoid, c.FrictionNumberVoid);
    WriteField(Node, FOwnLevelText, c.OwnLevelText);
    WriteField(Node, FFixedHorizontalLevelText, c.GetFixedHorizontalLevelText());

    pugi::xml_node data = XmlAppendChild(Node, Prefix + FMeasuredData.Name);
    // Rows are numbered from 1 in the CPT, here and in the reader.
    for (int r = 1; r <= c.GetRowCount(); ++r) {
        pugi::xml_node row = XmlAppendChild(data, Prefix + FDatarow.Name);
        WriteField(row, FLevel, c.GetLevel(r));
        WriteField(row, Fqc, c.GetQc(r));
        if (friction) WriteField(row, Ffriction, c.GetFriction(r));
        if (pressure) WriteField(row, FWaterPressure, c.GetWaterPressure(r));
        if (number) WriteField(row, FFrictionNumber, c.GetFrictionNumber(r));
    }
    // The friction number travels under the name LocalFriction, and the reader maps that name back
    // to the friction number. A CPT with only level and qc gets no list at all, which reads back
    // as two columns.
    if (friction || pressure || number) {
        pugi::xml_node entities = XmlAppendChild(Node, Prefix + FAvailibleEntities.Name);
        if (friction)
            WriteField(XmlAppendChild(entities, Prefix + FAvailibleEntity.Name), FValue,
                       std::string("Friction"));
        if (pressure)
            WriteField(XmlAppendChild(entities, Prefix + FAvailibleEntity.Name), FValue,
                       std::string("PorePressure"));
        if (number)
            WriteField(XmlAppendChild(entities, Prefix + FAvailibleEntity.Name), FValue,
                       std::string("LocalFriction"));
    }
}

void TKCPTDataSerializeXML::ReadFromNode(pugi::xml_node Node)
{
    if (!CPT) throw ECPTDataSerializeXML("No CPT to read into");
    TKCPTData& c = *CPT;
    c.SetName(ReadString(Node, FName));
    c.SetIndex(static_cast<int>(ReadInteger(Node, FCPTIDIndex)));
    c.ProjectName = ReadString(Node, FProjectname);
    c.TimeOrderType = static_cast<std::uint8_t>(TextToTimeOrderType(ReadString(Node, FTimeOrderType)));
    c.IsElectric = ReadBoolean(Node, FIsElectronicType);
    c.EquivalentQcWanted = ReadBoolean(Node, FIsQceEquivalentWanted);
    c.XYCoordinateSystem = ReadString(Node, FXYCoordinateSystem);
    c.XWorld = ReadFloat(Node, FXWorld);
    c.YWorld = ReadFloat(Node, FYWorld);
    c.XWorldAccuracy = ReadFloat(Node, FXWorldAccuracy);
    c.YWorldAccuracy = ReadFloat(Node, FYWorldAccuracy);
    c.GroundLevel = ReadFloat(Node, FGroundLevel);
    c.GroundLevelAccuracy = ReadFloat(Node, FGroundlevelAccuracy);
    c.SetGroundLevelNotMeasured(!ReadBoolean(Node, FIsGroundLevelMeasured));
    c.XLocal = ReadFloat(Node, FXLocal);
    c.YLocal = ReadFloat(Node, FYLocal);
    c.PreExcavation = ReadFloat(Node, FPreExcavation);
    c.WaterLevel = ReadFloat(Node, FWaterLevel);

    // Undefined is the starting point, so a text that matches none of the five, the word Undefined
    // among them, leaves 5 in place, while CUR gives 1.
    c.InterpretationModel = 5;
    const std::string model = ReadString(Node, FInterpretationModel);
    for (int i = 0; i < 5; ++i)
        if (XmlSameText(model, kInterpretationTexts[i])) c.InterpretationModel = static_cast<std::uint8_t>(i);
    c.IsInterpretationModelStressDependent = ReadBoolean(Node, FIsInterpretationModelStressDependent);
    // The void values must be known before the rows are read, since the row loop fills columns
    // that are not named with them.
    c.SetLevelVoid(ReadFloat(Node, FLevelVoid));
    c.SetQcVoid(ReadFloat(Node, FqcVoid));
    c.SetFrictionVoid(ReadFloat(Node, FFrictionVoid));
    c.SetWaterPressureVoid(ReadFloat(Node, FWaterPressureVoid));
    c.SetFrictionNumberVoid(ReadFloat(Node, FFrictionNumberVoid));
    c.OwnLevelText = ReadString(Node, FOwnLevelText);
    c.SetFixedHorizontalLevelText(ReadString(Node, FFixedHorizontalLevelText));

    // Columns: level and qc always, and those the entities name (each once, however often it is
    // listed). The count is that of the record's columns up to the last one named, as a reader of a
    // file gives it: friction and friction number make five columns with a void pore pressure.
    c.FrictionPresent = false;
    // The flags are cleared first because the loop below only ever sets them; a CPT object that
    // already had columns would otherwise keep them.
    c.FrictionNumberPresent = false;
    c.WaterPressurePresent = false;
    if (pugi::xml_node entities = XmlFindNode(Node, Prefix + FAvailibleEntities.Name)) {
        for (pugi::xml_node child : entities.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string value = ReadString(child, FValue);
            // Stays null for a name that is not known, and such an entity is passed over without
            // an error.
            bool* flag = nullptr;
            if (XmlSameText(value, "Friction"))
                flag = &c.FrictionPresent;
            else if (XmlSameText(value, "LocalFriction"))
                flag = &c.FrictionNumberPresent;
            else if (XmlSameText(value, "PorePressure"))
                flag = &c.WaterPressurePresent;
            if (flag) *flag = true;
        }
    }
    // The last column present decides, not the number of names: pore pressure alone gives 4, with
    // the friction column before it filled with voids.
    c.SetColumnCount(c.FrictionNumberPresent ? 5 : c.WaterPressurePresent ? 4 : c.FrictionPresent ? 3 : 2);

    const pugi::xml_node data = XmlFindNode(Node, Prefix + FMeasuredData.Name);
    // A CPT without a measurement element is accepted and its rows are left as they were. An
    // element that is there but holds fewer than two rows is refused just below.
    if (!data) return;
    const int rows = XmlElementCount(data);
    if (rows < 2) throw ECPTDataSerializeXML("There must be at least two rows of data in the CPT.");
    // The row count is set before any value is stored. The loop does not check r against it, so
    // the count and the loop must agree on which children are rows.
    c.SetRowCount(rows);
    const bool friction = c.FrictionPresent, pressure = c.WaterPressurePresent, number = c.FrictionNumberPresent;
    int r = 1;
    for (pugi::xml_node row : data.children()) {
        if (row.type() != pugi::node_element) continue;
        c.SetLevel(r, ReadFloat(row, FLevel));
        c.SetQc(r, ReadFloat(row, Fqc));
        // A column no entity names is void, not nought.
        c.SetFriction(r, friction ? ReadFloat(row, Ffriction) : c.FrictionVoid);
        // The test uses the flags from the entity list, so an attribute present in a row is
        // ignored when its column is not named.
        c.SetWaterPressure(r, pressure ? ReadFloat(row, FWaterPressure) : c.WaterPressureVoid);
        c.SetFrictionNumber(r, number ? ReadFloat(row, FFrictionNumber) : c.FrictionNumberVoid);
        ++r;
    }
}
