// The pictures of the calculation report: the two top views of the foundation plan (the
// foundation plan with the CPTs in grey, the CPTs with the positions in grey) and the profile and
// excavation pictures of the CPT view. Each picture is drawn on a graph surface and the recording
// is rendered into pixels (RGB), so no window and no printer is needed: the desktop report and a
// batch "/rp" run make the same pictures. The pixels go to the outputs as they are: nothing is
// encoded as PNG only to be decoded again by the PDF writer.
//
//   report.OnPictureRequest = [](TKReportDumpFile& Doc, TReportPicture& P, const std::string& Id) {
//       AnswerPictureRequest(Doc, P, Id);            // the report's own project root
//   };
//
// A batch run has no Qt application; StartBatchReportPictures makes an offscreen one (no
// display is needed) and installs the provider for the batch's report exports.
#pragma once

#include <memory>
#include <string>

#include "MKReportPages.h"

class QImage;
class TKGraphSurface;
class TKReportDumpFile;
class TPLGlobals;

// The section identifiers that carry pictures.
inline constexpr const char* kTopViewCPTsId = "sTopViewCPTsSectionId";
inline constexpr const char* kTopViewPlanId = "TopViewFoundationPlanSectionId";
inline constexpr const char* kSoilDataPictureId = "SoilDataPictureSection";
inline constexpr const char* kExcavationPictureId = "ExcavationDataPictureSectionId";

// The picture's pixel size (landscape, the proportions of the report's picture box).
inline constexpr int kReportPictureWidth = 1600;
inline constexpr int kReportPictureHeight = 1100;

// The pixels of Image as an RGB picture, what is transparent laid on white (the pixels a PNG of
// the image would be read back as); empty for a null image.
TReportPicture ImagePicture(const QImage& Image);

// The top view of Project drawn with an emphasis (kEmphasisPlan or kEmphasisCPTs) as pixels. The
// location map takes no part in the limits but is drawn when its picture exists. Project is
// drawn as it is (the chosen pile type goes to every position, as on screen).
TReportPicture RenderTopViewPicture(TPLGlobals& Project, int Emphasis);
// Its drawing as recorded, in plan coordinates, before it is turned into pixels.
TKGraphSurface RecordTopViewPicture(TPLGlobals& Project, int Emphasis);

// The CPT view of the profile named ProfileName as pixels: kind 0 the profile, 2 the excavation.
// Empty when the project has no profile of that name.
TReportPicture RenderCPTViewPicture(TPLGlobals& Project, const std::string& ProfileName, int Kind);

// The picture of a section identifier for a project: the two top views, and the CPT view's
// profile and excavation pictures. An identifier without a picture leaves Picture empty.
void AnswerPictureRequest(TPLGlobals& Project, TReportPicture& Picture, const std::string& Id);
// The same for a report document: drawn on a copy of the document's own project root, the one
// read back from the results dump, so the pictures show the calculated state.
void AnswerPictureRequest(TKReportDumpFile& Document, TReportPicture& Picture, const std::string& Id);

// The name of the profile in a picture identifier ('' when Id is not of that kind): the
// identifier after its first 22 ("SoilDataPictureSection") or 30 ("ExcavationDataPictureSectionId")
// characters, and the CPT view's kind (0 profile, 2 excavation).
bool ParseProfilePictureId(const std::string& Id, std::string& ProfileName, int& Kind);

// While it lives, batch report exports get their pictures; it makes an offscreen Qt
// application when none exists.
class TPLBatchReportPictures {
public:
    TPLBatchReportPictures();
    ~TPLBatchReportPictures();
    TPLBatchReportPictures(const TPLBatchReportPictures&) = delete;
    TPLBatchReportPictures& operator=(const TPLBatchReportPictures&) = delete;

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};
