#!/usr/bin/env python3
"""The matplotlib side of the chart benchmarks: draws a line chart of the points in a file of
little-endian float64 pairs (argument, value) with Agg at WIDTHxHEIGHT pixels and writes the PNG.

    matplotlib_chart.py POINTS PNG WIDTH HEIGHT REPEATS

Prints "render_savefig_s S": the best of REPEATS in-process runs of building the figure, drawing
and savefig (the import and the reading of the file are not counted)."""
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402


def draw(points, png, width, height):
    dpi = 100
    fig = plt.figure(figsize=(width / dpi, height / dpi), dpi=dpi)
    ax = fig.add_subplot(1, 1, 1)
    ax.plot(points[:, 0], points[:, 1], linewidth=1, label="Height")
    ax.set_title("Satellite orbit height")
    ax.set_xlabel("Time UTC")
    ax.set_ylabel("km")
    ax.legend(loc="center left", bbox_to_anchor=(1.0, 0.5))
    fig.savefig(png, dpi=dpi)
    plt.close(fig)


def main(argv):
    if len(argv) != 6:
        sys.stderr.write(__doc__)
        return 2
    points = np.fromfile(argv[1], dtype="<f8").reshape(-1, 2)
    width, height, repeats = int(argv[3]), int(argv[4]), int(argv[5])
    best = float("inf")
    for _ in range(max(1, repeats)):
        start = time.perf_counter()
        draw(points, argv[2], width, height)
        best = min(best, time.perf_counter() - start)
    print("render_savefig_s %.6f" % best)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
