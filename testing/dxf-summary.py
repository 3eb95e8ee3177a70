# What a DXF file holds as a drawing program reads it (ezdxf's recovering reader), one fact a line:
#   errors <n>                       the reader's audit errors
#   entity <type> <count>            entities of the model space by type
#   layer <name> <count>             entities by layer
#   linetype <name> <count>          entities by line type (their own, BYLAYER when none)
#   ltype <name> <elements>          the line types of the LTYPE table and their pattern elements
#   fill <colour> <count>            SOLID entities by colour number
#   extents <x0> <y0> <x1> <y1>      the extents of the entities
#   header <x0> <y0> <x1> <y1>       $EXTMIN and $EXTMAX
import collections
import sys

import ezdxf.bbox
import ezdxf.recover

doc, auditor = ezdxf.recover.readfile(sys.argv[1])
msp = doc.modelspace()
print("errors", len(auditor.errors))
for title, key in (("entity", lambda e: e.dxftype()), ("layer", lambda e: e.dxf.layer),
                   ("linetype", lambda e: e.dxf.linetype)):
    for name, n in sorted(collections.Counter(key(e) for e in msp).items()):
        print(title, name, n)
for lt in doc.linetypes:
    pattern = getattr(lt, "pattern_tags", None)
    elements = [t.value for t in pattern.tags if t.code == 49] if pattern is not None else []
    print("ltype", lt.dxf.name, len(elements))
for colour, n in sorted(collections.Counter(e.dxf.color for e in msp if e.dxftype() == "SOLID").items()):
    print("fill", colour, n)
box = ezdxf.bbox.extents(msp)
if box.has_data:
    print("extents %.6g %.6g %.6g %.6g" % (box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y))
lo, hi = doc.header.get("$EXTMIN"), doc.header.get("$EXTMAX")
if lo is not None and hi is not None:
    print("header %.6g %.6g %.6g %.6g" % (lo[0], lo[1], hi[0], hi[1]))
