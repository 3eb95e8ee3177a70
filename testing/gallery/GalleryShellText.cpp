// The shell's text window of a file (View Input File): the bearing-pile example.
#include "MKFileTextForm.h"
#include "PyloraGallery.h"

using pylora::gallery::ExampleFile;

PYLORA_GALLERY_WINDOW(TKFileTextForm)
{
    auto* form = new TKFileTextForm;
    form->LoadFile(ExampleFile("BearingPiles.pli").string());
    return form;
}

