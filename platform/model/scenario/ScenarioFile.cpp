/*
 * Turns the JSON text of a scenario into a tree of model objects, or throws a ScenarioError that
 * gives the file, the line and the dotted path of the field at fault. A SAX handler builds the
 * JSON document and, beside it, a map from field path to line. A reader then walks that document
 * through nodes that carry their path, checks fields, types and ranges, and takes the line of a
 * refused value from the map. Satellites are read before the constellations, groups and antennas
 * that refer to them by name. The byte counter, line index and path map are locals of one load,
 * shared by reference, so they must outlive the parser and the reader.
 */
#include "model/scenario/ScenarioFile.h"

#include <cmath>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "halvex/Units.h"
#include "mfc/String.h"
#include "model/bodies/Constants.h"
#include "model/events/Events.h"
#include "model/frames/Frames.h"
#include "model/map/MapControl.h"
#include "model/scenario/Date.h"
#include "model/sensors/SensorObjects.h"

namespace model {

// The base class is initialised before the members, so the what() text is composed while the
// strings are still whole; only then are they moved from. With a field it reads like "a.json:12:
// satellites[0].name: must not be empty", and an empty field drops that part together with its
// colon.
ScenarioError::ScenarioError(std::string file, int line, std::string field, std::string message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + (field.empty() ? "" : field + ": ") + message),
      m_file(std::move(file)),
      m_line(line),
      m_field(std::move(field)),
      m_message(std::move(message)) {}

namespace {

// Sets further apart than this count their revolutions by the set's secular mean motion: the
// integrated count would make loading integrate the whole gap (minutes for a gap of years).
constexpr double kIntegratedCountDays = 7.0;

// Gives the revolution number that orbit has reached at t, counted from revolutionAtEpoch at the
// orbit's own epoch. ReadSatellite uses it to hand the count from one element set to the next,
// where t is later than the epoch.
int RevolutionAcross(const model::J2Orbit& orbit, model::AutomationDate t, int revolutionAtEpoch) {
  const double dt = model::SecondsBetween(orbit.Epoch(), t);
  if (dt <= Seconds(kIntegratedCountDays)) return model::OrbitNumber(orbit, t, revolutionAtEpoch);
  const model::KeplerElements& m = orbit.MeanElementsAtEpoch();
  const double u0 = m.argPerigeeRad + m.meanAnomalyRad;
  const double rate = orbit.Rates().argPerigeeRadPerS + orbit.Rates().meanAnomalyRadPerS;
  // Counts how often the argument of latitude passes a whole turn. The starting floor is
  // subtracted because perigee plus anomaly may already exceed one turn: 300 + 200 degrees is 1.39
  // turns, and after 10.2 more turns the sum is 11.59, so the result is 11 - 1 = 10.
  const double turns = std::floor((u0 + rate * dt) / model::kTwoPi) - std::floor(u0 / model::kTwoPi);
  return revolutionAtEpoch + static_cast<int>(turns);
}
using json = nlohmann::json;

// Time order, also before 1899-12-30 where automation dates do not sort as numbers.
bool Later(DATE a, DATE b) { return TimeOrderKey(a) > TimeOrderKey(b); }

// nlohmann's SAX events carry no position, so the input iterator records how far the lexer
// has read; at each key or array element that is on the line of the token just read.
struct CountingIterator {
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;
  // The next character to be read.
  const char* p = nullptr;
  // Start of the text, from which the offset is measured.
  const char* base = nullptr;
  // Lies outside the iterator because iterators are copied by value: whichever copy is advanced,
  // the count lands in the one variable that PositionedSax reads.
  std::size_t* consumed = nullptr;
  reference operator*() const { return *p; }
  // Only advancing updates the count, so looking at a character or comparing with the end does not
  // disturb the position.
  CountingIterator& operator++() {
    ++p;
    *consumed = static_cast<std::size_t>(p - base);
    return *this;
  }
  CountingIterator operator++(int) {
    auto old = *this;
    // Goes through the prefix form so that this way of advancing is counted too.
    ++*this;
    return old;
  }
  bool operator==(const CountingIterator& o) const { return p == o.p; }
  bool operator!=(const CountingIterator& o) const { return p != o.p; }
};

// Translates byte offsets into line numbers. The newline offsets are collected once, in rising
// order, so each lookup is a binary search and not a new scan of the text.
class LineIndex {
public:
  explicit LineIndex(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') m_newlines.push_back(i);
  }
  // The 1-based line of byte offset.
  int LineOf(std::size_t offset) const {
    return 1 + static_cast<int>(std::lower_bound(m_newlines.begin(), m_newlines.end(), offset) - m_newlines.begin());
  }

private:
  std::vector<std::size_t> m_newlines;
};

// Numbers and tokens quoted in a message are cut to this many characters.
constexpr std::size_t kQuotedTokenChars = 40;

// Keeps the start of an overlong token and states its full length, so 1000 digits become the first
// 40 followed by "... (1000 characters)".
std::string CutToken(const std::string& token) {
  if (token.size() <= kQuotedTokenChars) return token;
  return token.substr(0, kQuotedTokenChars) + "... (" + std::to_string(token.size()) + " characters)";
}

// Lets the library's DOM builder do the real work and adds a record of where each key and array
// element stands. Every event first updates the path stack, then passes to Base, so that the path
// describes the value being handled.
class PositionedSax : public nlohmann::detail::json_sax_dom_parser<json> {
  using Base = nlohmann::detail::json_sax_dom_parser<json>;

public:
  // The true passed to Base makes it throw on a parse error instead of returning false.
  // LoadScenarioText depends on that, for it does not test the parser's result.
  PositionedSax(json& root, const std::string& file, const LineIndex& index, const std::size_t& consumed,
                std::map<std::string, int>& lines)
      : Base(root, true), m_file(file), m_index(index), m_consumed(consumed), m_lines(lines) {}

  // Refused at once: every path below is built from the whole stack, so depth costs its square.
  static constexpr std::size_t kMaxDepth = 64;

  // The parser's own errors carry a byte position but no field; a number it cannot hold (1e999)
  // comes here too, as an out_of_range the caller would otherwise see raw.
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
    if constexpr (std::is_same_v<Exception, json::out_of_range>) {
      // The parser raises this before number_float, so Element() has not yet counted the value.
      // NextPath makes up for it: in [1, 1e999] the stack still says index 0, while the error
      // names [1]. The position counts from 1, hence the step back to an offset.
      throw ScenarioError(m_file, m_index.LineOf(position ? position - 1 : 0), NextPath(),
                          "number out of range: " + CutToken(token));
    }
    // Throws the library's own parse_error, which LoadScenarioText catches and turns into a
    // ScenarioError.
    return Base::parse_error(position, token, ex);
  }

  bool null() {
    Element();
    return Base::null();
  }
  bool boolean(bool v) {
    Element();
    return Base::boolean(v);
  }
  bool number_integer(json::number_integer_t v) {
    Element();
    return Base::number_integer(v);
  }
  bool number_unsigned(json::number_unsigned_t v) {
    Element();
    return Base::number_unsigned(v);
  }
  bool number_float(json::number_float_t v, const json::string_t& s) {
    Element();
    return Base::number_float(v, s);
  }
  bool string(json::string_t& v) {
    Element();
    return Base::string(v);
  }
  bool binary(json::binary_t& v) {
    Element();
    return Base::binary(v);
  }
  bool start_object(std::size_t n) {
    // The order matters: Element() records this object in its parent's frame and Deeper() may
    // still refuse it under that path. Only then may the new frame go on the stack, or both would
    // describe the inside of the object.
    Element();
    Deeper();
    m_stack.push_back({false, -1, {}});
    return Base::start_object(n);
  }
  bool key(json::string_t& k) {
    // The key must be in the frame before Path() is built. If an object repeats a key, the later
    // line replaces the earlier one, just as the later value does in the document.
    m_stack.back().key = k;
    m_lines[Path()] = Line();
    return Base::key(k);
  }
  bool end_object() {
    // The parent's frame is on top again, with its key or index still that of the value just
    // closed.
    m_stack.pop_back();
    return Base::end_object();
  }
  bool start_array(std::size_t n) {
    Element();
    Deeper();
    // The index starts at -1 so that the first Element() call brings it to 0.
    m_stack.push_back({true, -1, {}});
    return Base::start_array(n);
  }
  bool end_array() {
    m_stack.pop_back();
    return Base::end_array();
  }

private:
  // One open object or array: key is the member being read in an object, index the element being
  // read in an array. The other of the two is unused.
  struct Frame {
    bool array;
    long index;
    std::string key;
  };
  // The last byte read is the token's end (numbers read one character beyond themselves).
  int Line() const { return m_index.LineOf(m_consumed ? m_consumed - 1 : 0); }
  // Called at the start of each value. A member of an object needs nothing here, since key() has
  // already recorded its line; the root value is recorded under the empty path.
  void Element() {
    if (m_stack.empty()) {
      m_lines[""] = Line();
    } else if (m_stack.back().array) {
      ++m_stack.back().index;
      m_lines[Path()] = Line();
    }
  }
  // Tested before the push, so 64 open levels are allowed and opening one more is refused.
  void Deeper() const {
    if (m_stack.size() >= kMaxDepth)
      throw ScenarioError(m_file, Line(), Path(), "nested deeper than " + std::to_string(kMaxDepth) + " levels");
  }
  // Joins the frames into a path such as "satellites[0].orbits[1].epoch", written exactly as Node
  // writes it; the two spellings must agree or Reader::Fail finds no line. nextIndex is added to
  // the innermost frame alone, since the outer indices are already current.
  std::string Path(long nextIndex = 0) const {
    std::string p;
    for (const auto& f : m_stack) {
      if (f.array) p += "[" + std::to_string(f.index + (&f == &m_stack.back() ? nextIndex : 0)) + "]";
      else p += (p.empty() ? "" : ".") + f.key;
    }
    return p;
  }
  // The path of the value being read, before its Element() event.
  std::string NextPath() const { return Path(!m_stack.empty() && m_stack.back().array ? 1 : 0); }

  const std::string& m_file;
  const LineIndex& m_index;
  // Written by CountingIterator while the parser runs, so its value changes between events.
  const std::size_t& m_consumed;
  std::map<std::string, int>& m_lines;
  std::vector<Frame> m_stack;
};

// One JSON value with its dotted path, for error messages.
struct Node {
  // A reference into the parsed document, which must therefore outlive every Node.
  const json& j;
  std::string path;
  // at() throws the library's own exception when the key is missing, so callers test with Has or
  // Required first. To report a field that may be absent, they append its name to the path by
  // hand.
  Node Child(const std::string& key) const { return {j.at(key), path.empty() ? key : path + "." + key}; }
  Node Element(std::size_t i) const { return {j.at(i), path + "[" + std::to_string(i) + "]"}; }
};

// Beyond this apogee the Sun and the Moon, not the Earth, shape the orbit (the Earth's Hill
// sphere is about 1.5 million km), and the model's Earth-bound propagation no longer holds.
constexpr double kMaxApogeeKm = 1.5e6;

enum class OrbitShape { Fine, PerigeeBelowSurface, NotClosed };

// One rule for mean elements and state vectors: the perigee clears the Earth's equatorial
// radius and the orbit closes within kMaxApogeeKm.
OrbitShape CheckOrbitShape(double semiMajorAxisKm, double eccentricity) {
  // The comparisons are negated so that a NaN counts as not closed. This test must come first: a
  // hyperbola with a = -20000 km and e = 1.5 has a(1 - e) = +10000 km and would pass the perigee
  // test below.
  if (!(semiMajorAxisKm > 0) || !(eccentricity < 1) || !(semiMajorAxisKm * (1 + eccentricity) <= kMaxApogeeKm))
    return OrbitShape::NotClosed;
  // The perigee is a(1 - e): 7000 km with e = 0.1 gives 6300 km, below the equatorial radius of
  // about 6378 km, while e = 0.05 gives 6650 km and passes.
  if (semiMajorAxisKm * (1 - eccentricity) < kEarthEquatorialRadiusKm) return OrbitShape::PerigeeBelowSurface;
  return OrbitShape::Fine;
}

std::string PerigeeMessage(double semiMajorAxisKm, double eccentricity) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(1) << "the perigee, " << semiMajorAxisKm * (1 - eccentricity)
    << " km from the Earth's centre, lies below the Earth's surface (" << std::setprecision(3)
    << kEarthEquatorialRadiusKm << " km)";
  return s.str();
}

std::string NotClosedMessage() {
  std::ostringstream s;
  s << std::fixed << std::setprecision(0) << "the orbit does not close within " << kMaxApogeeKm
    << " km of the Earth's centre";
  return s.str();
}

// Builds the model objects from the parsed document. The helpers at the end of the class (Object,
// Required, Array, Number and their like) check one field each and report through Fail, so the
// Read methods go on with values that have already been checked.
class Reader {
public:
  Reader(std::string file, const std::map<std::string, int>& lines, std::shared_ptr<DispatchContext> context)
      : m_file(std::move(file)), m_lines(lines), m_context(std::move(context)) {}

  // A missing field has no line of its own: it takes its object's.
  [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
    std::string at = path;
    for (;;) {
      auto it = m_lines.find(at);
      if (it != m_lines.end()) throw ScenarioError(m_file, it->second, path, message);
      auto cut = at.find_last_of(".[");
      if (cut == std::string::npos) throw ScenarioError(m_file, 1, path, message);
      at.erase(cut);
    }
  }

  // Fills root in the order in which names are needed. On failure it throws with root partly
  // filled; LoadScenarioText then lets go of root, so a half-read scenario is not returned.
  void Load(Kelmor& root, const json& doc) {
    Node n{doc, ""};
    Object(n, {"timeSpan", "satellites", "constellations", "groups", "sites", "regions"});
    Node span = Required(n, "timeSpan");
    Object(span, {"start", "end"});
    root.clock->start = Date(span, "start");
    root.clock->end = Date(span, "end");
    // Later is strict, so a span of zero length is refused as well.
    if (!Later(root.clock->end, root.clock->start)) Fail(span.Child("end").path, "the end must come after the start");

    // Satellite names are unique over the whole file, including satellites written out inside
    // constellations, because groups and antennas pick satellites by name alone.
    std::set<std::wstring> names;
    for (auto& s : Array(n, "satellites")) {
      Ref<Satellite> sat = ReadSatellite(s);
      if (!names.insert(sat->name).second) Fail(s.path + ".name", "another satellite has this name");
      root.satellites->Add(sat);
    }
    for (auto& c : Array(n, "constellations")) {
      Object(c, {"name", "visible", "satellites"});
      auto con = Make<Constellation>(m_context, Text(c, "name"), Flag(c, "visible", true));
      for (auto& s : Array(c, "satellites")) {
        if (s.j.is_string()) {
          // A name shares the scenario's satellite: it then belongs to both lists.
          Satellite* shared = root.satellites->Find(Utf8ToWide(s.j.get<std::string>()));
          if (!shared) Fail(s.path, "no satellite of the scenario has this name");
          con->satellites->Add(Ref<Satellite>(shared));
        } else {
          // A satellite written out here joins this constellation but not root.satellites, so
          // another constellation cannot take it up by name.
          Ref<Satellite> sat = ReadSatellite(s);
          if (!names.insert(sat->name).second) Fail(s.path + ".name", "another satellite has this name");
          con->satellites->Add(sat);
        }
      }
      // Added only once its members are in place, and before the groups are read, which look
      // constellations up in this list.
      root.constellations->Add(con);
    }
    // A group names satellites and constellations of the file; it holds the same objects.
    for (auto& g : Array(n, "groups")) {
      Object(g, {"name", "visible", "satellites", "constellations"});
      auto group = Make<Group>(m_context, Text(g, "name"), Flag(g, "visible", true));
      for (auto& s : Array(g, "satellites")) group->satellites->Add(Ref<Satellite>(&SatelliteNamed(root, s)));
      for (auto& c : Array(g, "constellations")) {
        if (!c.j.is_string()) Fail(c.path, "must be the name of a constellation");
        Constellation* con = root.constellations->Find(Utf8ToWide(c.j.get<std::string>()));
        if (!con) Fail(c.path, "no constellation of the scenario has this name");
        group->constellations->Add(Ref<Constellation>(con));
      }
      root.groups->Add(group);
    }
    for (auto& s : Array(n, "sites")) {
      Object(s, {"name", "visible", "latitudeDeg", "longitudeDeg", "heightKm", "antennas"});
      auto site = Make<Site>(m_context, Text(s, "name"), Flag(s, "visible", true));
      site->latitudeDeg = Number(s, "latitudeDeg", -90, 90);
      site->longitudeDeg = Number(s, "longitudeDeg", -180, 180);
      site->heightKm = Number(s, "heightKm");
      for (auto& a : Array(s, "antennas")) {
        Object(a, {"name", "visible", "latitudeDeg", "longitudeDeg", "heightKm", "colour", "mask", "elevationMask",
                   "uplink", "downlink", "deliveryDelayHours", "satellites", "coverageHeightKm"});
        auto antenna = Make<Antenna>(m_context, Text(a, "name"), Flag(a, "visible", true), Colour(a));
        // An antenna without a coordinate of its own takes the site's, separately for each of the
        // three, so the site's values must be set before this loop.
        antenna->latitudeDeg = Has(a, "latitudeDeg") ? Number(a, "latitudeDeg", -90, 90) : site->latitudeDeg;
        antenna->longitudeDeg = Has(a, "longitudeDeg") ? Number(a, "longitudeDeg", -180, 180) : site->longitudeDeg;
        antenna->heightKm = Has(a, "heightKm") ? Number(a, "heightKm") : site->heightKm;
        antenna->uplink = Flag(a, "uplink", false);
        antenna->downlink = Flag(a, "downlink", false);
        // Set only when present, so that an absent field leaves the value the new antenna came
        // with.
        if (Has(a, "deliveryDelayHours")) antenna->deliveryDelayHours = Number(a, "deliveryDelayHours", 0);
        // SatelliteNamed makes sure the satellite exists; what the antenna keeps is its name, not
        // a reference to the object.
        for (auto& s : Array(a, "satellites")) antenna->servedSatellites.push_back(SatelliteNamed(root, s).name);
        if (Has(a, "coverageHeightKm")) {
          antenna->coverageHeightKm = Number(a, "coverageHeightKm", 0, kMaxApogeeKm);
          // Number takes closed ranges only, so the open lower end at 0 needs a test of its own.
          if (!(antenna->coverageHeightKm > 0)) Fail(a.Child("coverageHeightKm").path, "must be positive");
        }
        for (auto& p : Array(a, "mask")) {
          Object(p, {"azimuthDeg", "elevationDeg"});
          HorizonMaskPoint point{Number(p, "azimuthDeg"), Number(p, "elevationDeg", -90, 90)};
          // The range is half open because 360 degrees is the same direction as 0 and would give
          // one azimuth two entries.
          if (point.azimuthDeg < 0 || point.azimuthDeg >= 360) Fail(p.path + ".azimuthDeg", "must lie in [0, 360)");
          // The mask must rise strictly: azimuths 0, 90, 90 fail at the third point. The first
          // point has no predecessor, so emptiness is tested before back() is called.
          if (!antenna->mask->points.empty() && point.azimuthDeg <= antenna->mask->points.back().azimuthDeg)
            Fail(p.path + ".azimuthDeg", "must be greater than the azimuth before it");
          antenna->mask->points.push_back(point);
        }
        if (Has(a, "elevationMask")) {
          Node e = a.Child("elevationMask");
          Object(e, {"enabled", "aosDeg", "losDeg"});
          // Giving the object is enough to switch the mask on. Both angles are required even when
          // enabled is false.
          antenna->elevationMask->enabled = Flag(e, "enabled", true);
          antenna->elevationMask->aosElevationDeg = Number(e, "aosDeg", -90, 90);
          antenna->elevationMask->losElevationDeg = Number(e, "losDeg", -90, 90);
        }
        site->antennas->Add(antenna);
        // The same antenna object sits in the site's list and in the scenario's overall list, so a
        // change made through one shows in the other.
        root.antennas->Add(antenna);
      }
      root.sites->Add(site);
    }
    ReadRegions(n, *MapOf(root).regions);
  }

private:
  // A satellite of the file (of its own list or of a constellation) named by a text.
  Satellite& SatelliteNamed(const Kelmor& root, const Node& s) const {
    if (!s.j.is_string()) Fail(s.path, "must be the name of a satellite");
    Satellite* sat = root.SatelliteByName(Utf8ToWide(s.j.get<std::string>()));
    if (!sat) Fail(s.path, "no satellite of the scenario has this name");
    return *sat;
  }

  // Reads the regions of n into the given list and calls itself for groups and folders. Each level
  // of regions takes two JSON levels, an array and an object, so the parser's depth limit also
  // bounds this recursion.
  void ReadRegions(const Node& n, ObjectList<MapRegion>& into) {
    static const std::pair<const char*, long> kinds[] = {
        {"polygon", kRegionPolygon}, {"rectangle", kRegionRectangle}, {"circle", kRegionCircle},
        {"point", kRegionPoint},     {"polyline", kRegionPolyline},   {"multipoint", kRegionMultipoint},
        {"group", kRegionGroup},     {"folder", kRegionFolder}};
    for (auto& r : Array(n, "regions")) {
      Object(r, {"name", "visible", "kind", "points", "radiusKm", "regions"});
      std::string kindText = Utf8(r, "kind");
      // Zero means that no name matched, so none of the region kind constants may be 0.
      long kind = 0;
      for (const auto& [text, k] : kinds)
        if (kindText == text) kind = k;
      if (!kind)
        Fail(r.Child("kind").path, "must be polygon, rectangle, circle, point, polyline, multipoint, group or folder");
      auto region = Make<MapRegion>(m_context, Text(r, "name"), Flag(r, "visible", true), kind);
      for (auto& p : Array(r, "points")) {
        // Type and size are tested before the elements are touched; the order within a pair is
        // latitude first.
        if (!p.j.is_array() || p.j.size() != 2 || !p.j[0].is_number() || !p.j[1].is_number())
          Fail(p.path, "must be [latDeg, lonDeg]");
        double lat = p.j[0].get<double>(), lon = p.j[1].get<double>();
        if (!(std::fabs(lat) <= 90)) Fail(p.path, "latitude must lie in [-90, 90]");
        if (!(std::fabs(lon) <= 180)) Fail(p.path, "longitude must lie in [-180, 180]");
        region->points.push_back({lat, lon});
      }
      // The fewest points that define the shape: three for a polygon, two for a rectangle or a
      // polyline, none for a group or folder, and one for circle, point and multipoint.
      std::size_t need = kind == kRegionPolygon     ? 3
                         : kind == kRegionRectangle ? 2
                         : kind == kRegionPolyline  ? 2
                         : region->IsContainer()    ? 0
                                                    : 1;
      // The path is put together by hand because the points field may be missing altogether; the
      // error then takes the region's line.
      if (region->points.size() < need) Fail(r.path + ".points", "needs at least " + std::to_string(need) + " points");
      if (region->IsContainer() && !region->points.empty()) Fail(r.path + ".points", "a group or folder has no points");
      if (kind == kRegionCircle) {
        region->radiusKm = Number(r, "radiusKm", 0, 20000);
        if (!(region->radiusKm > 0)) Fail(r.Child("radiusKm").path, "must be positive");
      } else if (Has(r, "radiusKm")) {
        Fail(r.Child("radiusKm").path, "only a circle has a radius");
      }
      // The children are read into the region before the region itself is added to its parent.
      if (region->IsContainer()) ReadRegions(r, *region->children);
      else if (Has(r, "regions")) Fail(r.Child("regions").path, "only a group or folder holds regions");
      into.Add(region);
    }
  }

  // Reads one satellite with everything it owns. It does not check the name for duplicates or add
  // the satellite to a list: Load does both, since it knows where the satellite belongs.
  Ref<Satellite> ReadSatellite(const Node& s) {
    Object(s, {"name", "visible", "colour", "orbits", "sensors", "attitude", "solarPanels", "elementHistory",
               "stateHistory", "internationalDesignator", "deliveryDelayHours", "linkFrequencyGHz"});
    auto sat = Make<Satellite>(m_context, Text(s, "name"), Flag(s, "visible", true), Colour(s));
    if (Has(s, "internationalDesignator")) sat->internationalDesignator = Text(s, "internationalDesignator");
    if (Has(s, "deliveryDelayHours")) sat->deliveryDelayHours = Number(s, "deliveryDelayHours", 0);
    if (Has(s, "linkFrequencyGHz")) {
      sat->linkFrequencyGHz = Number(s, "linkFrequencyGHz", 0, 1000);
      if (!(sat->linkFrequencyGHz > 0)) Fail(s.Child("linkFrequencyGHz").path, "must be positive");
    }
    for (auto& o : Array(s, "orbits")) sat->orbits->Add(ReadOrbit(o, true));
    if (Has(s, "attitude")) sat->attitude = ReadAttitude(s.Child("attitude"));
    for (auto& p : Array(s, "solarPanels")) {
      Object(p, {"name", "areaM2", "efficiency", "normalBody"});
      SolarPanel panel;
      panel.name = Text(p, "name");
      panel.areaM2 = Number(p, "areaM2");
      if (!(panel.areaM2 > 0)) Fail(p.path + ".areaM2", "must be positive");
      panel.efficiency = Number(p, "efficiency");
      if (!(panel.efficiency > 0 && panel.efficiency <= 1)) Fail(p.path + ".efficiency", "must lie in (0, 1]");
      Vec3 n = Triple(p, "normalBody");
      // Must come before Unit, which would have no direction to give for a zero vector.
      if (!(Norm(n) > 0)) Fail(p.path + ".normalBody", "must not be the zero vector");
      panel.normalBody = Unit(n);
      sat->solarPanels->panels.push_back(panel);
    }
    for (auto& h : Array(s, "elementHistory")) {
      Object(h, {"epoch", "elements"});
      // Element sets carry no name in the file, so they are numbered from 1 in file order: "Set
      // 1", "Set 2".
      auto set = Make<Orbit>(m_context, L"Set " + std::to_wstring(sat->elementHistory.size() + 1));
      set->epoch = Date(h, "epoch");
      set->elements = ReadElements(Required(h, "elements"));
      if (!sat->elementHistory.empty() && !Later(set->epoch, sat->elementHistory.back()->epoch))
        Fail(h.path + ".epoch", "element sets must be in increasing epoch order");
      // Each set is prepared before it is stored, so the next round asks for the Propagator() of a
      // set that is already prepared.
      set->Prepare();
      // Revolutions count on across the sets: a set takes over the number its predecessor runs at
      // its epoch, so that the number never steps back where one set follows another.
      if (!sat->elementHistory.empty())
        set->revolutionAtEpoch = RevolutionAcross(sat->elementHistory.back()->Propagator(), set->epoch,
                                                  static_cast<int>(sat->elementHistory.back()->revolutionAtEpoch));
      sat->elementHistory.push_back(set);
    }
    std::vector<TimedState> states;
    auto stateNodes = Array(s, "stateHistory");
    for (auto& h : stateNodes) {
      Object(h, {"epoch", "frame", "positionKm", "velocityKmPerS"});
      TimedState rec;
      rec.epoch = Date(h, "epoch");
      std::string frame = Utf8(h, "frame");
      // The file gives kilometres and kilometres per second; from here on states are in metres and
      // metres per second.
      Vec3 r = kMetresPerKilometre * Triple(h, "positionKm");
      Vec3 v = kMetresPerKilometre * Triple(h, "velocityKmPerS");
      // Keeps a zero or tiny radius away from the conversion to elements. The polar radius is the
      // lower bar; the perigee test below uses the equatorial one, so a state 6360 km from the
      // centre passes here and is refused there.
      if (!(Norm(r) > kEarthPolarRadiusM)) Fail(h.path + ".positionKm", "must lie above the Earth's surface");
      if (frame == "TOD") {
        rec.tod = {r, v};
      } else if (frame == "ECEF") {
        // v_tod = R^T (v_ecef + omega x r_ecef): undo the frame's rotation and its transport term.
        Vec3 omega{0, 0, kEarthRotationRadPerS};
        // For a body at rest in the rotating frame 7000 km out on the x axis, v is 0 but omega x r
        // is about 7.292e-5 * 7.0e6 = 510 m/s along y, which is its true speed in TOD. Rotating v
        // alone would lose that part.
        rec.tod = {EcefToTodPosition(r, rec.epoch), EcefToTodPosition(v + Cross(omega, r), rec.epoch)};
      } else {
        Fail(h.path + ".frame", "unknown frame: must be \"TOD\" or \"ECEF\"");
      }
      if (!states.empty() && !Later(rec.epoch, states.back().epoch))
        Fail(h.path + ".epoch", "states must be in increasing epoch order");
      // Interpolation needs a bound orbit at each state, and the same rule as mean elements holds.
      KeplerElements k = StateToKepler(rec.tod);
      // Taken before the shape test so that an escaping state gets its own message; a NotClosed
      // result below then means that the apogee is too far out.
      if (!(k.eccentricity < 1.0) || !(k.semiMajorAxisM > 0.0))
        Fail(h.path + ".velocityKmPerS", "the state is not on a closed orbit (escape speed or more)");
      // Fail does not return, so the refusing cases need no break.
      switch (CheckOrbitShape(k.semiMajorAxisM / 1000.0, k.eccentricity)) {
        case OrbitShape::Fine: break;
        case OrbitShape::NotClosed: Fail(h.path + ".velocityKmPerS", NotClosedMessage());
        case OrbitShape::PerigeeBelowSurface:
          Fail(h.path + ".velocityKmPerS", PerigeeMessage(k.semiMajorAxisM / 1000.0, k.eccentricity));
      }
      states.push_back(rec);
    }
    // No states at all is allowed and leaves stateHistory unset; exactly one is the refused case.
    if (states.size() == 1)
      Fail(stateNodes[0].path, "a state history needs at least two states to interpolate between");
    if (!states.empty()) sat->stateHistory = std::make_shared<const StateHistory>(std::move(states));
    for (auto& se : Array(s, "sensors")) {
      Object(se, {"name", "visible", "instrument", "modes", "fieldOfRegard", "kind", "downlinkDelay", "useFlaggedModes",
                  "deliveryDelayHours", "steering"});
      auto sensor = Make<Sensor>(m_context, Text(se, "name"), Flag(se, "visible", true));
      if (Has(se, "kind")) {
        std::string kind = Utf8(se, "kind");
        // "optical" needs no assignment: it leaves the kind the new sensor came with, as does
        // leaving the field out.
        if (kind == "radar") sensor->kind = kSensorRadar;
        else if (kind != "optical") Fail(se.Child("kind").path, "must be \"optical\" or \"radar\"");
      }
      if (Has(se, "downlinkDelay")) {
        Node d = se.Child("downlinkDelay");
        Object(d, {"enabled", "seconds"});
        sensor->downlinkDelay->enabled = Flag(d, "enabled", true);
        sensor->downlinkDelay->valueSeconds = Number(d, "seconds", 0);
      }
      sensor->useFlaggedModes = Flag(se, "useFlaggedModes", false);
      if (Has(se, "deliveryDelayHours")) sensor->deliveryDelayHours = Number(se, "deliveryDelayHours", 0);
      if (Has(se, "instrument")) {
        Node in = se.Child("instrument");
        Object(in, {"resolution"});
        sensor->instrument->resolution = Resolution(in, "resolution");
      }
      // The kind must be settled by now, because it decides which resolution fields ReadMode
      // accepts.
      for (auto& m : Array(se, "modes")) sensor->modes->Add(ReadMode(m, sensor->kind));
      // The field of regard is written and checked like a mode, with the same fields.
      if (Has(se, "fieldOfRegard")) sensor->fieldOfRegard = ReadMode(se.Child("fieldOfRegard"), sensor->kind);
      sensor->steering = Flag(se, "steering", false);
      if (sensor->steering && !sensor->fieldOfRegard)
        Fail(se.Child("steering").path, "a steering sensor turns its beam inside its fieldOfRegard, which it lacks");
      sat->sensors->Add(sensor);
    }
    return sat;
  }

  // A mode: its beams (across-track look angles, deg), its Compute options, its flag and the
  // resolution pair of its sensor's kind.
  Ref<SensorMode> ReadMode(const Node& m, long sensorKind) {
    const bool radar = sensorKind == kSensorRadar;
    const char* along = radar ? "azimuthResolutionM" : "alongTrackIfovMicrorad";
    const char* across = radar ? "slantRangeResolutionM" : "acrossTrackIfovMicrorad";
    static const char* const kOptical[] = {"alongTrackIfovMicrorad", "acrossTrackIfovMicrorad"};
    static const char* const kRadar[] = {"azimuthResolutionM", "slantRangeResolutionM"};
    // The field list below admits the names of both kinds, so this loop is what refuses a
    // resolution field of the wrong kind. It also lets the message say which fields to use
    // instead.
    for (const char* other : radar ? kOptical : kRadar)
      if (Has(m, other))
        Fail(m.Child(other).path, radar ? "an optical mode's field: a radar mode takes azimuthResolutionM and "
                                          "slantRangeResolutionM"
                                        : "a radar mode's field: an optical mode takes alongTrackIfovMicrorad and "
                                          "acrossTrackIfovMicrorad");
    Object(m, {"name", "visible", "beams", "daylightOnly", "ascendingOnly", "flagged", "alongTrackIfovMicrorad",
               "acrossTrackIfovMicrorad", "azimuthResolutionM", "slantRangeResolutionM"});
    auto mode = Make<SensorMode>(m_context, Text(m, "name"), Flag(m, "visible", true));
    mode->flagged = Flag(m, "flagged", false);
    // The unit of this pair depends on the sensor: metres for a radar mode, microradians for an
    // optical one. Code that reads the two values must look at the sensor's kind.
    if (Has(m, along)) mode->value59 = Number(m, along, 0);
    if (Has(m, across)) mode->value60 = Number(m, across, 0);
    for (auto& b : Array(m, "beams")) {
      Object(b, {"minAngleDeg", "maxAngleDeg"});
      const double lo = LookAngle(b, "minAngleDeg"), hi = LookAngle(b, "maxAngleDeg");
      // Equal angles are accepted, so a beam may have no width.
      if (hi < lo) Fail(b.path + ".maxAngleDeg", "must not be below minAngleDeg");
      mode->geometry->beams->Add(Make<Beam>(m_context, lo, hi));
    }
    mode->daylightOnly->enabled = Flag(m, "daylightOnly", false);
    mode->ascendingOnly->enabled = Flag(m, "ascendingOnly", false);
    return mode;
  }
  // The bounds are open, which Number's closed range cannot express, so the test is made here.
  double LookAngle(const Node& n, const char* key) const {
    const double x = Number(n, key);
    if (!(x > -90.0 && x < 90.0)) Fail(n.Child(key).path, "must lie in (-90, 90) deg");
    return x;
  }
  long Resolution(const Node& n, const char* key) const {
    Node v = Required(n, key);
    // A number written with a decimal point or exponent is refused even if it is whole, such as
    // 360.0; Count, by contrast, would accept it.
    if (!v.j.is_number_integer()) Fail(v.path, "must be a whole number");
    // An unsigned value too large for long long turns negative here, so the lower bound refuses it
    // too.
    const long long x = v.j.get<long long>();
    if (x < 1 || x > 1000000) Fail(v.path, "must lie in [1, 1000000] footprints per revolution");
    return static_cast<long>(x);
  }

  Ref<Attitude> ReadAttitude(const Node& a) {
    Object(a, {"name", "law"});
    std::string law = Utf8(a, "law");
    // The starting value stands for "nadir", so the chain below needs no branch that assigns it.
    AttitudeLaw value = AttitudeLaw::Nadir;
    if (law == "sunTracking") value = AttitudeLaw::SunTracking;
    else if (law == "yawSteering") value = AttitudeLaw::YawSteering;
    else if (law != "nadir") Fail(a.path + ".law", "must be \"nadir\", \"sunTracking\" or \"yawSteering\"");
    return Make<Attitude>(m_context, Text(a, "name"), value);
  }

  Vec3 Triple(const Node& n, const char* key) const {
    Node v = Required(n, key);
    if (!v.j.is_array() || v.j.size() != 3) Fail(v.path, "must be an array of three numbers");
    double x[3];
    for (std::size_t i = 0; i < 3; ++i) {
      Node e = v.Element(i);
      if (!e.j.is_number() || !std::isfinite(e.j.get<double>())) Fail(e.path, "must be a finite number");
      x[i] = e.j.get<double>();
    }
    return {x[0], x[1], x[2]};
  }

  // A designed orbit: the mean elements that make it sun-synchronous or an exact repeat.
  void ReadDesign(const Node& d, Orbit& orbit) {
    Object(d, {"kind", "repeatDays", "repeatOrbits", "semiMajorAxisKm", "heightKm", "inclinationDeg", "eccentricity",
               "raanDeg", "argPerigeeDeg", "meanAnomalyDeg", "periodToleranceSeconds"});
    std::string kind = Utf8(d, "kind");
    MeanElements& m = orbit.elements;
    // Read first because the solvers below take the eccentricity as input.
    m.eccentricity = Number(d, "eccentricity");
    if (m.eccentricity < 0 || m.eccentricity >= 1) Fail(d.path + ".eccentricity", "must be at least 0 and below 1");
    m.raanDeg = Number(d, "raanDeg");
    m.argPerigeeDeg = Number(d, "argPerigeeDeg");
    m.meanAnomalyDeg = Number(d, "meanAnomalyDeg");
    orbit.periodToleranceSeconds =
        Has(d, "periodToleranceSeconds") ? Number(d, "periodToleranceSeconds", 0, HUGE_VAL) : 0;
    // Either of the two fields marks a repeat cycle, and Count then requires both, so half a cycle
    // is reported as a missing field.
    bool repeat = Has(d, "repeatDays") || Has(d, "repeatOrbits");
    if (repeat) {
      orbit.repeatDays = Count(d, "repeatDays");
      orbit.repeatOrbits = Count(d, "repeatOrbits");
    }
    if (kind == "sunSynchronous") {
      orbit.design = kDesignSunSynchronous;
      if (repeat) {
        if (Has(d, "semiMajorAxisKm") || Has(d, "heightKm"))
          Fail(d.path, "a repeat cycle sets the semi-major axis: give no semiMajorAxisKm or heightKm");
        // The cycle fixes the orbital period and through it the size: 233 orbits in 16 days are
        // 14.5625 orbits a day, a semi-major axis near 7080 km.
        auto a = SunSynchronousRepeatSemiMajorAxisM(static_cast<int>(orbit.repeatDays),
                                                    static_cast<int>(orbit.repeatOrbits), m.eccentricity);
        if (!a) Fail(d.path + ".repeatOrbits", "no sun-synchronous orbit repeats with this cycle");
        m.semiMajorAxisKm = Kilometres(*a);
      } else {
        m.semiMajorAxisKm = SemiMajorAxisKm(d);
      }
      if (Has(d, "inclinationDeg")) Fail(d.path + ".inclinationDeg", "a sun-synchronous design sets the inclination");
      // Needs the final semi-major axis, whichever branch above supplied it. For the 7080 km orbit
      // the inclination comes out near 98 degrees.
      auto i = SunSynchronousInclinationRad(Metres(m.semiMajorAxisKm), m.eccentricity);
      if (!i) Fail(d.path, "no inclination makes this orbit sun-synchronous");
      m.inclinationDeg = ToDegrees(*i);
    } else if (kind == "exactRepeat") {
      orbit.design = kDesignExactRepeat;
      if (!repeat) Fail(d.path + ".repeatDays", "missing required field");
      if (Has(d, "semiMajorAxisKm") || Has(d, "heightKm"))
        Fail(d.path, "a repeat cycle sets the semi-major axis: give no semiMajorAxisKm or heightKm");
      m.inclinationDeg = Number(d, "inclinationDeg", 0, 180);
      // Here the inclination is given and enters the solution, so it must be read before this
      // call, the reverse of the sun-synchronous order.
      auto a = ExactRepeatSemiMajorAxisM(static_cast<int>(orbit.repeatDays), static_cast<int>(orbit.repeatOrbits),
                                         ToRadians(m.inclinationDeg), m.eccentricity);
      if (!a) Fail(d.path + ".repeatOrbits", "no orbit of this inclination repeats with this cycle");
      m.semiMajorAxisKm = Kilometres(*a);
    } else {
      Fail(d.path + ".kind", "must be \"sunSynchronous\" or \"exactRepeat\"");
    }
    // A computed size is checked like a given one: a cycle with many orbits a day can lead to an
    // orbit that is too low.
    CheckShape(d, m);
  }

  // Accepts whole numbers in [1, 100000] however they are written: 15 and 15.0 pass, 14.5 does
  // not. The upper bound keeps the later casts to int within range.
  long Count(const Node& n, const char* key) const {
    double x = Number(n, key, 1, 100000);
    if (x != std::floor(x)) Fail(n.Child(key).path, "must be a whole number");
    return static_cast<long>(x);
  }

  double SemiMajorAxisKm(const Node& e) const {
    bool hasA = Has(e, "semiMajorAxisKm"), hasH = Has(e, "heightKm");
    // Equality covers both faults at once: both fields given and neither given.
    if (hasA == hasH) Fail(e.path, "give exactly one of semiMajorAxisKm and heightKm");
    if (hasA) {
      double a = Number(e, "semiMajorAxisKm");
      if (!(a > 0)) Fail(e.path + ".semiMajorAxisKm", "must be positive");
      return a;
    }
    double h = Number(e, "heightKm");
    if (h < 0) Fail(e.path + ".heightKm", "must not be negative");
    // The height is that of the semi-major axis, not of the perigee: 700 km gives about 7078 km,
    // and with e = 0.1 the perigee is still only 6370 km from the centre, below the surface limit.
    return kEarthEquatorialRadiusKm + h;
  }

  // Reads a single orbit or a list of orbits. Members are read by the same method with listAllowed
  // false, so lists cannot nest.
  Ref<Orbit> ReadOrbit(const Node& o, bool listAllowed) {
    Object(o, {"name", "visible", "kind", "epoch", "elements", "design", "revolutionAtEpoch", "attitude",
               "listPeriodDays", "orbits"});
    auto orbit = Make<Orbit>(m_context, Text(o, "name"), Flag(o, "visible", true));
    std::string kind = Has(o, "kind") ? Utf8(o, "kind") : "predicted";
    if (Has(o, "attitude")) orbit->attitude = ReadAttitude(o.Child("attitude"));
    if (kind == "predicted") {
      // The first check admitted the fields of both kinds; once the kind is known, the fields of
      // the other one are refused.
      Only(o, {"name", "visible", "kind", "epoch", "elements", "design", "revolutionAtEpoch", "attitude"});
      orbit->kind = kOrbitKindPredicted;
      orbit->epoch = Date(o, "epoch");
      if (Has(o, "elements") == Has(o, "design")) Fail(o.path + ".elements", "give exactly one of elements and design");
      if (Has(o, "elements")) orbit->elements = ReadElements(o.Child("elements"));
      else ReadDesign(o.Child("design"), *orbit);
      if (Has(o, "revolutionAtEpoch")) {
        // The limit of 1e9 keeps the value within a 32-bit long.
        double n = Number(o, "revolutionAtEpoch", 0, 1e9);
        if (n != std::floor(n)) Fail(o.Child("revolutionAtEpoch").path, "must be a whole number");
        orbit->revolutionAtEpoch = static_cast<long>(n);
      }
      // Comes last, when epoch, elements and revolution number are all set. A list orbit is not
      // prepared itself; its members are, through the recursive call.
      orbit->Prepare();
    } else if (kind == "list" && listAllowed) {
      Only(o, {"name", "visible", "kind", "listPeriodDays", "orbits", "attitude"});
      orbit->kind = kOrbitKindList;
      orbit->listPeriodDays = Number(o, "listPeriodDays", 0, HUGE_VAL);
      orbit->members = Make<ObjectList<Orbit>>(m_context);
      auto members = Array(o, "orbits");
      if (members.empty()) Fail(o.path + ".orbits", "a list orbit needs at least one member");
      for (auto& m : members) {
        Ref<Orbit> member = ReadOrbit(m, false);
        if (!orbit->members->items.empty() && !Later(member->Epoch(), orbit->members->items.back()->Epoch()))
          Fail(m.path + ".epoch", "members must be in increasing epoch order");
        orbit->members->Add(member);
      }
      // The list takes the epoch of its first member, which is the earliest since the order was
      // checked above. At least one member is certain here.
      orbit->epoch = orbit->members->At(1)->Epoch();
    } else {
      Fail(o.path + ".kind", listAllowed ? "must be \"predicted\" or \"list\"" : "a list member must be \"predicted\"");
    }
    return orbit;
  }

  MeanElements ReadElements(const Node& e) {
    Object(e, {"semiMajorAxisKm", "heightKm", "eccentricity", "inclinationDeg", "raanDeg", "argPerigeeDeg",
               "meanAnomalyDeg"});
    MeanElements m;
    m.semiMajorAxisKm = SemiMajorAxisKm(e);
    m.eccentricity = Number(e, "eccentricity");
    if (m.eccentricity < 0 || m.eccentricity >= 1) Fail(e.path + ".eccentricity", "must be at least 0 and below 1");
    m.inclinationDeg = Number(e, "inclinationDeg", 0, 180);
    m.raanDeg = Number(e, "raanDeg");
    m.argPerigeeDeg = Number(e, "argPerigeeDeg");
    m.meanAnomalyDeg = Number(e, "meanAnomalyDeg");
    // The checks above treat each element alone; this one needs size and eccentricity together, so
    // it follows them.
    CheckShape(e, m);
    return m;
  }

  // The size field is blamed when it alone is impossible, else the eccentricity that makes it so.
  void CheckShape(const Node& e, const MeanElements& m) const {
    // With a repeat cycle neither size field is present, and the error then points at the design
    // object itself.
    std::string size = e.path + (Has(e, "heightKm")          ? ".heightKm"
                                 : Has(e, "semiMajorAxisKm") ? ".semiMajorAxisKm"
                                                             : "");
    switch (CheckOrbitShape(m.semiMajorAxisKm, m.eccentricity)) {
      case OrbitShape::Fine: return;
      case OrbitShape::NotClosed: Fail(size, NotClosedMessage());
      case OrbitShape::PerigeeBelowSurface:
        // A semi-major axis of 6000 km lies below the surface even for a circle, so the size is
        // named. For 7000 km with e = 0.1 the size is possible and the eccentricity is named.
        Fail(m.semiMajorAxisKm < kEarthEquatorialRadiusKm ? size : e.path + ".eccentricity",
             PerigeeMessage(m.semiMajorAxisKm, m.eccentricity));
    }
  }

  // n must be an object whose fields are all among the allowed ones.
  void Object(const Node& n, std::initializer_list<const char*> allowed) const {
    if (!n.j.is_object()) Fail(n.path, "must be an object");
    Only(n, allowed);
  }
  // Refusing unknown fields matters because many fields are optional: a misspelt one would
  // otherwise be ignored and its default used without notice.
  void Only(const Node& n, std::initializer_list<const char*> allowed) const {
    for (auto it = n.j.begin(); it != n.j.end(); ++it) {
      bool known = false;
      for (const char* a : allowed) known = known || it.key() == a;
      if (!known) Fail(n.path.empty() ? it.key() : n.path + "." + it.key(), "unknown field");
    }
  }
  // A field set to null counts as present, so it fails the type check of its reader instead of
  // taking the default.
  static bool Has(const Node& n, const char* key) { return n.j.contains(key); }
  Node Required(const Node& n, const char* key) const {
    if (!Has(n, key)) Fail(n.path.empty() ? key : n.path + "." + key, std::string("missing required field"));
    return n.Child(key);
  }
  // A missing field and an empty array both give an empty list, so callers loop without asking
  // first; those that need at least one element test for it themselves.
  std::vector<Node> Array(const Node& n, const char* key) const {
    std::vector<Node> out;
    if (!Has(n, key)) return out;
    Node a = n.Child(key);
    if (!a.j.is_array()) Fail(a.path, "must be an array");
    for (std::size_t i = 0; i < a.j.size(); ++i) out.push_back(a.Element(i));
    return out;
  }
  std::string Utf8(const Node& n, const char* key) const {
    Node v = Required(n, key);
    if (!v.j.is_string()) Fail(v.path, "must be a text");
    return v.j.get<std::string>();
  }
  // For names and other texts that must not be empty. Keywords go through Utf8 instead, since
  // comparing them with the known words already refuses an empty one.
  std::wstring Text(const Node& n, const char* key) const {
    std::string s = Utf8(n, key);
    if (s.empty()) Fail(n.Child(key).path, "must not be empty");
    return Utf8ToWide(s);
  }
  bool Flag(const Node& n, const char* key, bool fallback) const {
    // Only absence gives the fallback; 0, 1 or "true" as a text is refused.
    if (!Has(n, key)) return fallback;
    Node v = n.Child(key);
    if (!v.j.is_boolean()) Fail(v.path, "must be true or false");
    return v.j.get<bool>();
  }
  // Both bounds are inclusive and infinite by default. Callers that need an open bound, such as a
  // value above 0, test it afterwards.
  double Number(const Node& n, const char* key, double lo = -HUGE_VAL, double hi = HUGE_VAL) const {
    Node v = Required(n, key);
    if (!v.j.is_number()) Fail(v.path, "must be a number");
    double x = v.j.get<double>();
    if (!std::isfinite(x)) Fail(v.path, "must be finite");
    if (x < lo || x > hi) {
      std::ostringstream s;
      s << "must lie in [" << lo << ", " << hi << "]";
      Fail(v.path, s.str());
    }
    return x;
  }
  DATE Date(const Node& n, const char* key) const {
    Node v = Required(n, key);
    if (!v.j.is_string()) Fail(v.path, "must be a UTC time text such as \"2024-01-01T00:00:00Z\"");
    auto d = IsoToDate(v.j.get<std::string>());
    if (!d) Fail(v.path, "not a valid UTC time \"YYYY-MM-DDTHH:MM:SS[.fff]Z\"");
    return *d;
  }
  // 0x00BBGGRR, as an integer or a "0x..." text; red when absent.
  COLORREF Colour(const Node& n) const {
    if (!Has(n, "colour")) return 0x000000FF;
    Node v = n.Child("colour");
    // Stays negative when a text does not parse, so that case ends in the same range error below.
    long long c = -1;
    if (v.j.is_number_integer()) {
      c = v.j.get<long long>();
    } else if (v.j.is_string()) {
      std::string s = v.j.get<std::string>();
      // At most ten characters means at most eight hex digits, so stoll cannot overflow. Values
      // above 0xFFFFFF still get through and are refused below. "0xFF8000" becomes 16744448: blue
      // 255, green 128, red 0.
      if (s.size() > 2 && s.size() <= 10 && (s.rfind("0x", 0) == 0 || s.rfind("0X", 0) == 0) &&
          s.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos)
        c = std::stoll(s.substr(2), nullptr, 16);
    } else {
      Fail(v.path, "must be a colour 0x00BBGGRR");
    }
    if (c < 0 || c > 0xFFFFFF) Fail(v.path, "must be a colour 0x00BBGGRR");
    return static_cast<COLORREF>(c);
  }

  std::string m_file;
  const std::map<std::string, int>& m_lines;
  std::shared_ptr<DispatchContext> m_context;
};
}  // namespace

// Parses first and builds the model afterwards, so no model object is created for text that is not
// valid JSON. A ScenarioError thrown by the SAX handler is not a json::parse_error and passes
// through the catch below unchanged.
Ref<Kelmor> LoadScenarioText(std::string_view text, const std::string& fileName) {
  LineIndex index(text);
  std::size_t consumed = 0;
  std::map<std::string, int> lines;
  json doc;
  PositionedSax sax(doc, fileName, index, consumed, lines);
  CountingIterator first{text.data(), text.data(), &consumed};
  CountingIterator last{text.data() + text.size(), text.data(), &consumed};
  try {
    // The result needs no test, because errors leave this call as exceptions.
    json::sax_parse(first, last, &sax);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // Drops the library's prefix and keeps the reason. The search for "parse error" with a space
    // skips the bracketed exception name, and the next ": " ends the position text. If either is
    // not found, the whole message is kept.
    auto colon = what.find(": ", what.find("parse error"));
    std::string reason = colon != std::string::npos ? what.substr(colon + 2) : what;
    // The parser quotes the last token whole; a megabyte of digits is no help in a message.
    if (reason.size() > 200) reason = reason.substr(0, 200) + "...";
    // The library's byte count starts at 1 and is turned into an offset; 0 is kept as the start of
    // the text.
    throw ScenarioError(fileName, index.LineOf(e.byte ? e.byte - 1 : 0), "", "not valid JSON: " + reason);
  }
  Ref<Kelmor> root = Kelmor::Create();
  // The new objects are made with the root's own context, so they share it.
  Reader(fileName, lines, root->Context()).Load(*root, doc);
  return root;
}

Ref<Kelmor> LoadScenarioFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScenarioError(path, 0, "", "cannot open the file");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reaching the end of the file is normal; only a read fault sets bad(). Without this test a
  // partly read file would be reported as broken JSON.
  if (in.bad()) throw ScenarioError(path, 0, "", "cannot read the file");
  return LoadScenarioText(text, path);
}

// The built-in text takes the same path and the same checks as a file; the name given here appears
// only in error messages.
Ref<Kelmor> LoadDefaultScenario() { return LoadScenarioText(DefaultScenarioJson(), "default-scenario.json"); }

}  // namespace model
