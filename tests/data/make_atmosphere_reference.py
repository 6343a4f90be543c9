#!/usr/bin/python3
# Writes atmosphere_reference.csv: ITU-R P.676-13 Annex 1 gaseous attenuation over the ITU-R
# P.835-6 mean annual global reference atmosphere, summed plainly with numpy (Debian python3-numpy)
# from the recommendations' equations; the slant paths use Eq. 18's arccos as written. The line
# tables are read from the model's data file. Before writing, the script checks itself against
# Study Group 3's validation examples. Run: /usr/bin/python3 make_atmosphere_reference.py > atmosphere_reference.csv
import os
import re
import sys

import numpy as np

here = os.path.dirname(os.path.abspath(__file__))
table = open(os.path.join(here, "../../platform/model/atmosphere/P676Lines.def")).read()
def rows(kind):
    return np.array([[float(v) for v in m.split(",")]
                     for m in re.findall(r"^P676_%s\(([^)]*)\)" % kind, table, re.M)])
OX, WV = rows("OXYGEN"), rows("VAPOUR")
assert OX.shape == (44, 7) and WV.shape == (35, 7)

def gamma(f, p, e, T):
    """(gamma_o, gamma_w) in dB/km at dry pressure p, vapour pressure e (hPa), T (K)."""
    th = 300.0 / T
    f0, a1, a2, a3, a4, a5, a6 = OX.T
    S = a1 * 1e-7 * p * th**3 * np.exp(a2 * (1 - th))
    df = a3 * 1e-4 * (p * th**(0.8 - a4) + 1.1 * e * th)
    df = np.sqrt(df**2 + 2.25e-6)
    dl = (a5 + a6 * th) * 1e-4 * (p + e) * th**0.8
    F = f / f0 * ((df - dl * (f0 - f)) / ((f0 - f)**2 + df**2) + (df - dl * (f0 + f)) / ((f0 + f)**2 + df**2))
    d = 5.6e-4 * (p + e) * th**0.8
    ND = f * p * th**2 * (6.14e-5 / (d * (1 + (f / d)**2)) + 1.4e-12 * p * th**1.5 / (1 + 1.9e-5 * f**1.5))
    No = np.sum(S * F) + ND
    f0, b1, b2, b3, b4, b5, b6 = WV.T
    S = b1 * 1e-1 * e * th**3.5 * np.exp(b2 * (1 - th))
    df = b3 * 1e-4 * (p * th**b4 + b5 * e * th**b6)
    df = 0.535 * df + np.sqrt(0.217 * df**2 + 2.1316e-12 * f0**2 / th)
    F = f / f0 * (df / ((f0 - f)**2 + df**2) + df / ((f0 + f)**2 + df**2))
    Nw = np.sum(S * F)
    return 0.1820 * f * No, 0.1820 * f * Nw

def profile(z):
    """P.835-6 mean annual global reference: T (K), total P (hPa), e (hPa) at geometric z km."""
    if z < 86:
        h = 6356.766 * z / (6356.766 + z)
        if h <= 11:   T, P = 288.15 - 6.5 * h, 1013.25 * (288.15 / (288.15 - 6.5 * h))**(-34.1632 / 6.5)
        elif h <= 20: T, P = 216.65, 226.3226 * np.exp(-34.1632 * (h - 11) / 216.65)
        elif h <= 32: T, P = 216.65 + (h - 20), 54.74980 * (216.65 / (216.65 + (h - 20)))**34.1632
        elif h <= 47: T, P = 228.65 + 2.8 * (h - 32), 8.680422 * (228.65 / (228.65 + 2.8 * (h - 32)))**(34.1632 / 2.8)
        elif h <= 51: T, P = 270.65, 1.109106 * np.exp(-34.1632 * (h - 47) / 270.65)
        elif h <= 71: T, P = 270.65 - 2.8 * (h - 51), 0.6694167 * (270.65 / (270.65 - 2.8 * (h - 51)))**(-34.1632 / 2.8)
        else:         T, P = 214.65 - 2.0 * (h - 71), 0.03956649 * (214.65 / (214.65 - 2.0 * (h - 71)))**(-34.1632 / 2.0)
    else:
        T = 186.8673 if z <= 91 else 263.1905 - 76.3232 * np.sqrt(1 - ((z - 91) / 19.9429)**2)
        P = np.exp(95.571899 - 4.011801 * z + 6.424731e-2 * z**2 - 4.789660e-4 * z**3 + 1.340543e-6 * z**4)
    e = max(7.5 * np.exp(-z / 2.0) * T / 216.7, 2e-6 * P)
    return T, P, e

def specific(h, f, dry):
    T, P, e = profile(h)
    go, gw = gamma(f, P - e, e, T)
    return go if dry else go + gw

def slant(f, h1, h2, el, dry):
    """Annex 1 Section 2.2.1: Eq. 14's layers scaled to fill [h1, h2], Eqs. 17-19."""
    span = h2 - h1
    n = int(np.ceil(100 * np.log(1 + span * (np.exp(0.01) - 1) / 1e-4) - 1e-9))
    d = 1e-4 * np.exp(np.arange(n) / 100.0)
    d *= span / d.sum()
    bottoms = h1 + np.concatenate(([0.0], np.cumsum(d)[:-1]))
    mids = bottoms + d / 2
    states = [profile(m) for m in mids]
    idx = np.array([1 + 1e-6 * 77.6 / T * (P + 4810 * e / T) for T, P, e in states])
    g = np.array([specific(m, f, dry) for m in mids])
    beta = np.pi / 2 - np.radians(el)
    total = 0.0
    for k in range(n):
        r = 6371.0 + bottoms[k]
        a = -r * np.cos(beta) + 0.5 * np.sqrt(4 * r**2 * np.cos(beta)**2 + 8 * r * d[k] + 4 * d[k]**2)
        alpha = np.pi - np.arccos(np.clip((-a**2 - 2 * r * d[k] - d[k]**2) / (2 * a * r + 2 * a * d[k]), -1, 1))
        total += a * g[k]
        if k + 1 < n:
            beta = np.arcsin(min(1.0, idx[k] / idx[k + 1] * np.sin(alpha)))
    return total

# Study Group 3's validation examples (CG-3M3J-13-ValEx-Rev8.3): 1013.25 hPa dry, 288.15 K, 7.5 g/m^3.
e0 = 7.5 * 288.15 / 216.7
for f, go, gw in [(12, 0.0086983, 0.0095354), (60, 14.62347, 0.154842), (130, 0.041509, 0.751845)]:
    o, w = gamma(f, 1013.25, e0, 288.15)
    assert abs(o / go - 1) < 1e-4 and abs(w / gw - 1) < 1e-4, (f, o, w)
assert abs(slant(28, 0, 100, 30, False) / 0.470812 - 1) < 5e-3

print("# source: make_atmosphere_reference.py with numpy %s: ITU-R P.676-13 Annex 1 over ITU-R P.835-6" % np.__version__)
print("# units: GHz; heights km; elevation deg; dB/km (total, dry) or dB (slant, slantdry)")
print("kind,f_ghz,a,b,c,value")
for h in [0, 2, 8, 15, 30, 60, 90]:
    for f in [1, 10, 22.235, 50, 57, 60, 63, 90, 118.75, 183.31, 325, 380, 557, 752, 1000]:
        print("total,%g,%g,0,0,%.8g" % (f, h, specific(h, f, False)))
        print("dry,%g,%g,0,0,%.8g" % (f, h, specific(h, f, True)))
for f, h1, h2, el in [(10, 0, 100, 5), (22.235, 0, 100, 45), (60, 20, 100, 10), (94, 0, 30, 90),
                      (183.31, 8, 60, 20), (300, 0, 5, 2), (28, 0, 100, 0)]:
    print("slant,%g,%g,%g,%g,%.8g" % (f, h1, h2, el, slant(f, h1, h2, el, False)))
    print("slantdry,%g,%g,%g,%g,%.8g" % (f, h1, h2, el, slant(f, h1, h2, el, True)))
