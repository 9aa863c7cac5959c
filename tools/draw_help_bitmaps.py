#!/usr/bin/env python3
"""Draws the help picture series data/4_Fenster1-4.bmp .. 4_Fenster4-4.bmp.

Schematic sketches of the three editing windows and of an example network, with
German labels. Standard library only; the drawing itself is done by ImageMagick's
"convert" (Debian package imagemagick) and fonts are looked up with fc-match.

Usage: python3 tools/draw_help_bitmaps.py [output folder, default: data]

The pages must stay 24-bit BMP files whose names keep the series rule of the help
viewer: base name, page digit, "-", page-count digit, ".bmp".
"""
import os
import subprocess
import sys

W, H = 800, 560
PAGES = 4
BASE = "4_Fenster"


def font_file(pattern):
    out = subprocess.run(["fc-match", "-f", "%{file}", pattern], check=True,
                         capture_output=True, text=True).stdout.strip()
    if not out or not os.path.exists(out):
        sys.exit("font not found: " + pattern)
    return out


MONO = font_file("DejaVu Sans Mono")
UI = font_file("Carlito")
UI_BOLD = font_file("Carlito:bold")
TITLE = font_file("DejaVu Sans:bold")

BODY = "#F0F0F0"
FRAME = "#7A7A7A"
CAPTION = "#2B4C7E"
BOX_EDGE = "#A0A0A0"
GREY_BOX = "#E0E0E0"
CYAN = "#00FFFF"
RED = "#FF0000"
ORANGE = "#FFC080"
MARK = "#C8102E"
BLUE = "#0000FF"
SELECT = "#3169C6"


def q(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def de(value, decimals):
    """Number with a decimal comma, as a German system shows it."""
    return f"{value:.{decimals}f}".replace(".", ",")


def nt(value, width, decimals):
    """Right-aligned fixed-width number like the program's list columns."""
    return de(value, decimals).rjust(width)[:width]


def fit(text, width):
    return text[:width].ljust(width)


class Page:
    def __init__(self, number, title):
        self.cmds = []
        self.number = number
        self.text(12, 22, f"Seite {number}/{PAGES}   {title}", TITLE, 14, "#1A1A1A")

    # primitives -------------------------------------------------------
    def rect(self, x1, y1, x2, y2, fill, stroke=None, width=1):
        self.cmds += ["push graphic-context",
                      f"fill {q(fill)}",
                      f"stroke {q(stroke) if stroke else 'none'}",
                      f"stroke-width {width}",
                      f"rectangle {x1},{y1} {x2},{y2}",
                      "pop graphic-context"]

    def line(self, x1, y1, x2, y2, color="#000000", width=1):
        self.cmds += ["push graphic-context", "fill none", f"stroke {q(color)}",
                      f"stroke-width {width}", f"line {x1},{y1} {x2},{y2}",
                      "pop graphic-context"]

    def polyline(self, points, color, width=2):
        pts = " ".join(f"{x},{y}" for x, y in points)
        self.cmds += ["push graphic-context", "fill none", f"stroke {q(color)}",
                      f"stroke-width {width}", f"polyline {pts}", "pop graphic-context"]

    def polygon(self, points, fill, stroke=None):
        pts = " ".join(f"{x},{y}" for x, y in points)
        self.cmds += ["push graphic-context", f"fill {q(fill)}",
                      f"stroke {q(stroke) if stroke else 'none'}", f"polygon {pts}",
                      "pop graphic-context"]

    def circle(self, cx, cy, r, fill, stroke=None):
        self.cmds += ["push graphic-context", f"fill {q(fill)}",
                      f"stroke {q(stroke) if stroke else 'none'}",
                      f"circle {cx},{cy} {cx + r},{cy}", "pop graphic-context"]

    def text(self, x, y, s, font=UI, size=13, color="#000000"):
        self.cmds += ["push graphic-context", f"font {q(font)}", f"font-size {size}",
                      f"fill {q(color)}", "stroke none", f"text {x},{y} {q(s)}",
                      "pop graphic-context"]

    # widgets ----------------------------------------------------------
    def window(self, y1, y2, caption, level):
        self.rect(10, y1, 790, y2, BODY, FRAME, 2)
        self.rect(11, y1 + 1, 789, y1 + 22, CAPTION)
        self.text(20, y1 + 16, caption, UI_BOLD, 13, "#FFFFFF")
        for i, sym in enumerate(("_", "\u25a1", "x")):
            x = 728 + i * 20
            self.rect(x, y1 + 4, x + 16, y1 + 19, "#D8D8D8", "#505050")
            self.text(x + 4, y1 + 16, sym, UI_BOLD, 12)
        self.text(744, y1 + 60, level, TITLE, 40, "#A8A8A8")

    def box(self, x1, y1, x2, y2, s="", fill="#FFFFFF", font=MONO, size=11, color="#000000"):
        self.rect(x1, y1, x2, y2, fill, BOX_EDGE)
        if s:
            self.text(x1 + 4, y2 - 5, s, font, size, color)

    def button(self, x1, y1, x2, y2, s, size=13):
        self.rect(x1, y1, x2, y2, "#E1E1E1", "#707070")
        self.line(x1 + 1, y2 - 1, x2 - 1, y2 - 1, "#A0A0A0")
        width = len(s) * size * 0.47
        self.text(int((x1 + x2 - width) / 2), y2 - int((y2 - y1 - size) / 2) - 3, s, UI, size)

    def combo(self, x1, y1, x2, y2, s):
        self.box(x1, y1, x2, y2, s, font=UI, size=12)
        self.rect(x2 - 16, y1 + 1, x2 - 1, y2 - 1, "#E1E1E1")
        self.polygon([(x2 - 12, y1 + 8), (x2 - 4, y1 + 8), (x2 - 8, y1 + 13)], "#303030")

    def helpline(self, y, s=" F1 = Hilfe"):
        self.rect(20, y, 775, y + 17, "#FFFFFF")
        self.text(22, y + 13, s, UI, 12)

    def marker(self, n, x, y):
        self.circle(x, y, 8, MARK, "#FFFFFF")
        self.text(x - 3.5, y + 4.5, str(n), UI_BOLD, 12, "#FFFFFF")

    def notes(self, y, items, columns=2, step=17):
        """Numbered explanations below the window."""
        per_col = (len(items) + columns - 1) // columns
        col_w = (780 - 20) // columns
        for i, s in enumerate(items):
            col, row = divmod(i, per_col)
            x = 20 + col * col_w
            yy = y + row * step
            self.marker(i + 1, x + 8, yy - 4)
            self.text(x + 22, yy, s, UI, 13)

    def save(self, folder):
        path = os.path.join(folder, f"{BASE}{self.number}-{PAGES}.bmp")
        subprocess.run(["convert", "-size", f"{W}x{H}", "xc:#FFFFFF",
                        "-draw", "\n".join(self.cmds),
                        "-alpha", "off", "-type", "TrueColor", "BMP3:" + path], check=True)
        return path


# Example network used on every page (water 70 °C, flows in kg/h, hour as time unit).
STRANGS = [
    # nr, name, sref, start, end, L, V, V'1, dp, ok
    (1, "Hauptstrang Kessel - HK1", 0, "KV", "KR", 58.0, 0.014, 0.307, 6355, True),
    (2, "Heizkörper 2", 1, "A", "A'", 12.0, 0.002, 0.102, 4693, True),
    (3, "Heizkörper 3", 1, "B", "B'", 8.0, 0.001, 0.102, 2322, True),
    (4, "Heizkörper 4 (in Arbeit)", 1, "C", "", 5.0, 0.001, 0.102, 180, False),
]

SECTIONS = [
    # name, start, end, m' kg/h, V' m3/h, Par, Dh, dpl, dpz, dpk, dp
    ("Vorlauf Kessel", "KV", "A", 300, 0.307, 1, 0.021, 619.37, 211.88, 0, 831.25),
    ("Vorlauf A-B", "A", "B", 200, 0.205, 1, 0.015, 951.72, 233.60, 0, 1185.33),
    ("Heizkörper 1", "B", "HK1", 100, 0.102, 1, 0.015, 306.87, 71.38, 1598.03, 1976.28),
    ("Rücklauf HK1-B'", "HK1", "B'", 100, 0.102, 1, 0.015, 306.87, 38.93, 0, 345.80),
    ("Rücklauf B'-A'", "B'", "A'", 200, 0.205, 1, 0.015, 951.72, 233.60, 0, 1185.33),
    ("Rücklauf Kessel", "A'", "KR", 300, 0.307, 1, 0.021, 619.37, 211.88, 0, 831.25),
]


def page_overview():
    p = Page(1, "Ebene 1: Übersicht der Stränge  (Hauptfenster, Menü Druckverlust)")
    p.window(34, 440, "Kalvex-53      Uebersicht      Beispiel", "1")
    header = ("S    Strang-Bezeichnung                Sref     Punkte       L[m]"
              "    V[m3]   V'1[m3/h]   dp[Pa]")
    p.text(27, 114, header, MONO, 11)
    p.rect(20, 120, 775, 300, "#FFFFFF", BOX_EDGE)
    y = 134
    for nr, name, sref, a, b, length, vol, flow, dp, ok in STRANGS:
        line = (nt(nr, 3, 0) + "   " + fit(name, 35) + (nt(sref, 3, 0) if sref else "   ")
                + "    " + fit(a, 4) + "-" + fit(b, 4) + nt(length, 9, 1) + nt(vol, 9, 3)
                + "  " + nt(flow, 8, 3) + nt(dp, 10, 0) + ("" if ok else "   -"))
        colour = "#000000"
        if nr == 2:
            p.rect(21, y - 11, 774, y + 3, SELECT)
            colour = "#FFFFFF"
        p.text(21, y, line, MONO, 11, colour)
        y += 16
    p.text(21, y, nt(len(STRANGS) + 1, 3, 0), MONO, 11)
    free_y = y
    p.button(20, 312, 170, 336, "Löschen Strang")
    p.button(180, 312, 330, 336, "Kopieren Strang")
    p.button(340, 312, 490, 336, "Einfügen Strang")
    p.rect(20, 346, 775, 380, RED)
    p.text(22, 360, " Unzulässiger Druckverlust im Referenzstrang 1 oder fehlerhafte "
           "Punktbezeichnung.", UI, 13)
    p.helpline(412)
    p.marker(1, 11, 110)
    p.marker(2, 11, 146)
    p.marker(3, 11, free_y - 4)
    p.marker(4, 735, 178)
    p.marker(5, 505, 324)
    p.marker(6, 11, 362)
    p.marker(7, 730, 66)
    p.notes(458, [
        "Spaltenköpfe; V'1 = Volumenstrom der 1. Teilstrecke",
        "Doppelklick auf einen Strang öffnet ihn (Ebene 2)",
        "freie Zeile: Doppelklick beginnt einen neuen Strang",
        "\"-\" am Zeilenende: Strang mit Fehler",
        "Strang löschen (Entf), kopieren, einfügen (Einfg)",
        "rote Zeile: Meldungen der Netzberechnung",
        "Ebene 1 von 3; F1 zeigt 3_Druckverlust.hlp",
    ])
    return p


def page_strang():
    p = Page(2, "Ebene 2: Strang  (Doppelklick auf einen Strang in der Übersicht)")
    p.window(34, 440, "Kalvex-53      Strang      Beispiel", "2")
    p.text(22, 79, "S", UI_BOLD, 15)
    p.box(36, 64, 76, 84, " 1", fill=GREY_BOX, font=UI_BOLD, size=13)
    for i, s in enumerate(("<", "^", ">")):
        p.button(22 + i * 24, 90, 42 + i * 24, 110, s)
    p.text(110, 79, "Strang-Bez", UI, 13)
    p.box(190, 64, 560, 84, "Hauptstrang Kessel - HK1", fill=CYAN)
    p.text(110, 106, "S ref", UI, 13)
    p.box(190, 92, 230, 112)
    header = ("N  Teilstrecke          Punkte    m'[kg/h] V'[m3/h]  Par   Dh[m]"
              "  dpl[Pa] dpz[Pa] dpk[Pa]  dp[Pa]")
    p.text(27, 134, header, MONO, 11)
    p.rect(20, 140, 775, 262, "#FFFFFF", BOX_EDGE)
    y = 154
    prev = "KV"
    for n, (name, a, b, mp, vp, par, dh, dpl, dpz, dpk, dp) in enumerate(SECTIONS, 1):
        line = (nt(n, 2, 0) + "  " + fit(name, 20) + fit(prev, 4) + "-" + fit(b, 4) + "  "
                + nt(mp, 8, 0) + " " + nt(vp, 8, 3) + nt(par, 5, 0) + nt(dh, 8, 3) + " "
                + nt(dpl, 8, 0) + nt(dpz, 8, 0) + nt(dpk, 8, 0) + nt(dp, 8, 0))
        colour = "#000000"
        if n == 3:
            p.rect(21, y - 11, 774, y + 3, SELECT)
            colour = "#FFFFFF"
        p.text(21, y, line, MONO, 11, colour)
        prev = b
        y += 15
    p.text(21, y, nt(len(SECTIONS) + 1, 2, 0), MONO, 11)
    free_y = y
    total = (fit("Total", 24) + fit("KV", 4) + "-" + fit("KR", 4) + " " * 33
             + nt(sum(s[7] for s in SECTIONS), 8, 0) + nt(sum(s[8] for s in SECTIONS), 8, 0)
             + nt(sum(s[9] for s in SECTIONS), 8, 0) + nt(sum(s[10] for s in SECTIONS), 8, 0))
    p.rect(20, 268, 775, 288, "#FFFFFF", "#404040")
    p.text(21, 283, total, MONO, 11)
    p.button(20, 298, 170, 322, "Löschen Teilstr")
    p.button(180, 298, 330, 322, "Kopieren Teilstr")
    p.button(340, 298, 490, 322, "Einfügen Teilstr")
    p.rect(20, 332, 394, 366, BODY, "#C0C0C0")
    p.rect(402, 332, 775, 366, BODY, "#C0C0C0")
    p.text(26, 353, "(Fehler des Strangs, rot)", UI, 12, "#909090")
    p.text(408, 353, "(Hinweise des Strangs, orange)", UI, 12, "#909090")
    p.helpline(412)
    p.marker(1, 11, 100)
    p.marker(2, 575, 74)
    p.marker(3, 245, 102)
    p.marker(4, 11, 180)
    p.marker(5, 11, free_y - 4)
    p.marker(6, 11, 278)
    p.marker(7, 505, 310)
    p.marker(8, 11, 349)
    p.notes(458, [
        "Strangnummer; < > blättern, ^ zur Übersicht",
        "Name des Strangs (bis 75 Zeichen)",
        "Referenzstrang; leer = Hauptstrang",
        "Doppelklick öffnet die Teilstrecke (Ebene 3)",
        "freie Zeile: neue Teilstrecke anhängen",
        "Summen des Strangs, Anfangs- und Endpunkt",
        "Löschen (Entf), Vormerken zum Kopieren, Einfügen (Einfg)",
        "Meldungen: links Fehler, rechts Hinweise",
    ])
    return p


def page_section():
    p = Page(3, "Ebene 3: Teilstrecke  (Doppelklick auf eine Teilstrecke im Strang)")
    p.window(34, 446, "Kalvex-53      Teilstrecke      Beispiel", "3")
    # row 1 and 2: numbers, navigation, name
    p.text(22, 77, "S", UI_BOLD, 14)
    p.box(34, 62, 64, 82, " 2", fill=GREY_BOX, font=UI_BOLD, size=13)
    p.text(84, 77, "N", UI_BOLD, 14)
    p.box(98, 62, 128, 82, " 1", fill=GREY_BOX, font=UI_BOLD, size=13)
    p.button(22, 86, 40, 104, "<")
    p.button(44, 86, 62, 104, ">")
    p.button(86, 86, 104, 104, "<")
    p.button(108, 86, 126, 104, "^")
    p.button(130, 86, 148, 104, ">")
    p.text(170, 77, "Teilstr-Bez", UI, 13)
    p.box(240, 62, 390, 82, "Heizkörper 2")
    p.text(170, 100, "Anfang", UI, 13)
    p.box(216, 86, 256, 104, "A")
    p.text(270, 100, "Ende", UI, 13)
    p.box(300, 86, 340, 104, "HK2")
    # flows
    y = 124
    p.text(22, y, "m' [kg/h]", UI, 13)
    p.box(86, y - 14, 146, y + 4, "100")
    p.text(160, y, "V' [m3/h]", UI, 13)
    p.box(222, y - 14, 282, y + 4, "0", fill=GREY_BOX, color="#808080")
    p.text(300, y, "V' [m3/h]", UI, 13)
    p.box(362, y - 14, 430, y + 4, nt(0.102, 8, 3))
    p.text(450, y, "Parallel", UI, 13)
    p.box(502, y - 14, 532, y + 4, "1")
    p.line(20, 134, 775, 134, "#A0A0A0")
    # cross-section
    y = 152
    p.text(22, y, "Rohr/Kanal", UI_BOLD, 13)
    p.combo(100, y - 14, 230, y + 4, "Rund")
    p.text(250, y, "L [m]", UI, 13)
    p.box(290, y - 14, 340, y + 4, "6")
    p.text(356, y, "k [mm]", UI, 13)
    p.box(400, y - 14, 460, y + 4, "0,045")
    p.text(476, y, "D [m]", UI, 13)
    p.box(516, y - 14, 576, y + 4, "0,0149")
    y = 176
    res = [("Dh [m]", "  0,0149"), ("A [m2]", "0,000174"), ("v [m/s]", "   0,163"),
           ("p dyn [Pa]", "   12,98")]
    for i, (label, value) in enumerate(res):
        p.text(22 + i * 150, y, label, UI, 13)
        p.text(92 + i * 150, y, value, MONO, 11)
    y = 196
    res = [("Re", "    5882"), ("", "Turbulent"), ("lamda", "  0,0391"), ("R [Pa/m]", "   34,10")]
    for i, (label, value) in enumerate(res):
        p.text(22 + i * 150, y, label, UI, 13)
        p.text(92 + i * 150 - (70 if not label else 0), y, value, MONO, 11)
    p.text(630, y, "dpl [Pa]", UI_BOLD, 13)
    p.box(690, y - 14, 760, y + 4, "     205", font=MONO)
    p.line(20, 206, 775, 206, "#A0A0A0")
    # single resistances
    p.text(22, 222, "Einzelwiderstände", UI_BOLD, 13)
    rows = [("2,5", "Heizkörper mit Anschluss", "1"),
            ("1,5", "Bogen 90° gebogen DN 15-20", "2"), ("", "", "")]
    for k, (z, t, n) in enumerate(rows):
        yy = 242 + k * 20
        p.text(22, yy, "zeta", UI, 13)
        p.box(60, yy - 14, 110, yy + 4, z, fill=CYAN if k == 2 else "#FFFFFF")
        p.text(120, yy, t, MONO, 11)
        p.text(360, yy, "Anzahl", UI, 13)
        p.box(410, yy - 14, 440, yy + 4, n)
    p.text(480, 282, "zeta tot", UI, 13)
    p.text(535, 282, "    5,50", MONO, 11)
    p.text(630, 282, "dpz [Pa]", UI_BOLD, 13)
    p.box(690, 268, 760, 286, "      71", font=MONO)
    p.line(20, 294, 775, 294, "#A0A0A0")
    # valve
    y = 312
    p.text(22, y, "Stellorgan", UI_BOLD, 13)
    p.combo(100, y - 14, 300, y + 4, "dp aus Referenzstrang 1")
    p.text(320, y, "kv [m3/h]", UI, 13)
    p.text(380, y, "   0,495", MONO, 11)
    p.text(460, y, "zeta v", UI, 13)
    p.text(505, y, "  321,57", MONO, 11)
    y = 334
    p.text(22, y, "verwenden Stellorgan Nr.", UI, 13)
    p.box(160, y - 14, 190, y + 4, "1")
    p.text(200, y, "Typ A DN15", MONO, 11)
    p.text(320, y, "Pre", UI, 13)
    p.text(350, y, "5", MONO, 11)
    p.text(630, y, "dpk [Pa]", UI_BOLD, 13)
    p.box(690, y - 14, 760, y + 4, "    4173", font=MONO)
    p.line(20, 342, 775, 342, "#A0A0A0")
    p.text(22, 360, "Total Teilstrecke", UI_BOLD, 13)
    p.text(630, 360, "dp  [Pa]", UI_BOLD, 13)
    p.box(690, 346, 760, 364, "    4449", font=MONO)
    p.text(22, 384, "Bemerkung", UI, 13)
    p.box(100, 370, 600, 388, "Thermostatventil mit Voreinstellung")
    p.rect(20, 394, 394, 418, BODY, "#C0C0C0")
    p.rect(402, 394, 775, 418, "#D4D4D4", "#C0C0C0")
    p.text(26, 410, "(Fehler, rot)", UI, 12, "#909090")
    p.text(408, 410, "(Hinweise, orange)", UI, 12, "#909090")
    p.helpline(424, " F1 = Hilfe      F2 = Zeta-Werte")
    # resistance sketch: pipe, friction box, bracket, filled valve (dp from reference)
    p.rect(600, 60, 720, 150, "#FFFFFF")
    cx, top, w, band, row = 650, 72, 64, 28, 64
    yt, yb = top + (row - band) / 2, top + (row + band) / 2
    p.line(cx, top, cx, yt, BLUE)
    p.line(cx, top + row, cx, yb, BLUE)
    p.rect(cx - w / 2, yt, cx + w / 2, yb, "#CCCCFF")
    p.polyline([(cx, yt), (cx - w / 2, yt), (cx - w / 2, yb), (cx, yb)], BLUE, 1)
    a = band
    p.polygon([(cx - a / 2, yt), (cx + a / 2, yt), (cx, (yt + yb) / 2)], "#FF3F3F")
    p.polygon([(cx - a / 2, yb), (cx + a / 2, yb), (cx, (yt + yb) / 2)], "#FF3F3F")
    p.text(cx + 4, top + 4, "A", UI, 11)
    p.text(cx + 4, top + row + 6, "HK2", UI, 11)
    # markers and notes
    p.marker(1, 11, 95)
    p.marker(2, 405, 72)
    p.marker(3, 11, 128)
    p.marker(4, 592, 148)
    p.marker(5, 11, 236)
    p.marker(6, 11, 308)
    p.marker(7, 590, 70)
    p.marker(8, 11, 406)
    p.notes(466, [
        "S < > Strang, N < > Teilstrecke, ^ zum Strang",
        "Name; F6 fügt davor eine Teilstrecke ein",
        "m' oder V' eingeben, der andere wird gerechnet",
        "Querschnitt, L, k; F2 in D: Rohre, in k: Rauigkeit",
        "zeta und Anzahl; F2 im Feld zeta: Zeta-Werte",
        "Stellorgan-Art; F2 in Nr.: Ventiltypen; Pre = Voreinst.",
        "Skizze: Reibung, Einzelwiderstände, Stellorgan",
        "Meldungen der Teilstrecke; unten die Hilfezeile",
    ])
    return p


def page_network():
    p = Page(4, "Beispielnetz: ein Hauptstrang und zwei Nebenstränge")
    s1, s2, s3 = "#1F4FD8", "#1E9E3A", "#E07B00"
    top, bottom = 110, 330
    xk, xa, xb, xe = 90, 300, 480, 660
    # boiler
    p.rect(40, 170, 110, 270, "#F4F4F4", "#404040", 2)
    p.text(50, 225, "Kessel", UI_BOLD, 14)
    # strang 1 (main): KV - A - B - HK1 - B' - A' - KR
    p.polyline([(xk, 170), (xk, top), (xe, top), (xe, bottom), (xk, bottom), (xk, 270)], s1, 4)
    # strang 2 and 3 (side strangs)
    p.polyline([(xa, top), (xa, bottom)], s2, 4)
    p.polyline([(xb, top), (xb, bottom)], s3, 4)
    # radiators
    for x, name in ((xa, "HK2"), (xb, "HK3"), (xe, "HK1")):
        p.rect(x - 22, 175, x + 22, 235, "#FFFFFF", "#404040", 2)
        for i in range(1, 6):
            p.line(x - 22 + i * 7.3, 178, x - 22 + i * 7.3, 232, "#808080")
        p.text(x + 30, 210, "Heizkörper", UI, 12)
        # valve symbol above the radiator
        p.polygon([(x - 8, 150), (x + 8, 150), (x, 159)], "#FF3F3F")
        p.polygon([(x - 8, 168), (x + 8, 168), (x, 159)], "#FF3F3F")
    # points
    points = [("KV", xk, top), ("A", xa, top), ("B", xb, top), ("HK1", xe, 265),
              ("B'", xb, bottom), ("A'", xa, bottom), ("KR", xk, bottom),
              ("HK2", xa, 265), ("HK3", xb, 265)]
    for name, x, y in points:
        p.rect(x - 5, y - 5, x + 5, y + 5, "#FFFFFF", "#000000", 1.5)
        p.text(x + 8, y - 8 if y in (top, bottom) else y + 4, name, UI_BOLD, 14)
    # section numbers of strang 1
    for n, (x, y) in enumerate(((195, top), (390, top), (xe, 132), (xe, 300),
                                (390, bottom), (195, bottom)), 1):
        p.circle(x, y, 10, "#FFFFFF", s1)
        p.text(x - 4, y + 5, str(n), UI_BOLD, 13, s1)
    for colour, x in ((s2, xa), (s3, xb)):
        for n, y in ((1, 132), (2, 300)):
            p.circle(x, y, 10, "#FFFFFF", colour)
            p.text(x - 4, y + 5, str(n), UI_BOLD, 13, colour)
    p.text(150, 92, "Vorlauf", UI, 13, "#505050")
    p.text(150, 356, "Rücklauf", UI, 13, "#505050")
    # legend
    y = 392
    rows = [
        (s1, "Strang 1  S ref leer   KV-A-B-HK1-B'-A'-KR   6 Teilstrecken, "
             "Weg über den ungünstigsten Heizkörper"),
        (s2, "Strang 2  S ref 1      A-HK2-A'   verbraucht den Druckverlust von "
             "Strang 1 zwischen A und A' (Teilstr. 2 bis 5)"),
        (s3, "Strang 3  S ref 1      B-HK3-B'   verbraucht den Druckverlust von "
             "Strang 1 zwischen B und B' (Teilstr. 3 und 4)"),
    ]
    for colour, s in rows:
        p.line(20, y - 4, 50, y - 4, colour, 4)
        p.text(58, y, s, UI, 13)
        y += 20
    notes = [
        "Punkte, an denen Nebenstränge abzweigen oder einmünden, müssen im Referenzstrang "
        "benannt sein (A, B, B', A').",
        "An A teilt sich der Durchfluss (Verteilpunkt), an A' vereinigt er sich wieder "
        "(Mischpunkt): die Durchflüsse",
        "der Nebenstränge müssen die Änderung im Referenzstrang genau ausgleichen.",
        "Abgleich: in Strang 2 und 3 je ein Stellorgan \"dp aus Referenzstrang 1\"; "
        "das Programm wählt kv und Voreinstellung.",
        "Punktnamen höchstens 4 Zeichen; gleiche Namen im selben Strang vermeiden "
        "(Vorlauf A, Rücklauf A').",
    ]
    y = 462
    for s in notes:
        p.text(20, y, s, UI, 13)
        y += 18
    return p


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "data"
    for page in (page_overview(), page_strang(), page_section(), page_network()):
        print(page.save(folder))


if __name__ == "__main__":
    main()
