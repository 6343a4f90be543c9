#!/usr/bin/python3
# Writes aster1_kir1_reference.csv from aster1_ecef.csv (the scenario model's Earth-fixed track of
# Aster-1) and KIR-1 of examples/default-scenario.json: the station's Earth-fixed position from
# pyproj (WGS 84 geodetic EPSG:4979 -> geocentric EPSG:4978), the east-north-up rotation written
# here, azimuth / elevation / range at every track sample with elevation 1 to 85 deg, and the
# passes of the scenario's span found by a 1 s scan of the track (cubic Hermite between samples),
# crossings refined by bisection, with KIR-1's horizon mask (linear in azimuth, wrapping at 360)
# and its AOS / LOS minimum elevations.
# Run: /usr/bin/python3 make_contacts_reference.py > aster1_kir1_reference.csv
import csv
import datetime
import json
import math
import os

import numpy
import pyproj

here = os.path.dirname(os.path.abspath(__file__))
scenario = json.load(open(os.path.join(here, "..", "..", "..", "examples", "default-scenario.json")))
site = scenario["sites"][0]
antenna = [a for a in site["antennas"] if a["name"] == "KIR-1"][0]
lat, lon = antenna.get("latitudeDeg", site["latitudeDeg"]), antenna.get("longitudeDeg", site["longitudeDeg"])
height_m = 1000.0 * antenna.get("heightKm", site["heightKm"])
mask = [(p["azimuthDeg"], p["elevationDeg"]) for p in antenna.get("mask", [])]
em = antenna.get("elevationMask", {})
enabled = em.get("enabled", False) if em else False
aos_min, los_min = em.get("aosDeg", 0.0), em.get("losDeg", 0.0)

base = datetime.datetime(1899, 12, 30)
def automation(text):
    return (datetime.datetime.strptime(text, "%Y-%m-%dT%H:%M:%SZ") - base).total_seconds() / 86400.0
span_start, span_end = automation(scenario["timeSpan"]["start"]), automation(scenario["timeSpan"]["end"])

to_ecef = pyproj.Transformer.from_crs("EPSG:4979", "EPSG:4978", always_xy=True)
station = numpy.array(to_ecef.transform(lon, lat, height_m))
p, l = math.radians(lat), math.radians(lon)
east = numpy.array([-math.sin(l), math.cos(l), 0.0])
north = numpy.array([-math.sin(p) * math.cos(l), -math.sin(p) * math.sin(l), math.cos(p)])
up = numpy.array([math.cos(p) * math.cos(l), math.cos(p) * math.sin(l), math.sin(p)])

def look(position_m):
    d = position_m - station
    e, n, u = d @ east, d @ north, d @ up
    az = math.degrees(math.atan2(e, n)) % 360.0
    return az, math.degrees(math.atan2(u, math.hypot(e, n))), float(numpy.linalg.norm(d))

def mask_at(az):
    if not mask:
        return 0.0
    if len(mask) == 1:
        return mask[0][1]
    pts = mask + [(mask[0][0] + 360.0, mask[0][1])]
    a = az if az >= mask[0][0] else az + 360.0
    for (a0, e0), (a1, e1) in zip(pts, pts[1:]):
        if a0 <= a <= a1:
            return e0 + (e1 - e0) * (a - a0) / (a1 - a0)
    return mask[-1][1]

def threshold(az, minimum):
    m = mask_at(az)
    return max(m, minimum) if enabled else m

rows = [r for r in csv.reader(l for l in open(os.path.join(here, "aster1_ecef.csv")) if not l.startswith("#"))][1:]
track = [(float(r[0]), numpy.array([float(x) * 1000 for x in r[1:4]]), numpy.array([float(x) * 1000 for x in r[4:7]]))
         for r in rows]

def state(date):
    # Cubic Hermite between the two samples around date, in seconds.
    for (t0, p0, v0), (t1, p1, v1) in zip(track, track[1:]):
        if t0 <= date <= t1:
            h = (t1 - t0) * 86400.0
            s = (date - t0) * 86400.0 / h
            h00, h10, h01, h11 = 2*s**3 - 3*s**2 + 1, s**3 - 2*s**2 + s, -2*s**3 + 3*s**2, s**3 - s**2
            return h00 * p0 + h10 * h * v0 + h01 * p1 + h11 * h * v1
    raise ValueError("outside the track")

def margin(date, minimum):
    az, el, _ = look(state(date))
    return el - threshold(az, minimum)

def refine(a, b, f):
    # f(a) and f(b) differ in sign; the later end of a 1 ms bracket.
    fa = f(a) > 0
    while (b - a) * 86400.0 > 1e-3:
        m = 0.5 * (a + b)
        if (f(m) > 0) == fa:
            a = m
        else:
            b = m
    return b

print("# source: make_contacts_reference.py, pyproj %s (PROJ %s), numpy %s" % (pyproj.__version__, pyproj.proj_version_str, numpy.__version__))
print("# station KIR-1: geodetic %.6f deg, %.6f deg, %.1f m on WGS 84; ECEF from pyproj; ENU rotation and angles here" % (lat, lon, height_m))
print("# look,automation date,azimuth deg (from north through east),elevation deg,range km (track samples, elevation 1 to 85 deg)")
print("# pass,AOS automation date,LOS automation date (mask %s, minimum elevation %s, AOS %g, LOS %g deg)" % (mask, enabled, aos_min, los_min))
for t, pos, _ in track:
    az, el, rng = look(pos)
    if 1.0 <= el <= 85.0:
        print("look,%.13f,%.8f,%.8f,%.6f" % (t, az, el, rng / 1000.0))

step = 1.0 / 86400.0
first, last = track[0][0], track[-1][0]
assert margin(first, min(aos_min, los_min)) < -1.0, "the track must start outside any pass"
t = first
passes = []
aos_f = lambda d: margin(d, aos_min)
los_f = lambda d: margin(d, los_min)
prev = aos_f(t)
while t + step < last:
    nxt = t + step
    cur = aos_f(nxt)
    if prev <= 0 < cur:
        aos = refine(t, nxt, aos_f)
        # Culmination: the elevation stops rising.
        c = aos
        el_prev = look(state(c))[1]
        while c + step < last:
            el = look(state(c + step))[1]
            if el <= el_prev:
                break
            c, el_prev = c + step, el
        # Refine the maximum within the last two steps by golden-section-free ternary search.
        lo, hi = c - step, c + step
        while (hi - lo) * 86400.0 > 1e-3:
            m1, m2 = lo + (hi - lo) / 3, hi - (hi - lo) / 3
            if look(state(m1))[1] < look(state(m2))[1]:
                lo = m1
            else:
                hi = m2
        top = 0.5 * (lo + hi)
        if los_f(top) < 0:
            los = top
        else:
            u = top
            while u + step < last and los_f(u + step) >= 0:
                u += step
            los = refine(u, u + step, los_f)
        if los > span_start and aos < span_end:
            passes.append((aos, los))
        t = los
        prev = aos_f(t)
        continue
    t, prev = nxt, cur
for aos, los in passes:
    print("pass,%.13f,%.13f" % (aos, los))
