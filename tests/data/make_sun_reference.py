#!/usr/bin/python3
# Writes sun_reference.csv: the apparent geocentric Sun (equator and equinox of date) from PyEphem
# (libastro, VSOP87 theory), a library independent of ERFA. Run: /usr/bin/python3 make_sun_reference.py
import datetime
import ephem

instants = [
    "1950/01/01 00:00:00", "1975/06/21 06:30:00", "1990/03/20 12:00:00", "2000/01/01 12:00:00",
    "2005/09/23 18:15:00", "2012/12/21 03:00:00", "2020/06/20 21:43:00", "2024/03/20 03:06:00",
    "2024/07/04 15:45:30", "2025/11/11 09:00:00", "2030/02/14 00:00:00", "2045/08/31 23:59:00",
]
base = datetime.datetime(1899, 12, 30)
print("# source: PyEphem %s (libastro, VSOP87), Sun.compute(date): g_ra, g_dec, earth_distance" % ephem.__version__)
print("# frame: apparent geocentric, true equator and equinox of date; time: UTC")
print("# units: automation date (days since 1899-12-30 UTC), degrees, astronomical units")
print("utc,automation_date,ra_deg,dec_deg,distance_au")
for text in instants:
    date = ephem.Date(text)
    sun = ephem.Sun()
    sun.compute(date)
    dt = datetime.datetime.strptime(text, "%Y/%m/%d %H:%M:%S")
    days = (dt - base).total_seconds() / 86400.0
    print("%s,%.10f,%.8f,%.8f,%.10f" % (text, days, float(sun.g_ra) * 180 / ephem.pi,
                                          float(sun.g_dec) * 180 / ephem.pi, sun.earth_distance))
