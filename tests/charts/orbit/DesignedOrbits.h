#pragma once
// Small scenarios for the cases the default one lacks: an exact-repeat orbit, a sun-synchronous
// orbit given by its height (no repeat cycle), a plain orbit, a satellite on a sun-tracking
// attitude, one without panels and one without an orbit. One day from 2024-06-21.
namespace orbittest {

inline const char* kDesignedOrbits = R"({
  "timeSpan": { "start": "2024-06-21T00:00:00Z", "end": "2024-06-22T00:00:00Z" },
  "satellites": [
    { "name": "Repeat",
      "orbits": [ { "name": "ER", "epoch": "2024-06-21T00:00:00Z", "revolutionAtEpoch": 1,
          "design": { "kind": "exactRepeat", "repeatDays": 3, "repeatOrbits": 43, "inclinationDeg": 66.0,
                      "eccentricity": 0.001, "raanDeg": 10, "argPerigeeDeg": 90, "meanAnomalyDeg": 0,
                      "periodToleranceSeconds": 1.5 } } ] },
    { "name": "SsoByHeight",
      "orbits": [ { "name": "SSO700", "epoch": "2024-06-21T00:00:00Z", "revolutionAtEpoch": 1,
          "design": { "kind": "sunSynchronous", "heightKm": 700, "eccentricity": 0.001,
                      "raanDeg": 270, "argPerigeeDeg": 90, "meanAnomalyDeg": 0, "periodToleranceSeconds": 2.0 } } ] },
    { "name": "Tracker", "solarPanels": [ { "name": "Wing", "areaM2": 2.0, "efficiency": 0.3, "normalBody": [0, 0, -1] } ],
      "attitude": { "name": "Sun", "law": "sunTracking" },
      "orbits": [ { "name": "LEO", "epoch": "2024-06-21T00:00:00Z", "revolutionAtEpoch": 1,
          "elements": { "heightKm": 700, "eccentricity": 0.001, "inclinationDeg": 98.19,
                        "raanDeg": 200, "argPerigeeDeg": 90, "meanAnomalyDeg": 0 } } ] },
    { "name": "Bare",
      "orbits": [ { "name": "LEO", "epoch": "2024-06-21T00:00:00Z", "revolutionAtEpoch": 1,
          "elements": { "heightKm": 600, "eccentricity": 0.0, "inclinationDeg": 51.6,
                        "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ] },
    { "name": "Orbitless" }
  ]
})";

}  // namespace orbittest
