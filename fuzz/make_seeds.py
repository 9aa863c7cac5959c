#!/usr/bin/env python3
"""Project files that reach what the examples leave out: every cross-section form, laminar,
critical and turbulent flow, every valve mode, side strangs with their reference, flows by
volume and by mass in seconds and in hours, basics the calculation refuses, parallel paths,
and the older file versions. They are seeds for fuzz_project and fuzz_calc; what the
fuzzer grows from them is kept in fuzz/corpus/.

Usage: fuzz/make_seeds.py OUTDIR (from the top of the source tree)
"""
import os
import sys

HEADER = "examples/Heizung.kx"


def read_lines(path):
    with open(path, "rb") as f:
        return f.read().decode("cp1252").split("\r\n")


def write(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1252"))


def num(v):
    return repr(float(v)).rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def rec(*items):
    out = []
    for v in items:
        if isinstance(v, str):
            out.append('"%s"' % v)
        elif isinstance(v, bool):
            out.append("#TRUE#" if v else "#FALSE#")
        else:
            out.append(num(v))
    return ",".join(out)


def zeros(n):
    return ",".join(["0"] * n)


def section(j, name="", pte="", flow="", ve="", mpin=0, vpin=0, par=1, rk=0, lang=0.0,
            ks=0.0, dia=0.0, a1=0.0, a2=0.0, aka=0.0, uka=0.0, zeta=(), sto=0, kvin=0.0,
            venr=0, dpin=0.0, remark=""):
    z = list(zeta) + [("", 0, 0)] * (3 - len(zeta))
    return [str(j), name, remark, pte, flow, ve, "#FALSE#",
            rec(mpin, vpin, 0, 0, par) + ",0,0,0",
            rec(rk, lang, ks, dia, a1, a2, aka, uka),
            zeros(8),
            zeros(8),
            rec(*z[0]) + "," + zeros(5),
            rec(*z[1]) + "," + zeros(5),
            rec(*z[2]) + "," + zeros(5),
            zeros(8),
            rec(sto, kvin, 0, 0, venr) + ",0,0,0",
            zeros(8),
            rec(dpin) + "," + zeros(7),
            zeros(8),
            ""]


def strang(i, name, start, sections, stref=0):
    lines = [str(i), name, rec(stref, len(sections), 0, 0, 0) + ",0,0,0", zeros(8), ""]
    lines += section(0, pte=start)
    for j, s in enumerate(sections, 1):
        lines += section(j, **s)
    return lines + [""]


def project(strangs, tim=1, rhof=977.765, etaf=0.00040355, rho0=1000, dp0=100000,
            title="Kalvex-53", header=HEADER, valves=()):
    """The fixed part of the example with the given basics and valve slots
    ((slot, name, kvs, vtyp, [(kv, text)...]), ...), then the strangs."""
    lines = read_lines(header)
    lines[0] = title
    for n, name, kvs, vtyp, rows in valves:
        at = lines.index("STELLORGANE") + 1 + 24 * (n - 1)
        rows = list(rows) + [(0, "")] * (20 - len(rows))
        lines[at:at + 24] = ([name, rec(1000, 100000), rec(kvs, vtyp), lines[at + 3]] +
                             [rec(kv, text) for kv, text in rows])
    base = lines.index("OBJEKT/GRUNDLAGEN") + 1 + 36
    lines[base] = "h" if tim else "s"
    lines[base + 1] = rec(14, rhof, etaf) + "," + zeros(5)
    lines[base + 2] = rec(1, rho0, dp0) + "," + zeros(5)
    lines[base + 4] = rec(tim) + "," + zeros(7)
    start = lines.index("RESULTATE")
    fixed = lines[:start + 4] + [""]
    for s in strangs:
        fixed += s
    return fixed


def pipe(name, pte, mpin, dia=0.028, lang=10.0, **kw):
    d = dict(name=name, pte=pte, mpin=mpin, rk=0, dia=dia, lang=lang, ks=0.1, par=1)
    d.update(kw)
    return d


def seeds():
    out = {}
    # Cross-section forms: round, rectangular, general, an unknown form, and the refusals.
    out["forms.kx"] = project([strang(1, "Formen", "A", [
        pipe("rund", "B", 800),
        dict(name="eckig", pte="C", mpin=800, rk=1, a1=0.05, a2=0.02, lang=5, ks=0.15),
        dict(name="allgemein", pte="D", mpin=800, rk=2, aka=0.0008, uka=0.12, lang=5, ks=0.15),
        dict(name="Form 3", pte="E", mpin=800, rk=3, lang=5, ks=0.15),
        dict(name="eckig ohne Seite", pte="F", mpin=800, rk=1, a1=0.05, a2=0, lang=5),
    ]), strang(2, "Formfehler 1", "A", [
        dict(name="negative Seite", pte="G", mpin=800, rk=1, a1=-0.05, a2=0.02, lang=5),
    ]), strang(3, "Formfehler 2", "A", [
        dict(name="ohne Umfang", pte="H", mpin=800, rk=2, aka=0.0008, uka=0, lang=5),
    ]), strang(4, "Formfehler 3", "A", [
        dict(name="negative Flaeche", pte="I", mpin=800, rk=2, aka=-0.0008, uka=0.1, lang=5),
    ])])
    # Laminar, critical and turbulent flow, a smooth pipe, zeta values, parallel paths, a
    # section without flow and one by volume.
    out["flows.kx"] = project([strang(1, "Stroemungen", "A", [
        pipe("laminar", "B", 5, dia=0.02),
        pipe("kritisch", "C", 40, dia=0.02),
        pipe("kritisch 2", "D", 50, dia=0.02),
        pipe("turbulent", "E", 900, dia=0.02),
        pipe("glatt", "F", 900, dia=0.02, ks=0),
        pipe("Zeta", "G", 900, zeta=[("Bogen", 0.5, 2), ("T-Stueck", 1.3, 1), ("", 0.2, 3)]),
        pipe("parallel", "H", 900, par=3),
        dict(name="Volumen", pte="I", vpin=0.9, rk=0, dia=0.028, lang=4, ks=0.1),
    ]), strang(2, "ohne Durchfluss", "A", [pipe("leer", "J", 0)])])
    out["flows-seconds.kx"] = project([strang(1, "Sekunden", "A", [
        pipe("laminar", "B", 0.0014, dia=0.02),
        pipe("turbulent", "C", 0.25, dia=0.02),
        dict(name="Volumen", pte="D", vpin=0.00025, rk=0, dia=0.028, lang=4, ks=0.1),
    ])], tim=0)
    # Gas: the gradient warning has its own limit below a density of 2.
    out["gas.kx"] = project([strang(1, "Luft", "A", [
        dict(name="Kanal", pte="B", mpin=3000, rk=1, a1=0.2, a2=0.1, lang=20, ks=0.15),
        dict(name="eng", pte="C", mpin=3000, rk=0, dia=0.05, lang=20, ks=0.15),
    ])], rhof=1.2, etaf=0.0000182)
    # Every valve mode: none, kv given, loss given, from the reference strang; with the
    # presetting of valve slot 1 and the refusals of each.
    out["valves.kx"] = project([
        strang(1, "Hauptstrang", "V", [
            pipe("V1", "P1", 1400, dia=0.036),
            pipe("V2", "P2", 1400, dia=0.036, sto=1, kvin=2.5, venr=1),
            pipe("V3", "P3", 1400, dia=0.036, sto=2, dpin=5000, venr=2),
            pipe("V4", "P4", 1400, dia=0.036, sto=1, kvin=2.5),
            pipe("R", "R", 1400, dia=0.036),
        ]),
        strang(2, "Nebenstrang", "P1", [
            pipe("N1", "N", 300, dia=0.02),
            pipe("N2", "P3", 300, dia=0.02, sto=3, venr=1),
        ], stref=1),
        strang(3, "kv null", "P1", [pipe("K", "P2", 300, dia=0.02, sto=1, kvin=0)]),
        strang(4, "dp null", "P1", [pipe("D", "P2", 300, dia=0.02, sto=2, dpin=0)]),
        strang(5, "zweimal Referenz", "P1", [
            pipe("Z1", "Z", 300, dia=0.02, sto=3),
            pipe("Z2", "P3", 300, dia=0.02, sto=3),
        ], stref=1),
        strang(6, "Referenz fehlt", "P1", [pipe("F", "P3", 300, dia=0.02, sto=3)]),
        strang(7, "zu grosser Verlust", "P1", [
            pipe("G", "P2", 300, dia=0.01, lang=200, sto=3)], stref=1),
        strang(8, "Referenz ohne Punkte", "X1", [pipe("H", "X2", 300, dia=0.02, sto=3)],
               stref=1),
        strang(9, "verkehrt", "P3", [pipe("I", "P1", 300, dia=0.02)], stref=1),
        strang(10, "Referenz auf sich", "P1", [pipe("J", "P2", 300, dia=0.02)], stref=10),
        strang(12, "Ventil ohne Stellorgan", "P1", [
            pipe("L", "P2", 300, dia=0.02, sto=2, dpin=800, venr=5)], stref=1),
        strang(13, "Stellorgan zu klein", "P1", [
            pipe("M", "P2", 3000, dia=0.02, sto=2, dpin=100, venr=1)], stref=1),
        strang(14, "Modus 7", "P1", [pipe("O", "P2", 300, dia=0.02, sto=7)], stref=1),
    ])
    # A reference strang number out of range stops the whole calculation.
    out["reference-range.kx"] = project([
        strang(1, "Hauptstrang", "V", [pipe("V1", "P1", 1400, dia=0.036)]),
        strang(2, "Referenz zu gross", "V", [pipe("K", "P1", 300, dia=0.02)], stref=121),
    ])
    # A point where flows join and part: side strangs leave and rejoin the main strang.
    out["points.kx"] = project([
        strang(1, "Vorlauf", "K", [
            pipe("K-1", "1", 1200), pipe("1-2", "2", 800), pipe("2-3", "3", 400)]),
        strang(2, "Abzweig 1", "1", [pipe("1-a", "a", 400, dia=0.02)], stref=1),
        strang(3, "Abzweig 2", "2", [pipe("2-b", "b", 400, dia=0.02)], stref=1),
        strang(4, "Ruecklauf", "3", [
            pipe("3-2r", "2r", 400), pipe("2r-1r", "1r", 900), pipe("1r-K", "K", 1100)]),
    ])
    # Presetting tables in kv and in mass flow, a table kind the program does not know, a
    # valve left open and one too large; a valve slot number out of range.
    table = [(0.2, "1"), (0.4, "2"), (1.0, "3")]
    out["presets.kx"] = project([
        strang(1, "Hauptstrang", "V", [
            pipe("kv", "P1", 300, sto=2, dpin=20000, venr=3),
            pipe("offen", "P2", 300, sto=2, dpin=3000, venr=3),
            pipe("zu gross", "P3", 300, sto=2, dpin=500000, venr=3),
            pipe("Masse", "P4", 300, sto=1, kvin=2, venr=4),
            pipe("Masse parallel", "P5", 300, sto=1, kvin=2, venr=4, par=2),
            pipe("Art 2", "P6", 300, sto=1, kvin=2, venr=5),
            pipe("", "P7", 300),
            pipe("Nr 7", "P8", 300, sto=1, kvin=2, venr=7),
        ]),
        strang(2, "ohne Anfangspunkt", "", [pipe("a", "", 800), pipe("b", "X", 400)], stref=1),
        strang(3, "Punktname", "A", [pipe("c", "B-C", 800)]),
        strang(4, "winzig", "A", [pipe("d", "B", 1e-38)]),
        strang(5, "riesig", "A", [pipe("e", "B", 3e38, lang=3e38)]),
    ], valves=[(3, "kv-Tabelle", 5, 0, table),
               (4, "m-Tabelle", 5, 1, [(200, "1"), (900, "2"), (2000, "3")]),
               (5, "Art 2", 5, 2, table)])
    # A point name of blanks only; parallel paths of one valve slot beyond a 16-bit count.
    out["blank-point.kx"] = project([strang(1, "S", "A", [pipe("T", "  ", 800)])])
    out["valve-count.kx"] = project([strang(1, "S", "A", [
        pipe("T1", "B", 800, par=20000, sto=1, kvin=2, venr=1),
        pipe("T2", "C", 800, par=20000, sto=1, kvin=2, venr=1)])])
    # Side strangs of side strangs that start or end where their reference does.
    out["side-of-side.kx"] = project([
        strang(1, "Haupt", "K", [pipe("K-1", "1", 1200), pipe("1-2", "2", 800),
                                 pipe("2-3", "3", 1200)]),
        strang(2, "Neben", "1", [pipe("1-x", "x", 400), pipe("x-2", "2", 400)], stref=1),
        strang(3, "Neben vom Neben", "1", [pipe("1-y", "2", 200)], stref=2),
    ])
    # Basics the calculation refuses, and a kv standard no valve slot shares.
    out["basics-fluid.kx"] = project([strang(1, "S", "A", [pipe("T", "B", 800)])], rhof=0)
    out["basics-kv.kx"] = project([strang(1, "S", "A", [pipe("T", "B", 800)])], rho0=0)
    out["basics-valve.kx"] = project([strang(1, "S", "A", [pipe("T", "B", 800)])], rho0=900)
    # The version boundaries of the format, from the test files of versions 40 and 45.
    v45 = "tests/files/data/v45.kx"
    v40 = "tests/files/data/v40.kx"
    for title, src in (("Kalvex-50", v45), ("Kalvex-49", v45), ("Kalvex-41", v45),
                       ("Kalvex-48", v45), ("Kalvex 4 0", v40), ("Kalvex", v40),
                       ("Kalvex--45", v45)):
        lines = read_lines(src)
        lines[0] = title
        lines.pop()  # the text after the last line break
        out["version-%s.kx" % title.replace(" ", "_")] = lines
    # The current version with a strang of every section count's edge: none and fifty.
    out["counts.kx"] = project([
        strang(1, "ohne Teilstrecke", "A", []),
        strang(120, "fuenfzig", "A", [pipe("T%d" % j, "P%d" % j, 500) for j in range(1, 51)]),
    ])
    # A section count above fifty, a slot and a strang number out of range.
    good = project([strang(1, "S", "A", [pipe("T", "B", 800)])])
    at = good.index("S") + 1
    for name, line, value in (("count-51.kx", at, rec(0, 51, 0, 0, 0) + ",0,0,0"),
                              ("slot-51.kx", at + 3 + 20, "51"),
                              ("strang-121.kx", at - 2, "121")):
        bad = list(good)
        bad[line] = value
        out[name] = bad
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    os.makedirs(sys.argv[1], exist_ok=True)
    for name, lines in seeds().items():
        write(os.path.join(sys.argv[1], name), lines)


if __name__ == "__main__":
    main()
