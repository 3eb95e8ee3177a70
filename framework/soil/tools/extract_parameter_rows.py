#!/usr/bin/python3
"""Turns the markdown table of soil parameter rows into the C++ row table.

Usage: extract_parameter_rows.py TABLE.md > rows.inc

TABLE.md holds the markdown table whose header row starts with
"| Names (in registration order) |"; consecutive rows with equal values share
one table line (several names in backticks). Every name becomes one row of
the C++ table, in the order of the table, with the option table it uses.
"""
import re
import sys

# The enumerations with an option table of their own.
OWN_TABLES = {
    "SoilSoilType": "SoilType",
    "SoilGrainType": "GrainType",
    "SoilRestSlope": "RestSlope",
    "SoilMatStrengthType": "MatStrengthType",
    "SoilProbInputValues": "ProbInputValues",
    "SoilMaxConeResistType": "MaxConeResistType",
    "SoilPreconsolidationType": "Preconsolidation",
    "SoilPreconIsotacheType": "PreconIsotache",
    "SoilPreconKoppejanType": "Preconsolidation",
    "SoilMatType": "MatType",
    "SoilPermType": "PermType",
    "SoilStorageType": "StorageType",
    "SoilLambdaType": "LambdaType",
    "SoilHorizontalBehaviourType": "HorizontalBehaviour",
}
# The distribution rows that share one option table.
SHARED_DISTRIBUTION = {
    "SoilDistDiameterD70", "SoilDistWhitesConstant", "SoilDistBeddingAngle",
    "SoilDistPermeabKx", "SoilDistribution",
}


def rows(lines):
    inside = False
    for line in lines:
        if line.startswith("| Names (in registration order) |"):
            inside = True
            continue
        if not inside:
            continue
        if not line.startswith("|"):
            if inside:
                break
            continue
        if line.startswith("|---"):
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        names = re.findall(r"`([^`]+)`", cells[0])
        fmt, lo, hi, default, hidden = cells[1:6]
        for name in names:
            yield name, fmt, lo, hi, default, hidden == "yes"


def option_table(name, fmt):
    if not fmt.endswith("t"):
        return "None"
    if name in OWN_TABLES:
        return OWN_TABLES[name]
    if name in SHARED_DISTRIBUTION:
        return "SharedDistribution"
    if name.startswith("SoilDist"):
        return "OwnDistribution"
    raise SystemExit("enumeration without option table: " + name)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        lines = f.readlines()
    out = []
    for name, fmt, lo, hi, default, hidden in rows(lines):
        opt = option_table(name, fmt)
        out.append('    {"%s", "%s", "%s", "%s", "%s", %s, Opt::%s},'
                   % (name, fmt, lo, hi, default, "true" if hidden else "false", opt))
    print("\n".join(out))
    print("// %d rows" % len(out), file=sys.stderr)


if __name__ == "__main__":
    main()
