# The geometry of a DXF file as a drawing program reads it (ezdxf's recovering reader), one fact
# a line, so that two files can be compared and sizes checked:
#   version <$ACADVER>               the file's version as it states it
#   insunits <n>                     $INSUNITS (missing when the file has none)
#   errors <n>                       the reader's audit errors
#   box <layer> <w> <h>              the size of each closed polyline of four corners
#   textheight <h>                   the height of each text
#   geometry <type> <layer> <...>    each entity of the model space: its points and sizes at
#                                    0.1 mm, sorted
import sys

import ezdxf.recover

# The version as the file states it (the reader takes files before R2000 up to R2000).
with open(sys.argv[1], "rb") as f:
    pairs = f.read().decode("cp1252").splitlines()
version = next((pairs[i + 2].strip() for i in range(len(pairs) - 2) if pairs[i].strip() == "$ACADVER"), "")
print("version", version)
doc, auditor = ezdxf.recover.readfile(sys.argv[1])
if "$INSUNITS" in doc.header:
    print("insunits", doc.header.get("$INSUNITS"))
print("errors", len(auditor.errors))


def n(v):
    return "%.4f" % (round(v, 4) + 0.0)


lines = []
for e in doc.modelspace():
    kind = e.dxftype()
    words = [kind, e.dxf.layer]
    if kind == "POLYLINE":
        pts = [v.dxf.location for v in e.vertices]
        if e.is_closed and len(pts) == 4:
            xs, ys = [p[0] for p in pts], [p[1] for p in pts]
            print("box", e.dxf.layer, n(max(xs) - min(xs)), n(max(ys) - min(ys)))
        words += [n(p[0]) + "," + n(p[1]) for p in pts]
    elif kind == "LINE":
        words += [n(e.dxf.start[0]) + "," + n(e.dxf.start[1]), n(e.dxf.end[0]) + "," + n(e.dxf.end[1])]
    elif kind in ("CIRCLE", "ARC"):
        words += [n(e.dxf.center[0]) + "," + n(e.dxf.center[1]), n(e.dxf.radius)]
    elif kind == "TEXT":
        print("textheight", n(e.dxf.height))
        words += [n(e.dxf.insert[0]) + "," + n(e.dxf.insert[1]), n(e.dxf.height), e.dxf.text]
    elif kind == "SOLID":
        words += [n(e.dxf.get(k)[0]) + "," + n(e.dxf.get(k)[1]) for k in ("vtx0", "vtx1", "vtx2", "vtx3")]
    lines.append(" ".join(words))
for line in sorted(lines):
    print("geometry", line)
