#!/usr/bin/python3
# Writes swath-reference-scenario.json (a satellite flown by a state history, twice: under yaw
# steering and under nadir pointing) and swath_reference.csv (footprint edges, width, incidence,
# stand-off and Doppler at 30 instants over one orbit), computed independently of the model:
# two-body states by Kepler's equation, true of date to Earth-fixed by the apparent sidereal time
# of pyerfa (gst06a, UT1 = UTC, TT = UTC + 69.184 s), ray-ellipsoid intersection in numpy,
# geodesics with pyproj (GeographicLib's algorithm in PROJ).
# Run: cd tests/data && /usr/bin/python3 make_swath_reference.py
import datetime
import json
import math

import erfa
import numpy as np
import pyproj

MU = 3.986004418e14
A_WGS, F_WGS = 6378137.0, 1 / 298.257223563
B_WGS = A_WGS * (1 - F_WGS)
OMEGA_E = 7.292115e-5
C_LIGHT = 299792458.0
GEOD = pyproj.Geod(ellps="WGS84")
EPOCH = datetime.datetime(2024, 3, 1, 0, 0, 0)
BASE = datetime.datetime(1899, 12, 30)

# Elements at the epoch: a (m), e, i, RAAN, argument of perigee, mean anomaly (deg).
A, E, I, RAAN, ARGP, M0 = 7071.0e3, 0.001, 98.19, 120.0, 90.0, 0.0
N = math.sqrt(MU / A**3)


def state_tod(seconds):
    m = math.radians(M0) + N * seconds
    ea = m
    for _ in range(50):
        ea -= (ea - E * math.sin(ea) - m) / (1 - E * math.cos(ea))
    nu = 2 * math.atan2(math.sqrt(1 + E) * math.sin(ea / 2), math.sqrt(1 - E) * math.cos(ea / 2))
    p = A * (1 - E * E)
    r = p / (1 + E * math.cos(nu))
    pos_pf = np.array([r * math.cos(nu), r * math.sin(nu), 0.0])
    vel_pf = math.sqrt(MU / p) * np.array([-math.sin(nu), E + math.cos(nu), 0.0])
    o, w, i = math.radians(RAAN), math.radians(ARGP), math.radians(I)
    rot = np.array([
        [math.cos(o) * math.cos(w) - math.sin(o) * math.sin(w) * math.cos(i),
         -math.cos(o) * math.sin(w) - math.sin(o) * math.cos(w) * math.cos(i), math.sin(o) * math.sin(i)],
        [math.sin(o) * math.cos(w) + math.cos(o) * math.sin(w) * math.cos(i),
         -math.sin(o) * math.sin(w) + math.cos(o) * math.cos(w) * math.cos(i), -math.cos(o) * math.sin(i)],
        [math.sin(w) * math.sin(i), math.cos(w) * math.sin(i), math.cos(i)]])
    return rot @ pos_pf, rot @ vel_pf


def gast(seconds):
    utc = EPOCH + datetime.timedelta(seconds=seconds)
    jd = 2415018.5 + (utc - BASE).total_seconds() / 86400.0
    jd1, jd2 = math.floor(jd), jd - math.floor(jd)
    return erfa.gst06a(jd1, jd2, jd1, jd2 + 69.184 / 86400.0)


def rot_z(theta, v):
    c, s = math.cos(theta), math.sin(theta)
    return np.array([c * v[0] + s * v[1], -s * v[0] + c * v[1], v[2]])


def axes(r, v, law):
    z = -r / np.linalg.norm(r)
    if law == "nadir":
        h = np.cross(r, v)
        y = -h / np.linalg.norm(h)
        x = np.cross(y, z)
    else:
        rel = v - np.cross([0.0, 0.0, OMEGA_E], r)
        x = rel - np.dot(rel, z) * z
        x /= np.linalg.norm(x)
        y = np.cross(z, x)
    return x, y, z


def hit(origin, d):
    scale = np.array([1 / A_WGS, 1 / A_WGS, 1 / B_WGS])
    o, dd = origin * scale, d * scale
    a, b, c = dd @ dd, o @ dd, o @ o - 1
    s = (-b - math.sqrt(b * b - a * c)) / a
    return origin + s * d


def geodetic(p):
    lon = math.degrees(math.atan2(p[1], p[0]))
    lat = math.degrees(math.atan2(p[2], math.hypot(p[0], p[1]) * (1 - F_WGS) ** 2))
    return lat, lon


def target(seconds, angle, law):
    r, v = state_tod(seconds)
    x, y, z = axes(r, v, law)
    a = math.radians(angle)
    th = gast(seconds)
    return hit(rot_z(th, r), rot_z(th, math.cos(a) * z + math.sin(a) * y)), rot_z(th, r)


def iso(seconds):
    return (EPOCH + datetime.timedelta(seconds=seconds)).strftime("%Y-%m-%dT%H:%M:%S.000Z")


states = []
for k in range(0, 2 * 6000 // 60 + 1):
    r, v = state_tod(60.0 * k)
    states.append({"epoch": iso(60.0 * k), "frame": "TOD", "positionKm": [round(x / 1e3, 9) for x in r],
                   "velocityKmPerS": [round(x / 1e3, 12) for x in v]})
# The scenario's states are rounded to the mm and um/s: the reference uses exactly those.
def state_of(k):
    s = states[k]
    return np.array(s["positionKm"]) * 1e3, np.array(s["velocityKmPerS"]) * 1e3


scenario = {"timeSpan": {"start": iso(0), "end": iso(12000)}, "satellites": []}
for name, law in (("Steered", "yawSteering"), ("Nadir", "nadir")):
    scenario["satellites"].append({
        "name": name, "attitude": {"name": law, "law": law}, "stateHistory": states,
        "sensors": [{"name": "SAR", "modes": [
            {"name": "Right", "beams": [{"minAngleDeg": 20.0, "maxAngleDeg": 45.0}]},
            {"name": "TwoSided", "beams": [{"minAngleDeg": -30.0, "maxAngleDeg": 30.0}]}]}]})
with open("swath-reference-scenario.json", "w") as f:
    json.dump(scenario, f, indent=1)

state_tod_exact = state_tod
print_rows = []
header = ("satellite,beam,seconds,first_lat,first_lon,last_lat,last_lon,width_km,incidence_first_deg,"
          "incidence_last_deg,standoff_first_km,standoff_last_km,doppler_first_hz,doppler_last_hz")
for name, law in (("Steered", "yawSteering"), ("Nadir", "nadir")):
    for beam, lo, hi in (("Right", 20.0, 45.0), ("TwoSided", -30.0, 30.0)):
        for j in range(30):
            k = 3 * j
            seconds = 60.0 * k
            r, v = state_of(k)
            x, y, z = axes(r, v, law)
            th = gast(seconds)
            s = rot_z(th, r)
            pts = []
            for ang in (lo, hi):
                a = math.radians(ang)
                pts.append(hit(s, rot_z(th, math.cos(a) * z + math.sin(a) * y)))
            (la1, lo1), (la2, lo2) = geodetic(pts[0]), geodetic(pts[1])
            _, _, width = GEOD.inv(lo1, la1, lo2, la2)
            inc = [math.degrees(math.atan2(np.linalg.norm(np.cross(s - p, p)), np.dot(s - p, p))) for p in pts]
            # The sub-satellite point as the chart takes it: geocentric latitude made geodetic.
            gc = math.atan2(s[2], math.hypot(s[0], s[1]))
            sub_lat = math.degrees(math.atan(math.tan(gc) / (1 - F_WGS) ** 2))
            sub_lon = math.degrees(math.atan2(s[1], s[0]))
            so = [GEOD.inv(sub_lon, sub_lat, lon, lat)[2] / 1e3 for lat, lon in ((la1, lo1), (la2, lo2))]
            # Doppler: the target fixed on the Earth, the range by central difference of
            # two-body states 0.1 s either side.
            dop = []
            for p in pts:
                dist = []
                for dt in (-0.1, 0.1):
                    rr, _ = state_tod_exact(seconds + dt)
                    dist.append(np.linalg.norm(rot_z(gast(seconds + dt), rr) - p))
                dop.append(-2 * 5.4e9 / C_LIGHT * (dist[1] - dist[0]) / 0.2)
            print_rows.append("%s,%s,%.1f,%.10f,%.10f,%.10f,%.10f,%.6f,%.8f,%.8f,%.6f,%.6f,%.4f,%.4f" % (
                name, beam, seconds, la1, lo1, la2, lo2, width / 1e3, inc[0], inc[1], so[0], so[1], dop[0], dop[1]))

with open("swath_reference.csv", "w") as f:
    f.write("# source: make_swath_reference.py; numpy %s, pyerfa %s (ERFA %s), pyproj %s (PROJ %s)\n" % (
        np.__version__, erfa.__version__, erfa.version.erfa_version, pyproj.__version__, pyproj.proj_version_str))
    f.write("# states: swath-reference-scenario.json; edges on WGS 84, geodetic deg; Doppler at 5.4 GHz, two-way\n")
    f.write(header + "\n")
    for row in print_rows:
        f.write(row + "\n")
