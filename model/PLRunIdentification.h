// The identification lines of a project run, the "[RUN IDENTIFICATION]" section.
//
// Seven lines, each the whole text as it stands (blanks kept, no label):
//   1 GeotechnicalConsultant, 2 DesignEngineerSuperstructure, 3 Principal,
//   4 Title1, 5 Title2, 6 ProjectId (the title-block texts of the process-wide project
//   settings, so that printed title blocks and the input file agree), 7 Location.
// Reading a project therefore replaces the title-block texts of every window.
#pragma once

#include <string>

class TKTextReader;
class TKTextWriter;

class TPLRunIdentification {
public:
    TPLRunIdentification() = default;
    TPLRunIdentification(const TPLRunIdentification&) = delete;
    TPLRunIdentification& operator=(const TPLRunIdentification&) = delete;

    std::string GeotechnicalConsultant;
    std::string DesignEngineerSuperstructure;
    std::string Principal;
    std::string Location;
    // Copied by Assign, used nowhere else.
    std::string Spare1;
    std::string Spare2;
    std::string Spare3;

    // All seven strings; nothing for a null Source.
    void Assign(const TPLRunIdentification* Source);

    void ReadFromFile(TKTextReader& F);
    void WriteToFile(TKTextWriter& F) const;

    // The title-block texts of the process-wide project settings.
    static std::string GetTitle1();
    static void SetTitle1(const std::string& Value);
    static std::string GetTitle2();
    static void SetTitle2(const std::string& Value);
    static std::string GetProjectID();
    static void SetProjectID(const std::string& Value);
    static std::string GetAnnexID();
    static void SetAnnexID(const std::string& Value);
    static std::string GetDrawnBy();
    static void SetDrawnBy(const std::string& Value);
    static std::string GetDate();
    static void SetDate(const std::string& Value);
};
