#!/usr/bin/python3
# Writes sky_reference.csv: topocentric Sun and Moon elevation and azimuth from PyEphem (libastro;
# python3-ephem), no refraction (pressure 0), at places on the surface (elevation 0 m).
# Run: /usr/bin/python3 make_sky_reference.py > sky_reference.csv
import datetime
import ephem

rows = [
    ("equator noon", "2024/03/20 12:00:00", 0.0, 0.0),
    ("equator midnight", "2024/03/20 00:00:00", 0.0, 0.0),
    ("north pole", "2024/06/21 06:00:00", 89.9, 0.0),
    ("south pole", "2024/12/21 18:00:00", -89.9, 45.0),
    ("antimeridian east", "2025/01/15 03:30:00", 10.0, 179.9),
    ("antimeridian west", "2025/01/15 03:30:00", -10.0, -179.9),
    ("toulouse", "2026/12/19 10:00:00", 43.6, 1.44),
    ("kiruna", "2026/12/19 10:00:00", 67.86, 20.96),
    ("sun near the horizon", "2026/06/21 04:02:00", 48.85, 2.35),
    ("hobart", "2023/07/04 22:15:00", -42.88, 147.33),
    ("santiago", "2022/02/28 16:45:00", -33.45, -70.67),
    ("honolulu", "2021/10/10 23:05:00", 21.31, -157.86),
    ("reykjavik", "2020/05/01 01:00:00", 64.15, -21.94),
    ("singapore", "2019/09/09 09:09:09", 1.35, 103.82),
    ("nairobi", "2018/11/11 14:00:00", -1.29, 36.82),
    ("mcmurdo", "2017/01/20 12:00:00", -77.85, 166.67),
    ("svalbard", "2016/03/08 20:30:00", 78.22, 15.65),
    ("kourou", "2015/08/15 11:11:00", 5.16, -52.65),
    ("tokyo", "2030/04/04 04:04:00", 35.68, 139.69),
    ("anchorage", "2028/12/25 21:00:00", 61.22, -149.9),
]
base = datetime.datetime(1899, 12, 30)
print("# source: PyEphem %s (libastro): Sun and Moon alt, az for an Observer with pressure 0, elevation 0" % ephem.__version__)
print("# frame: topocentric, apparent, of date; latitude geodetic; time: UTC")
print("# units: automation date (days since 1899-12-30 UTC), degrees")
print("name,automation_date,latitude_deg,longitude_deg,sun_elevation_deg,sun_azimuth_deg,moon_elevation_deg,moon_azimuth_deg")
for name, text, lat, lon in rows:
    o = ephem.Observer()
    o.lat, o.lon, o.elevation, o.pressure = str(lat), str(lon), 0.0, 0.0
    o.date = ephem.Date(text)
    sun, moon = ephem.Sun(), ephem.Moon()
    sun.compute(o)
    moon.compute(o)
    dt = datetime.datetime.strptime(text, "%Y/%m/%d %H:%M:%S")
    days = (dt - base).total_seconds() / 86400.0
    d = 180 / ephem.pi
    print("%s,%.10f,%.4f,%.4f,%.6f,%.6f,%.6f,%.6f" % (name, days, lat, lon, float(sun.alt) * d, float(sun.az) * d,
                                                      float(moon.alt) * d, float(moon.az) * d))
