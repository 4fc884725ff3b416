#!/usr/bin/env python3
"""Writes the four shipped catalogues (Wires.csv, S_Core.csv, F_Core.csv, Cap.csv).

Only standard dimensions and published ratings are typed in below, each table
next to the source it comes from; every other field (sections, masses, path
lengths, ScSo) is computed here by the formulas in README.md, so that nobody
types a derived number by hand. Estimates are marked as such.

    python3 data/generate.py        # rewrites the CSV files beside this script

The CSV files are committed; the build turns them into Paradox tables.
"""
import csv
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def num(x, digits):
    """x rounded to `digits` decimals, written without trailing zeros."""
    s = f"{round(x, digits):.{digits}f}"
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def sig(x, digits):
    """x to `digits` significant digits, in plain decimal notation."""
    if x == 0:
        return "0"
    return num(x, max(0, digits - 1 - math.floor(math.log10(abs(x)))))


def dim(x):
    """A dimension in a designation: 17.5 stays 17.5, 20.0 becomes 20."""
    return num(x, 1)


def write(name, header, rows, key):
    rows = sorted(rows, key=key)
    with open(os.path.join(HERE, name), "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(header)
        w.writerows(rows)
    print(f"{name}: {len(rows)} records")


# ---------------------------------------------------------------------------
# Winding wire ПЭВ-1: enamelled round copper wire, insulation class "тип 1".
# Nominal diameter and maximum outer diameter, mm. Sources: ГОСТ Р МЭК
# 60317-0-1-2022 table 1 (0.315-2.5 mm); IEC 60317-0-1 table 1 (0.05-0.28 mm).
# R40 intermediate sizes: outer diameter interpolated between R20 neighbours.
# ---------------------------------------------------------------------------
COPPER_DENSITY = 8.89   # g/cm3
ENAMEL_DENSITY = 1.30   # g/cm3, polyvinylacetal enamel

PEV1 = [
    (0.050, 0.060), (0.056, 0.067), (0.063, 0.076), (0.071, 0.084), (0.080, 0.094),
    (0.090, 0.105), (0.100, 0.117), (0.112, 0.130), (0.125, 0.144), (0.140, 0.160),
    (0.160, 0.182), (0.180, 0.204), (0.200, 0.226), (0.224, 0.252), (0.250, 0.281),
    (0.280, 0.312), (0.315, 0.349), (0.355, 0.392), (0.400, 0.439), (0.450, 0.491),
    (0.500, 0.544), (0.560, 0.606), (0.630, 0.679), (0.710, 0.762), (0.800, 0.855),
    (0.900, 0.959), (1.000, 1.062), (1.120, 1.184), (1.250, 1.316), (1.400, 1.468),
    (1.600, 1.670), (1.800, 1.872), (2.000, 2.074), (2.240, 2.316), (2.500, 2.578),
]
PEV1_R40 = [0.75, 0.85, 0.95, 1.06, 1.18, 1.32, 1.50, 1.70, 1.90, 2.12, 2.36]


def interpolated_od(d):
    for (d0, od0), (d1, od1) in zip(PEV1, PEV1[1:]):
        if d0 < d < d1:
            return round(od0 + (d - d0) / (d1 - d0) * (od1 - od0), 3)
    raise ValueError(d)


def wires():
    rows = []
    for d, od in PEV1 + [(d, interpolated_od(d)) for d in PEV1_R40]:
        section = math.pi * d * d / 4                     # mm2
        enamel = math.pi * (od * od - d * d) / 4          # mm2
        g1m = COPPER_DENSITY * section + ENAMEL_DENSITY * enamel  # 1 mm2 x 1 m = 1 cm3
        rows.append([sig(section, 5), num(d, 3), num(od, 3), sig(g1m, 4)])
    return rows


# ---------------------------------------------------------------------------
# Steel cores ШЛ: tape-wound shell cores, ГОСТ 22050-76 series, steel 3422.
# Centre-limb width a and strip-pack thickness b, mm; window c = a, h = 2.5 a;
# outer limbs and yokes a/2. a = 50 and 64 continue the size progression for
# mains chokes of tens of amperes (not checked against the standard's table).
# ---------------------------------------------------------------------------
STEEL_DENSITY = 7.65    # g/cm3
STACKING = 0.90         # 0.15 mm tape of steel 3422

SHL = {
    6: [6.5, 8, 10, 12.5],
    8: [8, 10, 12.5, 16],
    10: [10, 12.5, 16, 20],
    12: [12.5, 16, 20, 25],
    16: [16, 20, 25, 32],
    20: [20, 25, 32, 40],
    25: [25, 32, 40, 50],
    32: [32, 40, 50, 64],
    40: [40, 50, 64, 80],
    50: [50, 64, 80, 100],
    64: [64, 80, 100, 128],
}


def steel_core(a, b):
    c, h = a, 2.5 * a
    lc = 2 * (c + h) + math.pi * a / 2                   # mm, mean path of each loop
    gst = STEEL_DENSITY * STACKING * lc * a * b / 1000   # g, both loops
    scso = (a * b / 100) * (c * h / 100)                 # cm4
    return [sig(gst, 4), sig(scso, 4), sig(lc / 10, 4), dim(a), dim(b), dim(c), dim(h),
            dim(2 * a + 2 * c), dim(h + a), f"ШЛ{dim(a)}х{dim(b)}"]


def steel_cores():
    return [steel_core(a, b) for a, bs in SHL.items() for b in bs]


# ---------------------------------------------------------------------------
# Ferrite ring cores К D х d х h of MnZn ferrite 2000НМ, mm: the Soviet ring
# size series.
# ---------------------------------------------------------------------------
FERRITE_DENSITY = 4.9   # g/cm3

RINGS = [
    (4, 2.5, 1.2), (4, 2.5, 1.6), (5, 3, 1), (5, 3, 1.5), (7, 4, 2),
    (10, 6, 3), (10, 6, 4.5), (10, 6, 5), (12, 5, 5.5), (12, 6, 4.5), (12, 8, 3),
    (16, 8, 6), (16, 10, 4.5), (17.5, 8.2, 5), (20, 10, 5), (20, 12, 6),
    (28, 16, 9), (31, 18.5, 7), (32, 16, 8), (32, 16, 12), (32, 20, 6), (32, 20, 9),
    (38, 24, 7), (40, 25, 7.5), (40, 25, 11), (45, 28, 8), (45, 28, 12), (45, 28, 16),
    (65, 40, 6), (65, 40, 9), (65, 40, 10), (65, 40, 12), (65, 40, 15),
    (65, 50, 6), (65, 50, 9), (65, 50, 12), (80, 50, 7.5), (80, 50, 11), (80, 50, 12),
    (100, 60, 7.5), (100, 60, 10), (100, 60, 15), (125, 80, 8), (125, 80, 12), (125, 80, 18),
]


def ring_path(D, d, h):
    """Effective magnetic path length of a ring, IEC 60205, mm."""
    ln = math.log(D / d)
    c1 = 2 * math.pi / (h * ln)
    c2 = 4 * math.pi * (1 / d - 1 / D) / (h * h * ln ** 3)
    return c1 * c1 / c2


def ring_core(D, d, h, stack=1):
    a, b = (D - d) / 2, h * stack                        # cross-section sides, mm
    gst = FERRITE_DENSITY * math.pi / 4 * (D * D - d * d) * b / 1000   # g
    scso = (a * b / 100) * (math.pi * d * d / 4 / 100)  # cm4
    name = f"К{dim(D)}х{dim(d)}х{dim(h)}"
    if stack > 1:
        name = f"{stack}х{name}"
    return [sig(gst, 4), sig(scso, 4), sig(ring_path(D, d, h) / 10, 4), dim(a), dim(b),
            dim(d), dim(D), name]


# Rings stacked two to four high make one core of the same window with a
# taller cross-section: the usual way to get a larger ferrite core than the
# ring series offers.
STACKED = [r for r in RINGS if r[0] >= 28]


def ferrite_cores():
    rows = [ring_core(*r) for r in RINGS]
    for r in STACKED:
        for n in (2, 3, 4):
            rows.append(ring_core(*r, stack=n))
    return rows


# ---------------------------------------------------------------------------
# Capacitors. К50-35 aluminium electrolytics, ОЖ0.464.214ТУ: rated voltage V,
# capacitance µF, maximum mass g as published; А and Б are modifications.
# ---------------------------------------------------------------------------
K50_35 = {  # voltage: [(capacitance, mass), ...]
    6.3: [(47, 0.8), (100, 1), (220, 2.8), (470, 4), (1000, 5.5), (2200, 10), (4700, 15),
          (10000, 33)],
    16: [(33, 0.8), (47, 0.8), (100, 1), (220, 2.8), (470, 4), (1000, 7), (2200, 12),
         (4700, 23)],
    25: [(22, 0.8), (47, 1.2), (100, 2.8), (220, 4), (470, 5.5), (1000, 12), (2200, 20),
         (4700, 40)],
    40: [(22, 1), (47, 1.4), (100, 3), (220, 4.5), (470, 7), (1000, 15)],
    63: [(10, 0.8), (22, 1.2), (47, 2.8), (100, 3.3), (220, 5.5), (470, 12), (1000, 20),
         (2200, 40)],
    100: [(2.2, 0.8), (3.3, 0.8), (4.7, 0.8), (10, 1.4), (22, 3), (47, 4.5), (100, 7),
          (220, 15)],
    160: [(1, 0.8), (2.2, 1), (4.7, 1.4), (10, 3.3), (22, 5.5), (47, 10), (100, 17)],
    200: [(22, 5.5), (33, 7), (47, 10)],
    250: [(22, 7), (47, 15), (100, 30)],
    315: [(10, 7), (22, 12), (47, 20)],
}
K50_35_MODS = [  # type, voltage, capacitance, mass
    ("К50-35А", 16, 100, 1.2), ("К50-35А", 16, 220, 2.4),
    ("К50-35Б", 250, 220, 45), ("К50-35Б", 350, 100, 45), ("К50-35Б", 350, 220, 90),
    ("К50-35Б", 350, 330, 130),
]


# К50-81 aluminium electrolytics (elecond.ru; the page lost its column
# positions, the voltages were matched from its electrical table): voltage,
# capacitance, maximum mass.
K50_81 = [
    (16, 2200, 14), (16, 3300, 26), (16, 4700, 34), (16, 6800, 43), (25, 2200, 21),
    (25, 3300, 34), (25, 4700, 38), (40, 1000, 21), (40, 2200, 34), (40, 3300, 43),
    (63, 330, 14), (63, 470, 16), (63, 680, 26), (63, 1000, 34), (100, 330, 26),
    (100, 470, 43), (100, 680, 48), (100, 1000, 52), (160, 220, 33), (160, 330, 38),
    (160, 470, 52), (160, 680, 78), (250, 47, 16), (250, 100, 26), (250, 220, 43),
    (250, 330, 48), (250, 470, 66),
]

# К50-86 screw-terminal aluminium electrolytics (elecond.ru): voltage,
# capacitance, mass as published.
K50_86 = [(250, 4700, 800), (350, 4700, 800), (400, 1000, 400), (400, 4700, 1100),
          (450, 4700, 960)]

# Where the tabulated series end (large capacitance at each voltage, and 350-
# 450 V): voltage, capacitance, case diameter and length in mm. These cases are
# ESTIMATED, not catalogue facts: a fit of case volume to C and U over the
# tabulated radial types, calibrated per voltage, then the smallest standard
# diameter with a length of at most 2.6 diameters. The mass follows from the
# case at the 1.8 g/cm3 that the tabulated types show on average. A case of up
# to 21 mm is a radial can of the К50-35 kind, a larger one a screw-terminal
# can of the К50-86 kind. Without these the first capacitor that qualifies
# would often be a kilogram can of far too high a voltage.
ESTIMATED = [
    (6.3, 22000, 25, 60), (6.3, 47000, 30, 75), (16, 10000, 25, 60), (16, 22000, 35, 60),
    (16, 47000, 40, 85), (25, 10000, 30, 55), (25, 22000, 35, 75), (40, 4700, 25, 60),
    (40, 10000, 35, 60), (63, 4700, 30, 70), (63, 10000, 35, 90), (100, 2200, 35, 75),
    (100, 4700, 50, 65), (160, 1000, 35, 70), (160, 2200, 40, 95), (160, 4700, 50, 115),
    (250, 1000, 35, 75), (250, 2200, 50, 70), (315, 100, 25, 40), (315, 220, 30, 55),
    (315, 470, 35, 70), (315, 1000, 40, 100), (315, 2200, 50, 120),
    (350, 1, 8, 15), (350, 2.2, 10, 20), (350, 4.7, 12, 25), (350, 10, 14, 30),
    (350, 22, 18, 35), (350, 47, 21, 45), (350, 470, 40, 80), (350, 1000, 50, 90),
    (350, 2200, 65, 100),
    (400, 1, 8, 20), (400, 2.2, 10, 20), (400, 4.7, 12, 25), (400, 10, 14, 35),
    (400, 22, 18, 40), (400, 47, 25, 40), (400, 100, 30, 50), (400, 220, 35, 65),
    (400, 470, 40, 90),
    (450, 1, 8, 20), (450, 2.2, 10, 25), (450, 4.7, 12, 30), (450, 10, 16, 30),
    (450, 22, 18, 45), (450, 47, 25, 45), (450, 100, 30, 55), (450, 220, 35, 75),
    (450, 470, 50, 65), (450, 1000, 50, 120),
]
CAN_DENSITY = 1.8       # g/cm3
RADIAL_MAX_DIAMETER = 21  # mm

# К73-17 metallized polyester film: the ratings of the series per voltage (E6
# values). No size table was found: the mass is estimated from a box volume
# that grows with C·t² (film thickness t per voltage), anchored on a 0.47 µF
# 630 V body of 26 x 15 x 9 mm, at 1.4 g/cm3.
FILM_RANGE = {63: (0.1, 4.7), 160: (0.047, 2.2), 250: (0.01, 2.2), 400: (0.0047, 1.0),
              630: (0.001, 0.47)}
FILM_UM = {63: 2.5, 160: 4.0, 250: 5.0, 400: 8.0, 630: 12.0}
E6 = [1.0, 1.5, 2.2, 3.3, 4.7, 6.8]


def film_mass(c_uf, volts):
    eps = 8.854e-12 * 3.3
    active = lambda c, t: c * 1e-6 * (t * 1e-6) ** 2 / eps * 1e6        # cm3
    pack = (26 * 15 * 9 / 1000 - 0.15) / active(0.47, FILM_UM[630])
    volume = pack * active(c_uf, FILM_UM[volts]) + 0.15                  # cm3
    length = max(7.5, round((volume * 1000 / (0.58 * 0.35)) ** (1 / 3) * 2) / 2)
    thick = max(3.5, round(0.35 * length * 2) / 2)
    height = max(6.0, round(volume * 1000 / (length * thick) * 2) / 2)
    return 1.4 * length * height * thick / 1000


def film_capacitors():
    rows = []
    for u, (low, high) in FILM_RANGE.items():
        for decade in (0.001, 0.01, 0.1, 1.0):
            for m in E6:
                c = round(m * decade, 6)
                if low - 1e-12 <= c <= high + 1e-12:
                    rows.append([sig(c, 3), num(u, 0), num(film_mass(c, u), 2), "К73-17"])
    return rows


def capacitors():
    rows = film_capacitors()
    for u, c, m in K50_81:
        rows.append([num(c, 2), num(u, 0), num(m, 0), "К50-81"])
    for u, c, m in K50_86:
        rows.append([num(c, 2), num(u, 0), num(m, 0), "К50-86"])
    for u, c, diameter, length in ESTIMATED:
        mass = CAN_DENSITY * math.pi / 4 * diameter * diameter * length / 1000
        kind = "К50-35" if diameter <= RADIAL_MAX_DIAMETER else "К50-86"
        rows.append([num(c, 2), num(u, 1), sig(mass, 3), kind])
    for u, values in K50_35.items():
        for c, m in values:
            rows.append([num(c, 2), num(u, 1), num(m, 2), "К50-35"])
    for t, u, c, m in K50_35_MODS:
        rows.append([num(c, 2), num(u, 1), num(m, 2), t])
    return rows


def main():
    write("Wires.csv", ["Section", "Diam", "Iso_Diam", "G1m"], wires(),
          key=lambda r: float(r[0]))
    write("S_Core.csv", ["Gst", "ScSo", "Lc", "Size_a", "Size_b", "Size_c", "Size_h", "Size_cc",
                         "Size_hh", "TypeSize"], steel_cores(), key=lambda r: (float(r[0]), float(r[1])))
    write("F_Core.csv", ["Gst", "ScSo", "Lc", "Size_a", "Size_b", "Size_d", "Size_dd", "TypeSize"],
          ferrite_cores(), key=lambda r: (float(r[0]), float(r[1])))
    # Same capacitance: the lower rating (the lighter can) first, since the
    # first capacitor that qualifies is the one taken.
    write("Cap.csv", ["Capacity", "Voltage", "Mass", "Type"], capacitors(),
          key=lambda r: (float(r[0]), float(r[1]), float(r[2])))


if __name__ == "__main__":
    main()
