#!/usr/bin/python3
# Brute-force reference of the colour-map sweep, independent of the engine's strips and boxes.
# A circular orbit (700 km, 98.19 deg) over a sphere that turns under it lays a +/-500 km
# cross-track line: the great-circle arc through the sub-satellite point square to the inertial
# velocity. Writes, into this folder:
#   sweep_footprints.csv  the line's first edge, centre and last edge every 10 s (Earth-fixed, m)
#   sweep_visits.csv      per cell centre of a 4 deg grid, sampled every 0.5 s: the instants the
#                         line passes over it (its signed distance to the line's plane going from
#                         >= 0 to < 0 while it lies within the edges, the instant interpolated
#                         linearly) and the gaps between them
#   sample_sets.csv, sample_statistics.csv  sample sets and numpy's statistics of them
# Run: /usr/bin/python3 make_sweep_reference.py (python3-numpy)
import os
import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
R = 6371008.8            # m, the model's sphere (IUGG mean radius)
MU = 3.986004418e14      # m^3/s^2
OMEGA = 7.292115e-5      # rad/s, Earth rotation; the Earth-fixed frame meets the inertial one at t = 0
H = 700e3                # m
INC = np.radians(98.19)
HALF = 500e3 / R         # central angle of each half of the line
SPAN = 43200.0           # s
STEP = 10.0              # s, footprints
FINE = 0.5               # s, brute force
EDGE_KM = 0.2            # cells this close to an edge at their crossing are marked
ROWS, COLS, NORTH, WEST, CELL = 42, 90, 84.0, -180.0, 4.0

a = R + H
n = np.sqrt(MU / a**3)


def frame(t):
    """Radial, along-track and orbit-normal unit vectors, Earth-fixed, at times t (s)."""
    t = np.atleast_1d(t)
    u = n * t
    h = np.array([0.0, -np.sin(INC), np.cos(INC)])
    r = np.stack([np.cos(u), np.sin(u) * np.cos(INC), np.sin(u) * np.sin(INC)], axis=1)
    v = np.cross(h, r)
    th = OMEGA * t
    c, s = np.cos(th), np.sin(th)

    def fixed(x):
        return np.stack([c * x[:, 0] + s * x[:, 1], -s * x[:, 0] + c * x[:, 1], x[:, 2]], axis=1)

    hh = np.broadcast_to(h, r.shape)
    return fixed(r), fixed(v), fixed(hh)


def write_footprints():
    t = np.arange(0.0, SPAN + STEP / 2, STEP)
    r, v, h = frame(t)
    first = (np.cos(HALF) * r - np.sin(HALF) * h) * R
    last = (np.cos(HALF) * r + np.sin(HALF) * h) * R
    with open(os.path.join(HERE, "sweep_footprints.csv"), "w") as f:
        f.write("# source: make_sweep_reference.py, numpy %s; sphere R = %.1f m, circular orbit %.0f km, "
                "inclination 98.19 deg, node at 0 deg at t = 0, Earth turning at %.6e rad/s\n"
                % (np.__version__, R, H / 1e3, OMEGA))
        f.write("# frame: Earth-fixed, m; t: s from the start\n")
        f.write("t_s,first_x,first_y,first_z,centre_x,centre_y,centre_z,last_x,last_y,last_z\n")
        for i in range(len(t)):
            row = [first[i], r[i] * R, last[i]]
            f.write("%.1f,%s\n" % (t[i], ",".join("%.4f" % x for p in row for x in p)))


def write_visits():
    lat = NORTH - (np.arange(ROWS) + 0.5) * CELL
    lon = WEST + (np.arange(COLS) + 0.5) * CELL
    la, lo = np.meshgrid(np.radians(lat), np.radians(lon), indexing="ij")
    p = np.stack([np.cos(la) * np.cos(lo), np.cos(la) * np.sin(lo), np.sin(la)], axis=-1).reshape(-1, 3)
    visits = [[] for _ in range(len(p))]
    edge = np.zeros(len(p), dtype=bool)
    t = np.arange(0.0, SPAN + FINE / 2, FINE)
    chunk = 4000
    for s0 in range(0, len(t) - 1, chunk):
        tt = t[s0:min(len(t), s0 + chunk + 1)]
        r, v, h = frame(tt)
        d = p @ v.T            # ahead of the line > 0
        side = p @ h.T
        up = p @ r.T
        cross = (d[:, :-1] >= 0) & (d[:, 1:] < 0) & (up[:, :-1] > 0)
        for c, k in zip(*np.nonzero(cross)):
            f = d[c, k] / (d[c, k] - d[c, k + 1])
            lateral = np.arcsin(np.clip(side[c, k] + f * (side[c, k + 1] - side[c, k]), -1, 1))
            off = (abs(lateral) - HALF) * R / 1e3
            if abs(off) < EDGE_KM:
                edge[c] = True
            if off <= 0:
                visits[c].append(tt[k] + f * (tt[k + 1] - tt[k]))
    with open(os.path.join(HERE, "sweep_visits.csv"), "w") as f:
        f.write("# source: make_sweep_reference.py, numpy %s; brute force every %.1f s over %.0f s\n"
                % (np.__version__, FINE, SPAN))
        f.write("# grid: %d rows from %.1f deg north, %d columns from %.1f deg east, %.1f deg cells; "
                "near_edge: within %.1f km of an edge at a crossing\n" % (ROWS, NORTH, COLS, WEST, CELL, EDGE_KM))
        f.write("row,column,near_edge,visits_s,gaps_s\n")
        for c in range(len(p)):
            v = sorted(visits[c])
            g = np.diff(v) if len(v) > 1 else []
            f.write("%d,%d,%d,%s,%s\n" % (c // COLS, c % COLS, int(edge[c]), " ".join("%.3f" % x for x in v),
                                        " ".join("%.3f" % x for x in g)))


def unwrap(x, period):
    c = np.angle(np.mean(np.exp(2j * np.pi * x / period))) * period / (2 * np.pi)
    return c + np.mod(x - c + period / 2, period) - period / 2


def write_statistics():
    rng = np.random.default_rng(27)
    sets = [
        ("one value", 0.0, np.array([3.25])),
        ("equal values", 0.0, np.full(5, 7.5)),
        ("random 1000", 0.0, rng.gamma(2.0, 3.0, 1000)),
        ("azimuths across north", 360.0, np.array([350.0, 355.5, 2.0, 10.25, 358.0, 5.0, 340.0, 15.0, 1.0])),
        ("times across midnight", 24.0, np.array([23.5, 23.9, 0.2, 0.7, 23.0, 1.1, 0.05])),
    ]
    with open(os.path.join(HERE, "sample_sets.csv"), "w") as f:
        f.write("# source: make_sweep_reference.py, numpy %s (default_rng(27).gamma(2, 3, 1000))\n" % np.__version__)
        f.write("set,period,value\n")
        for name, period, x in sets:
            for v in x:
                f.write("%s,%g,%.17g\n" % (name, period, v))
    with open(os.path.join(HERE, "sample_statistics.csv"), "w") as f:
        f.write("# source: numpy %s: mean, max, min, std (ddof 0), median, percentile (method linear); "
                "periodic sets unwrapped around their circular mean, results but std taken into [0, period)\n"
                % np.__version__)
        f.write("set,statistic,fraction,value\n")
        for name, period, x in sets:
            y = unwrap(x, period) if period > 0 else x

            def back(v):
                return np.mod(v, period) if period > 0 else v

            rows = [(0, 0.0, back(np.mean(y))), (1, 0.0, back(np.max(y))), (2, 0.0, back(np.min(y))),
                    (3, 0.0, np.std(y)), (4, 0.0, back(np.median(y)))]
            for q in (0.95, 0.37, 0.0, 1.0):
                rows.append((5, q, back(np.percentile(y, 100 * q))))
            for stat, q, v in rows:
                f.write("%s,%d,%g,%.17g\n" % (name, stat, q, v))


write_footprints()
write_visits()
write_statistics()
