#!/usr/bin/env python3
"""Writes the four shipped catalogues (Wires.csv, S_Core.csv, F_Core.csv, Cap.csv).

Only standard dimensions and published ratings are typed in below, each table
next to the source it comes from; every other field (sections, masses, path
lengths, ScSo, estimated ripple currents) is computed here by the formulas in
README.md, so that nobody types a derived number by hand. Estimates are marked
as such.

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


def mark(estimated):
    """The Estimated field: 1 for a row whose dimensions, mass or rating the design
    uses were not taken from a published table (extrapolated, interpolated or
    fitted), empty (read as 0, and how a table gives a 0 back) for a published
    row. Estimated fields that only the design check reads (ripple current,
    ESR, tgδ, Bsat) do not set it: README.md lists them."""
    return "1" if estimated else ""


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
# Thermal class of the enamel, °C: ПЭВ-1 is insulated with polyvinylacetal
# varnish ВЛ-931 (ГОСТ 7262-78), and polyvinylacetal enamelled round copper wire
# is class 105, a temperature index of at least 105 (IEC 60317-1).
PEV1_TEMP_CLASS = 105


def interpolated_od(d):
    for (d0, od0), (d1, od1) in zip(PEV1, PEV1[1:]):
        if d0 < d < d1:
            return round(od0 + (d - d0) / (d1 - d0) * (od1 - od0), 3)
    raise ValueError(d)


def wires():
    rows = []
    sizes = [(d, od, False) for d, od in PEV1] + [(d, interpolated_od(d), True) for d in PEV1_R40]
    for d, od, interpolated in sizes:
        section = math.pi * d * d / 4                     # mm2
        enamel = math.pi * (od * od - d * d) / 4          # mm2
        g1m = COPPER_DENSITY * section + ENAMEL_DENSITY * enamel  # 1 mm2 x 1 m = 1 cm3
        rows.append([sig(section, 5), num(d, 3), num(od, 3), sig(g1m, 4), num(PEV1_TEMP_CLASS, 0),
                     mark(interpolated)])
    return rows


# ---------------------------------------------------------------------------
# Steel cores ШЛ: tape-wound shell cores, ГОСТ 22050-76 series, steel 3422.
# Centre-limb width a and strip-pack thickness b, mm; window c = a, h = 2.5 a;
# outer limbs and yokes a/2. a = 6 ... 40 are the standard's sizes as the
# handbooks give them; a = 50 and 64 (ШЛ50х50 ... ШЛ64х128) are EXTRAPOLATED: the
# same size progression carried on for mains chokes of tens of amperes, not
# found in the standard's table.
# No flux limit is given (no Bsat field): no readable table of steel 3422's
# magnetisation was found, and the design check's own limits for 3422 apply.
# Grade names the steel for the design check's core loss; the loss figures of
# each grade live in the program (src/check/core_loss.cpp), those of
# 3422 ESTIMATED there (its table, at 400 Hz, could not be read).
# ---------------------------------------------------------------------------
STEEL_GRADE = "3422"
STEEL_DENSITY = 7.65    # g/cm3
# The share of the core's section that is steel: the design computes the turns
# with 0.85 (kSteelStackingFactor, src/design/design_state.h), so the mass uses
# the same figure; handbooks give 0.88-0.91 for 0.15 mm tape of steel 3422, and
# 0.85 allows for the varnish and the looser wind of a cut core.
STACKING = 0.85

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
    50: [50, 64, 80, 100],     # EXTRAPOLATED
    64: [64, 80, 100, 128],    # EXTRAPOLATED
}
SHL_EXTRAPOLATED = (50, 64)


def steel_core(a, b):
    c, h = a, 2.5 * a
    lc = 2 * (c + h) + math.pi * a / 2                   # mm, mean path of each loop
    gst = STEEL_DENSITY * STACKING * lc * a * b / 1000   # g, both loops
    scso = (a * b / 100) * (c * h / 100)                 # cm4
    return [sig(gst, 4), sig(scso, 4), sig(lc / 10, 4), dim(a), dim(b), dim(c), dim(h),
            dim(2 * a + 2 * c), dim(h + a), f"ШЛ{dim(a)}х{dim(b)}", mark(a in SHL_EXTRAPOLATED), STEEL_GRADE]


def steel_cores():
    return [steel_core(a, b) for a, bs in SHL.items() for b in bs]


# ---------------------------------------------------------------------------
# Ferrite ring cores К D х d х h of MnZn ferrite 2000НМ, mm: the Soviet ring
# size series.
# ---------------------------------------------------------------------------
FERRITE_DENSITY = 4.9   # g/cm3
# Flux density a choke's ring must stay below, T. ESTIMATED: no table of
# 2000НМ at a working temperature could be read. SIFERRIT N48, a MnZn ferrite
# of the same permeability class (µi 2300), saturates at 420 mT at 25 °C and at
# 310 mT at 100 °C (EPCOS material table, H = 1200 A/m); chokes run hot, so the
# 100 °C value is taken.
FERRITE_BSAT_T = 0.31
# Material names the ferrite for the design check's core loss; its loss curve
# lives in the program (src/check/core_loss.cpp), ESTIMATED there as the
# published fit of 3C90, a MnZn power ferrite of the same permeability class.
FERRITE_MATERIAL = "2000НМ"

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
            dim(d), dim(D), name, num(FERRITE_BSAT_T, 2), mark(False), FERRITE_MATERIAL]


# Rings stacked two to four high make one core of the same window with a
# taller cross-section: the usual way to get a larger ferrite core than the
# ring series offers. A pile of published rings is no estimate: every figure
# follows from the ring's exactly.
STACKED = [r for r in RINGS if r[0] >= 28]


def ferrite_cores():
    rows = [ring_core(*r) for r in RINGS]
    for r in STACKED:
        for n in (2, 3, 4):
            rows.append(ring_core(*r, stack=n))
    return rows


# ---------------------------------------------------------------------------
# Capacitors. Each table gives per rating the mass in g and the case diameter
# and length in mm, the case being what the ripple-current rule below needs.
# Tags: [C1] К50-35, ОЖ0.464.214ТУ as transcribed in two public tables
# (shared/reference C1); [C3] elecond.ru К50-81 page; [C4] elecond.ru К50-86
# page; [C5] elecond.ru К50-68 page; [F1] К73-17, ТУ 6261-015-07594095-2006 as
# cited in the reference tables; [V1] Nichicon VR series data sheet (e-uvr).
# ---------------------------------------------------------------------------
# К50-35 aluminium electrolytics [C1]: rated voltage V: (capacitance µF,
# maximum mass g, D mm, L mm), as published; А and Б are modifications.
K50_35 = {
    6.3: [(47, 0.8, 6.3, 12), (100, 1, 6.3, 14), (220, 2.8, 10, 14), (470, 4, 12, 16), (1000, 5.5, 14, 19),
          (2200, 10, 16, 25), (4700, 15, 18, 30), (10000, 33, 21, 47)],
    16: [(33, 0.8, 6.3, 12), (47, 0.8, 6.3, 12), (100, 1, 6.3, 14), (220, 2.8, 10, 14), (470, 4, 12, 16),
         (1000, 7, 14, 24), (2200, 12, 16, 30), (4700, 23, 18, 45)],
    25: [(22, 0.8, 6.3, 12), (47, 1.2, 8, 12), (100, 2.8, 10, 14), (220, 4, 12, 16), (470, 5.5, 14, 19),
         (1000, 12, 16, 30), (2200, 20, 18, 40), (4700, 40, 21, 57)],
    40: [(22, 1, 6.3, 14), (47, 1.4, 8, 14), (100, 3, 10, 16), (220, 4.5, 12, 19), (470, 7, 14, 24),
         (1000, 15, 18, 30)],
    63: [(10, 0.8, 6.3, 12), (22, 1.2, 8, 12), (47, 2.8, 10, 14), (100, 3.3, 10, 19), (220, 5.5, 14, 19),
         (470, 12, 16, 30), (1000, 20, 18, 40), (2200, 40, 21, 57)],
    100: [(2.2, 0.8, 6.3, 12), (3.3, 0.8, 6.3, 12), (4.7, 0.8, 6.3, 12), (10, 1.4, 8, 14), (22, 3, 10, 16),
          (47, 4.5, 12, 19), (100, 7, 14, 24), (220, 15, 18, 30)],
    160: [(1, 0.8, 6.3, 12), (2.2, 1, 6.3, 14), (4.7, 1.4, 8, 14), (10, 3.3, 10, 19), (22, 5.5, 14, 19),
          (47, 10, 16, 25), (100, 17, 18, 35)],
    200: [(22, 5.5, 14, 19), (33, 7, 14, 24), (47, 10, 16, 25)],
    250: [(22, 7, 14, 24), (47, 15, 18, 30), (100, 30, 21, 42)],
    315: [(10, 7, 14, 24), (22, 12, 16, 30), (47, 20, 18, 40)],
}
K50_35_MODS = [  # type, voltage, capacitance, mass, D, L [C1]
    ("К50-35А", 16, 100, 1.2, 8, 12), ("К50-35А", 16, 220, 2.4, 10, 12),
    ("К50-35Б", 250, 220, 45, 25, 56), ("К50-35Б", 350, 100, 45, 25, 56), ("К50-35Б", 350, 220, 90, 32, 67),
    ("К50-35Б", 350, 330, 130, 32, 87),
]
# tgδ at 100 Hz, maximum, by rated voltage [C1]: 30 % at 6.3-16 V, 20 % at
# 25-63 V, 15 % at 100 V, 10 % from 160 V up (the Б modification included).
def k50_35_tan(u):
    return 0.30 if u <= 16 else 0.20 if u <= 63 else 0.15 if u <= 100 else 0.10


# К50-81 aluminium electrolytics [C3] (the page lost its column positions, the
# voltages were matched from its electrical table): voltage, capacitance,
# maximum mass, D, L.
K50_81 = [
    (16, 2200, 14, 18, 28), (16, 3300, 26, 18, 46), (16, 4700, 34, 21, 48), (16, 6800, 43, 21, 60),
    (25, 2200, 21, 18, 39), (25, 3300, 34, 21, 48), (25, 4700, 38, 21, 60), (40, 1000, 21, 18, 39),
    (40, 2200, 34, 21, 48), (40, 3300, 43, 21, 60), (63, 330, 14, 18, 28), (63, 470, 16, 18, 33),
    (63, 680, 26, 18, 46), (63, 1000, 34, 21, 48), (100, 330, 26, 18, 46), (100, 470, 43, 21, 60),
    (100, 680, 48, 25, 58), (100, 1000, 52, 25, 70), (160, 220, 33, 25, 40), (160, 330, 38, 25, 48),
    (160, 470, 52, 25, 70), (160, 680, 78, 25, 95), (250, 47, 16, 18, 33), (250, 100, 26, 18, 46),
    (250, 220, 43, 21, 60), (250, 330, 48, 25, 58), (250, 470, 66, 25, 80),
]
# Its electrical table [C3], as far as the stored page could be read: tgδ at
# 50 Hz by voltage (25 % at 16-25 V, 20 % at 40 V, 15 % at 63 V), and per
# rating the maximum impedance at 20 kHz, 25 °C (ohm) and the ripple current at
# 50 Hz, 85 °C (A).
K50_81_TAN = {16: 0.25, 25: 0.25, 40: 0.20, 63: 0.15}
K50_81_MEASURED = {  # (voltage, capacitance): (Z at 20 kHz, ripple current at 50 Hz)
    (16, 2200): (0.15, 1.65), (16, 3300): (0.064, 2.02), (16, 4700): (0.056, 2.54), (16, 6800): (0.039, 3.3),
    (25, 2200): (0.073, 1.82), (25, 3300): (0.053, 2.5), (25, 4700): (0.038, 3.39),
    (40, 1000): (0.084, 1.54), (40, 2200): (0.047, 2.54), (40, 3300): (0.036, 3.44),
    (63, 330): (0.145, 0.77), (63, 470): (0.11, 1.04),
}

# К50-86 screw-terminal aluminium electrolytics [C4]: voltage, capacitance,
# mass as published, D, L. tgδ 10 % at 50 Hz for the whole table; per rating
# the maximum impedance at 20 kHz, 25 °C and the ripple current at 100 Hz,
# 85 °C, where the stored page could be read.
K50_86 = [(250, 4700, 800, 65, 140), (350, 4700, 800, 65, 140), (400, 1000, 400, 65, 70),
          (400, 4700, 1100, 76, 142), (450, 4700, 960, 76, 146)]
K50_86_TAN = 0.10
K50_86_MEASURED = {(250, 4700): (0.11, 10.6), (350, 4700): (0.05, 11.6), (400, 1000): (0.16, 4.6)}
# The ripple currents of the same three cans at 50 Hz, which the rule below is
# fitted to (tgδ is given at 50 Hz).
K50_86_RIPPLE_50HZ = {(250, 4700): 8.5, (350, 4700): 9.3, (400, 1000): 3.7}

# К50-68 aluminium electrolytics [C5], 6.3-450 V, 1-15000 µF, +85 °C: tgδ at
# 50 Hz by voltage, and the largest maximum impedance its table lists at each
# capacitance (at 100 kHz up to 1000 µF, at 10 kHz above; 25 °C). The page lost
# the table's column positions, so the voltage of each impedance is unknown and
# the largest of a row is taken.
def k50_68_tan(u):
    return (0.40 if u <= 6.3 else 0.30 if u <= 25 else 0.20 if u <= 63 else 0.15 if u <= 160 else 0.10)


K50_68_Z_MAX = {1: 24.0, 2.2: 17.8, 4.7: 13.8, 10: 7.6, 22: 5.5, 47: 6.2, 100: 4.0, 220: 1.8, 470: 1.8,
                1000: 0.4, 2200: 0.2, 4700: 0.1, 10000: 0.06, 15000: 0.04}

# Where the tabulated series end (large capacitance at each voltage, and 350-
# 450 V) the catalogue lists ESTIMATED cans: not catalogue facts. Each row is
# listed as a series that is made at its voltage and capacitance (see
# estimated_series); the series' own table was not checked for the cell.
#
# Up to 100 V: voltage, capacitance, case diameter and length in mm, from a fit
# of case volume to C and U over the tabulated radial types, calibrated per
# voltage, then the smallest standard diameter with a length of at most 2.6
# diameters.
ESTIMATED_LOW_VOLTAGE = [
    (16, 10000, 25, 60), (16, 22000, 35, 60), (16, 47000, 40, 85), (25, 10000, 30, 55), (25, 22000, 35, 75),
    (40, 4700, 25, 60), (40, 10000, 35, 60), (63, 4700, 30, 70), (63, 10000, 35, 90), (100, 2200, 35, 75),
    (100, 4700, 50, 65),
]
# Not made as estimated above: 22000 and 47000 µF at 6.3 V (cases 25 x 60 and
# 30 x 75 mm). No series found makes them, so they are left out.

# From 160 V: voltage and capacitance; the case comes from hv_case. The old
# tabulated types (К50-35Б, К50-86) are two to four times the size of current
# cans of the same rating, so the volume follows current general-purpose 85 °C
# snap-in and radial cans instead: V = HV_ANCHOR_CM3 · (C / 470 µF) · (U /
# 450 V)^1.5, anchored on 470 µF 450 V in a 35 x 50 mm snap-in case. The
# exponent 1.5 is an assumption (the anodic foil's capacitance per area falls
# faster than 1/U as the forming voltage grows); it gives 200 V 1000 µF in
# 30 cm3 and 250 V 470 µF in 20 cm3, the 30 x 40 and 30 x 30 mm cases such
# series list.
ESTIMATED_HIGH_VOLTAGE = [
    (160, 1000), (160, 2200), (160, 4700), (250, 1000), (250, 2200),
    (315, 100), (315, 220), (315, 470), (315, 1000), (315, 2200),
    (350, 1), (350, 2.2), (350, 4.7), (350, 10), (350, 22), (350, 47), (350, 470), (350, 1000), (350, 2200),
    (400, 1), (400, 2.2), (400, 4.7), (400, 10), (400, 22), (400, 47), (400, 100), (400, 220), (400, 470),
    (450, 1), (450, 2.2), (450, 4.7), (450, 10), (450, 22), (450, 47), (450, 100), (450, 220), (450, 470),
    (450, 1000),
]
HV_ANCHOR = (470, 450, 35, 50)     # µF, V, D mm, L mm
HV_VOLTAGE_EXPONENT = 1.5
CAN_DIAMETERS = [6.3, 8, 10, 12.5, 16, 18, 22, 25, 30, 35, 40, 45, 50, 63.5, 76.2]   # mm
SNAP_IN_MIN_D = 22   # from here up a can is a snap-in, at most 2 diameters long


def hv_volume_cm3(u, c):
    c0, u0, d0, l0 = HV_ANCHOR
    return math.pi / 4 * d0 * d0 * l0 / 1000 * (c / c0) * (u / u0) ** HV_VOLTAGE_EXPONENT


def hv_case(u, c):
    """The smallest standard diameter whose length, rounded up to 5 mm, holds the
    volume: no shorter than the diameter nor 11 mm, no longer than 2.6 diameters
    (2 for snap-in cans)."""
    volume_mm3 = hv_volume_cm3(u, c) * 1000
    for d in CAN_DIAMETERS:
        length = max(5 * math.ceil(volume_mm3 / (math.pi / 4 * d * d) / 5), math.ceil(d), 11)
        if length <= (2 if d >= SNAP_IN_MIN_D else 2.6) * d:
            return d, length
    raise ValueError((u, c))


# The mass of every estimated can follows from its case at the density of
# current snap-in cans: Vishay BCcomponents 056/057 PSM-SI (power standard
# miniature snap-in, 85 °C), data sheet 28340, table 1, nominal case D x L mm:
# mass g. CAN_DENSITY is the least-squares fit mass = ρ · π D²/4 · L through
# these seventeen cases (1.45 g/cm3; they lie at 1.26-1.50).
SNAP_IN_MASS = {
    (22, 25): 12, (22, 30): 16, (22, 35): 20, (22, 40): 23, (25, 30): 22, (25, 35): 24, (25, 40): 27,
    (25, 50): 38, (30, 30): 30, (30, 35): 35, (30, 40): 40, (30, 45): 45, (30, 50): 50, (35, 35): 48,
    (35, 40): 55, (35, 45): 63, (35, 50): 72,
}


def can_volume_cm3(d, l):
    return math.pi / 4 * d * d * l / 1000


def fitted_density():
    pairs = [(can_volume_cm3(d, l), m) for (d, l), m in SNAP_IN_MASS.items()]
    return sum(v * m for v, m in pairs) / sum(v * v for v, m in pairs)


CAN_DENSITY = fitted_density()   # g/cm3


def estimated_cans():
    """(voltage, capacitance, D, L) of every estimated can."""
    return ESTIMATED_LOW_VOLTAGE + [(u, c, *hv_case(u, c)) for u, c in ESTIMATED_HIGH_VOLTAGE]


K50_68_MAX_UF = 15000                          # [C5]
ALS30_MIN_V = 10   # BHC ALS30/31 screw-terminal cans, 85 °C, 10-600 V, up to 1.5 F (BHC catalogue)


def estimated_series(u, c):
    """The series an estimated can is listed as: one made at that voltage and capacitance."""
    if c <= K50_68_MAX_UF:
        return "К50-68"
    if u >= ALS30_MIN_V:
        return "ALS30"
    raise ValueError((u, c))


def estimated_tan(series, u):
    """tgδ at 50 Hz of an estimated can: the К50-68 limit (ALS30 taken as К50-68)."""
    return k50_68_tan(u)


def floor_sig(x, digits):
    """x cut down to `digits` significant digits: a written bound that still holds."""
    scale = 10 ** (digits - 1 - math.floor(math.log10(x)))
    return math.floor(x * scale * (1 + 1e-12)) / scale


def esr_bound(tan, hz, c_uf):
    """The largest ESR a capacitor of this tgδ at hz can have: ESR <= tgδ/(2π f C),
    since the ESR is the loss tgδ measures, less nothing (lcfilter-catalog
    refuses a row above it)."""
    return floor_sig(tan / (2 * math.pi * hz * c_uf * 1e-6), 3)


def estimated_esr(c, tan, hz):
    """Impedance floor of an estimated can: the К50-68 table's largest at the nearest
    capacitance not above it, but no more than its own tgδ allows (the table's
    figures are the largest of a row of voltages; a high-voltage can's tgδ is
    the smaller)."""
    listed = sorted(K50_68_Z_MAX)
    return min(K50_68_Z_MAX[max(x for x in listed if x <= c)], esr_bound(tan, hz, c))


# Ripple current where no maker rates it: the heat a can sheds grows with its
# surface A, so a can of a given kind carries I = k sqrt(A / ESR), ESR = tgδ /
# (2 pi f C) at the frequency f of its tgδ, the current then rated at f. k comes
# from cans whose maker rates the current, of the same case size: Nichicon VR
# 1000 µF 16 V 10 x 16 mm, 0.79 A at 120 Hz, 85 °C, tgδ 0.20 at 120 Hz [V1] for
# cases under 18 mm; the median of the К50-81 ratings above [C3] for 18-25 mm;
# the median of the three К50-86 ratings [C4] for larger cans.
VR_ANCHOR = (1000, 16, 10, 16, 0.20, 120, 0.79)   # µF, V, D, L, tgδ, Hz, A [V1]


def can_surface_cm2(d, l):
    return (math.pi * d * l + math.pi * d * d / 2) / 100


def esr_from_tan(tan, hz, c_uf):
    return tan / (2 * math.pi * hz * c_uf * 1e-6)


def thermal_k(c_uf, d, l, tan, hz, amps):
    return amps * math.sqrt(esr_from_tan(tan, hz, c_uf) / can_surface_cm2(d, l))


def median(values):
    v = sorted(values)
    return (v[len(v) // 2] + v[(len(v) - 1) // 2]) / 2


K_SMALL = thermal_k(*VR_ANCHOR[:1], *VR_ANCHOR[2:])
K_RADIAL = median([thermal_k(c, d, l, K50_81_TAN[u], 50, K50_81_MEASURED[(u, c)][1])
                   for u, c, m, d, l in K50_81 if (u, c) in K50_81_MEASURED])
K_SCREW = median([thermal_k(c, d, l, K50_86_TAN, 50, K50_86_RIPPLE_50HZ[(u, c)])
                  for u, c, m, d, l in K50_86 if (u, c) in K50_86_RIPPLE_50HZ])


def estimated_ripple(c_uf, d, l, tan, hz):
    k = K_SMALL if d < 18 else K_RADIAL if d <= 25 else K_SCREW
    return k * math.sqrt(can_surface_cm2(d, l) / esr_from_tan(tan, hz, c_uf))


# К73-17 metallized polyester film [F1]: the ratings of the series per voltage
# (E6 values); tgδ at most 0.008 at 1 kHz. No size table was found: the box is
# estimated from a volume that grows with C·t² (film thickness t per voltage),
# anchored on a 0.47 µF 630 V body of 26 x 15 x 9 mm, and the mass from it at
# 1.4 g/cm3. No impedance or ripple rating was found either: the ESR stays
# empty (the check derives it from tgδ at each frequency), and the ripple
# current is ESTIMATED at the frequency of the tgδ as the current whose loss
# tgδ/(2πfC)·I² the box sheds per unit surface as a small 85 °C can sheds it at
# its rated current (K_SMALL).
FILM_RANGE = {63: (0.1, 4.7), 160: (0.047, 2.2), 250: (0.01, 2.2), 400: (0.0047, 1.0),
              630: (0.001, 0.47)}
FILM_UM = {63: 2.5, 160: 4.0, 250: 5.0, 400: 8.0, 630: 12.0}
FILM_TAN = (0.008, 1000)
E6 = [1.0, 1.5, 2.2, 3.3, 4.7, 6.8]


def film_box(c_uf, volts):
    """Length, height and thickness of the estimated box, mm."""
    eps = 8.854e-12 * 3.3
    active = lambda c, t: c * 1e-6 * (t * 1e-6) ** 2 / eps * 1e6        # cm3
    pack = (26 * 15 * 9 / 1000 - 0.15) / active(0.47, FILM_UM[630])
    volume = pack * active(c_uf, FILM_UM[volts]) + 0.15                  # cm3
    length = max(7.5, round((volume * 1000 / (0.58 * 0.35)) ** (1 / 3) * 2) / 2)
    thick = max(3.5, round(0.35 * length * 2) / 2)
    height = max(6.0, round(volume * 1000 / (length * thick) * 2) / 2)
    return length, height, thick


def film_mass(c_uf, volts):
    length, height, thick = film_box(c_uf, volts)
    return 1.4 * length * height * thick / 1000


def film_ripple(c_uf, volts):
    length, height, thick = film_box(c_uf, volts)
    surface_cm2 = 2 * (length * height + length * thick + height * thick) / 100
    return K_SMALL * math.sqrt(surface_cm2 / esr_from_tan(*FILM_TAN, c_uf))


CAP_HEADER = ["Capacity", "Voltage", "Mass", "Type", "Kind", "TanDelta", "TanDeltaFreq", "ESR", "RippleCur",
              "RippleFreq", "Estimated"]


class Cap:
    """One capacitor row; `ripple_rated` when a maker rates its ripple current."""

    def __init__(self, c, u, mass, series, kind, tan, tan_hz, esr=None, ripple=None, ripple_hz=None,
                 estimated=False, ripple_rated=False):
        self.c, self.u, self.mass, self.series, self.kind = c, u, mass, series, kind
        self.tan, self.tan_hz, self.esr = tan, tan_hz, esr
        self.ripple, self.ripple_hz = ripple, ripple_hz
        self.estimated, self.ripple_rated = estimated, ripple_rated

    def row(self):
        return [num(self.c, 2) if self.kind == "electrolytic" else sig(self.c, 3), num(self.u, 1), self.mass,
                self.series, self.kind, num(self.tan, 3), num(self.tan_hz, 0),
                "" if self.esr is None else sig(self.esr, 3),
                "" if self.ripple is None else sig(self.ripple, 3),
                "" if self.ripple is None else num(self.ripple_hz, 0), mark(self.estimated)]


def film_capacitors():
    caps = []
    for u, (low, high) in FILM_RANGE.items():
        for decade in (0.001, 0.01, 0.1, 1.0):
            for m in E6:
                c = round(m * decade, 6)
                if low - 1e-12 <= c <= high + 1e-12:   # the box and so the mass are ESTIMATED
                    caps.append(Cap(c, u, num(film_mass(c, u), 2), "К73-17", "film", *FILM_TAN, None,
                                    film_ripple(c, u), FILM_TAN[1], estimated=True))
    return caps


def electrolytics():
    caps = []
    for u, c, m, d, l in K50_81:
        tan = K50_81_TAN.get(u, k50_35_tan(u))   # 100-250 V: ESTIMATED as К50-35's limit
        if (u, c) in K50_81_MEASURED:
            z, amps = K50_81_MEASURED[(u, c)]
            caps.append(Cap(c, u, num(m, 0), "К50-81", "electrolytic", tan, 50, z, amps, 50, ripple_rated=True))
        else:   # ripple ESTIMATED, no impedance read
            caps.append(Cap(c, u, num(m, 0), "К50-81", "electrolytic", tan, 50, None,
                            estimated_ripple(c, d, l, tan, 50), 50))
    for u, c, m, d, l in K50_86:
        if (u, c) in K50_86_MEASURED:
            z, amps = K50_86_MEASURED[(u, c)]
            # The maker's impedance of 250 V 4700 µF, 0.11 ohm, exceeds the
            # 0.068 ohm its own tgδ allows: the two published figures cannot
            # both hold, and the ESR is left out for the check to take tgδ's.
            esr = z if z <= esr_bound(K50_86_TAN, 50, c) else None
            caps.append(Cap(c, u, num(m, 0), "К50-86", "electrolytic", K50_86_TAN, 50, esr, amps, 100,
                            ripple_rated=True))
        else:   # ripple ESTIMATED, no impedance read
            caps.append(Cap(c, u, num(m, 0), "К50-86", "electrolytic", K50_86_TAN, 50, None,
                            estimated_ripple(c, d, l, K50_86_TAN, 50), 50))
    for u, c, diameter, length in estimated_cans():   # every field ESTIMATED
        series = estimated_series(u, c)
        tan = estimated_tan(series, u)
        caps.append(Cap(c, u, sig(CAN_DENSITY * can_volume_cm3(diameter, length), 3), series, "electrolytic",
                        tan, 50, estimated_esr(c, tan, 50), estimated_ripple(c, diameter, length, tan, 50), 50,
                        estimated=True))
    for u, values in K50_35.items():   # ripple ESTIMATED
        for c, m, d, l in values:
            tan = k50_35_tan(u)
            caps.append(Cap(c, u, num(m, 2), "К50-35", "electrolytic", tan, 100, None,
                            estimated_ripple(c, d, l, tan, 100), 100))
    for t, u, c, m, d, l in K50_35_MODS:   # ripple ESTIMATED
        tan = k50_35_tan(u)
        caps.append(Cap(c, u, num(m, 2), t, "electrolytic", tan, 100, None, estimated_ripple(c, d, l, tan, 100),
                        100))
    return caps


def ripple_series_key(cap):
    """A voltage series: one type at one voltage, its ripple rated at one frequency.
    К50-35 and its modifications are one series."""
    return cap.series.rstrip("АБ"), cap.u, cap.ripple_hz


def monotone_ripple(caps):
    """Raises each estimated ripple current to the largest of the smaller cans of its
    voltage series: the rule's constant changes with the case's diameter, and a
    larger can sheds at least the heat of a smaller one of the same series."""
    series = {}
    for cap in caps:
        if cap.ripple is not None:
            series.setdefault(ripple_series_key(cap), []).append(cap)
    for members in series.values():
        below = 0   # the largest rating of the smaller capacitances
        for c in sorted({cap.c for cap in members}):
            same = [cap for cap in members if cap.c == c]
            for cap in same:
                if not cap.ripple_rated:
                    cap.ripple = max(cap.ripple, below)
            below = max([below] + [float(sig(cap.ripple, 3)) for cap in same])
    return caps


def capacitors():
    return [cap.row() for cap in film_capacitors() + monotone_ripple(electrolytics())]


def main():
    write("Wires.csv", ["Section", "Diam", "Iso_Diam", "G1m", "TempClass", "Estimated"], wires(),
          key=lambda r: float(r[0]))
    write("S_Core.csv", ["Gst", "ScSo", "Lc", "Size_a", "Size_b", "Size_c", "Size_h", "Size_cc",
                         "Size_hh", "TypeSize", "Estimated", "Grade"], steel_cores(), key=lambda r: (float(r[0]), float(r[1])))
    write("F_Core.csv", ["Gst", "ScSo", "Lc", "Size_a", "Size_b", "Size_d", "Size_dd", "TypeSize", "Bsat",
                         "Estimated", "Material"],
          ferrite_cores(), key=lambda r: (float(r[0]), float(r[1])))
    # Same capacitance: the lower rating (the lighter can) first, since the
    # first capacitor that qualifies is the one taken.
    write("Cap.csv", CAP_HEADER, capacitors(),
          key=lambda r: (float(r[0]), float(r[1]), float(r[2])))


if __name__ == "__main__":
    main()
