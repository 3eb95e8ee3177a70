#!/usr/bin/env python3
"""Every window class of the program has its picture in the gallery.

A window class is a class declared in a header of the program's window libraries whose base is a
Qt window (QDialog, QMainWindow, QWidget) or, in turn, a window class of the program. Each one must
be named in a gallery source (testing/gallery/*.cpp), where a PYLORA_GALLERY_WINDOW makes it.
Base classes that are never shown on their own stand in BASES below, each with its reason; a part
docked inside another window stands in PARTS with the gallery window that shows it.

Usage: check-gallery-coverage.py <source folder>
"""
import pathlib
import re
import sys

# Classes that are bases of other windows, never a window on their own.
BASES = {
    "TKForm": "the base of every window",
    "TKDialog": "the base of every dialog",
    "TKCustomMainForm": "the base of the main window",
    "TKGraphCanvas": "the drawing area inside every graph window",
    "TPLTypeDlg": "the base of the type editors",
    "TPLGridPage": "the base of the grid pages",
    "TPLPilePropertiesTableBase": "the base of the two pile tables",
}

# Parts docked inside another window: the gallery window that shows them.
PARTS = {
    "TKPageFrameView": "TKFrameForm",
    "TKPageSetupWindow": "TKPageSetupDialog",
    "TUIPrintDialogWindow": "TUIPrintDialog",
    "TKReportPageView": "TKReportViewForm",
    "TKReportTreeView": "TKReportViewForm",
    "TKTextLinesView": "TKTextView",
    "TPLCalcControlBPandTPDlg": "TPLCalculationFormBearingPiles",
    "TPLCalcControlSFDlg": "TPLCalculationFormShallowFoundations",
    "TPLCalculationOptionsDlg": "TPLCalculationFormBearingPiles",
    "TPLCalculationOptionsCURDlg": "TPLCalculationFormTensionPiles",
    "TPLDefaultForm": "ProductMainItemListProfiles",
    "TPLProjectDescriptionForm": "TPLMainForm",
    "TPLQcReductionTableDlg": "TPLExcavationFormManual",
    "TPLShapePanel": "TPLTypeBPDlg",
    "TPLTypeShapeView": "TPLTypeBPDlg",
}

QT_WINDOWS = {"QDialog", "QMainWindow", "QWidget", "QFrame", "QAbstractScrollArea", "QScrollArea",
              "QPlainTextEdit", "QTreeWidget", "QTableWidget", "QLabel"}

CLASS = re.compile(r"^\s*class\s+(T[A-Za-z0-9_]+)\s*(?:final\s*)?:\s*([^{;]+)\{", re.M)


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    headers = []
    for folder in ("framework", "model", "results", "program"):
        for h in (root / folder).rglob("*.h"):
            if "tests" in h.parts or "build" in h.parts:
                continue
            headers.append(h)
    bases_of = {}
    where = {}
    for h in headers:
        text = h.read_text(encoding="utf-8", errors="replace")
        for m in CLASS.finditer(text):
            name = m.group(1)
            bases = [b.strip().split()[-1].split("<")[0] for b in m.group(2).split(",")]
            bases_of[name] = bases
            where[name] = h.relative_to(root)
    windows = set()
    changed = True
    while changed:
        changed = False
        for name, bases in bases_of.items():
            if name in windows:
                continue
            if any(b in QT_WINDOWS or b in windows for b in bases):
                windows.add(name)
                changed = True
    gallery = "".join(p.read_text(encoding="utf-8", errors="replace")
                      for p in (root / "testing" / "gallery").glob("*.cpp"))
    entries = set(re.findall(r"PYLORA_GALLERY_WINDOW\(\s*([A-Za-z0-9_]+)\s*\)", gallery))
    missing = []
    for name in sorted(windows):
        if name in BASES:
            continue
        if name in PARTS:
            if PARTS[name] not in entries:
                missing.append(f"{name} ({where[name]}): its window {PARTS[name]} is not in the gallery")
            continue
        if not re.search(r"\b" + re.escape(name) + r"\b", gallery):
            missing.append(f"{name} ({where[name]})")
    if missing:
        print("Window classes without a picture in the gallery:")
        for m in missing:
            print("  " + m)
        return 1
    print(f"All {len(windows) - len(BASES.keys() & windows)} window classes are in the gallery.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
