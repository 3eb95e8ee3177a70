// The texts of the page frame around printed drawings: the company block (company data), the
// title block (project settings), the labels in the output language, the program line and the
// release-stage watermark. The frame painter of the windows draws them; these rules need no
// window.
//
//   TKFrameTexts t = BuildFrameTexts(ProjectSettings(), CompanyData(), logoShown,
//                                    GetOutputLanguage(), PaperSizeName(w, h));
//   t.ProgramLine = FrameProgramLine("Pylora", 1, 2, Globals().GetInputFileName());
#pragma once

#include <string>

#include "MKLanguage.h"

class TKCompanyData;
class TKProjectSettings;

// The fields of the frame, named as the page frame's fields:
//   11a..11f2 company block: names, address, postal code and city, phone and e-mail with labels;
//   12a/12b date label and date; 13a/13b drafter label and drafter; 21a..21c the three titles;
//   22a project id; 23a checker label; 32a/32b annex label and number; 33a/33b paper-size label
//   and paper size ("A4", "A3").
struct TKFrameTexts {
    std::string Text11a, Text11b, Text11c, Text11d;
    std::string Text11e1, Text11e2, Text11f1, Text11f2;
    std::string Text12a, Text12b;
    std::string Text13a, Text13b;
    std::string Text21a, Text21b, Text21c;
    std::string Text22a;
    std::string Text23a;
    std::string Text32a, Text32b;
    std::string Text33a, Text33b;
    std::string ProgramLine;
    bool operator==(const TKFrameTexts&) const = default;
};

// The frame labels in the five language slots.
extern const TSL SKFramePhone;     // "Phone"
extern const TSL SKFrameEmail;     // "Email"
extern const TSL SKFrameDate;      // "date"
extern const TSL SKFrameDrawn;     // "drw."
extern const TSL SKFrameChecked;   // "ctr."
extern const TSL SKFrameAnnex;     // "Annex"
extern const TSL SKFrameForm;      // "form."

// The company block from the company data. A blank text counts as empty (a cleared record holds
// single blanks): Text11a is Name1, empty when Name1 is empty or a logo is shown; Text11d is
// PostalCode + " " + City, either alone when the other is empty, empty when both are; phone and
// e-mail show "-" when empty.
void FillCompanyBlock(TKFrameTexts& texts, const TKCompanyData& company, bool logoShown);
// The title block from the project settings: date text, drafter, the three titles, project id and
// annex number.
void FillTitleBlock(TKFrameTexts& texts, const TKProjectSettings& settings);
// The labels in the language slot.
void SetFrameLabels(TKFrameTexts& texts, int language);
// The paper size field when the settings have a drafter.
void SetFramePaperSize(TKFrameTexts& texts, const TKProjectSettings& settings, const std::string& paperName);
// Without a drafter (DrawnBy blank): the drafter, checker and paper-size labels and fields are
// emptied.
void ClearUnusedTitleFields(TKFrameTexts& texts, const TKProjectSettings& settings);
// Everything above in the order the frame is refreshed: company block, title block, labels,
// paper size, unused fields cleared.
TKFrameTexts BuildFrameTexts(const TKProjectSettings& settings, const TKCompanyData& company, bool logoShown,
                             int language, const std::string& paperName);

// The program line: the product name, " ", major.minor; with an open input file " : " and its
// file name without the folder.
std::string FrameProgramLine(const std::string& product, int major, int minor, const std::string& inputFileName);

// The release-stage watermark of a printed frame (the kinds of WatermarkText): none under a
// debugger; otherwise, tested in this order with the later test winning: release div 100 = 4
// pre-alpha (3), = 5 alpha (4), = 3 evaluation (5), any of major, minor and release 0
// development (2); none of these: 0.
int FrameWatermarkKind(int major, int minor, int release, bool debugging);
