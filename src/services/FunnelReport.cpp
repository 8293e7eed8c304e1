// Gathering the funnel from queued events, and drawing it as an HTML page of SVG charts.
#include "services/FunnelReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Turns queued analytics events into counters per level and per ad placement, then renders those
// counters as one HTML string. AddFile reads a queue file and passes its events to Add, which
// updates the levels, ads and adTypes maps; Html only reads them, so it shows whatever has been
// added before the call. The charts share ChartFrame, which draws the grid and hands back the axis
// top that each chart scales its own marks by. FindQueueFiles keeps no state and only turns
// folders into lists of paths.
double Mean(const std::vector<int>& v) {
  return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// The fallback covers a missing key as well as a value of another type, because get_if gives null
// for both. Nothing is converted: a number stored as text counts as missing.
int IntParam(const eng::AnalyticsEvent& e, const char* key, int fallback = 0) {
  const eng::AnalyticsValue* v = e.Find(key);
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : fallback;
}

// Kept in order, so the page is the same whatever order the events are read in (queue files
// run by run, or a database by time).
void InsertSorted(std::vector<int>& values, int v) { values.insert(std::upper_bound(values.begin(), values.end(), v), v); }

// Missing and non-text values both come back empty, so a caller cannot tell them apart. In Add an
// empty result counts as neither a win nor a loss.
std::string TextParam(const eng::AnalyticsEvent& e, const char* key) {
  const eng::AnalyticsValue* v = e.Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string();
}

// Text from the files goes into the page as text, never as markup.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    // Each source character is looked at once and written to a new string, so the ampersands of
    // the entities added here are not escaped a second time.
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Rounds to the given decimals, so 66.67 becomes 67 with none and 66.7 with one. The text is held
// to the 31 characters that fit the buffer.
std::string Num(double v, int decimals = 0) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

struct Series {
  std::string name;
  std::string color;
  std::vector<double> values;
};

// A round step for an axis running to at least max, in about five steps: 1, 2 or 5 times a
// power of ten, so every line's label is a number a reader counts in (0, 5, 10, 15; never
// 2.5 steps printed as 2, 5, 8). Counts step by whole numbers.
double NiceStep(double max, bool whole) {
  if (max <= 0) return 1;
  const double raw = whole ? std::max(1.0, max / 5.0) : max / 5.0;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (raw <= m * power * (1 + 1e-9)) return m * power;
  return 10 * power;
}

// The decimals that write every multiple of the step exactly: none for whole steps, one for
// 0.5 or 0.2, two for 0.05.
int StepDecimals(double step) {
  return step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
}

// With the margins below, the plot area is 888 wide (960 - 56 - 16) and 224 high (300 - 36 - 40).
// The chart functions work out the same area again from these constants, so frame and marks stay
// aligned.
constexpr int kWidth = 960, kHeight = 300;
constexpr int kLeft = 56, kRight = 16, kTop = 36, kBottom = 40;

// The frame of a chart over categories: grid, y labels, x labels, legend. Returns the SVG
// opening and sets the scale.
std::string ChartFrame(const std::vector<std::string>& labels, const std::vector<Series>& series, double top,
                       const std::string& unit, double& step) {
  step = NiceStep(top, unit.empty());
  // Counts get a step of headroom, so the tallest bar does not run into the legend.
  const double axisMax = std::max(step, unit.empty() ? std::floor(top / step + 1.0) * step : std::ceil(top / step) * step);
  std::ostringstream o;
  o << "<svg viewBox='0 0 " << kWidth << ' ' << kHeight << "' width='" << kWidth << "' height='" << kHeight
    << "' role='img'>";
  const int plotH = kHeight - kTop - kBottom;
  const int lines = static_cast<int>(std::lround(axisMax / step));
  for (int i = 0; i <= lines; ++i) {
    const double v = step * i;
    const double y = kTop + plotH - v / axisMax * plotH;
    o << "<line x1='" << kLeft << "' x2='" << kWidth - kRight << "' y1='" << Num(y, 1) << "' y2='" << Num(y, 1)
      << "' stroke='#e3e7ec'/>";
    o << "<text x='" << kLeft - 6 << "' y='" << Num(y + 4, 1) << "' text-anchor='end' class='tick'>"
      << Num(v, StepDecimals(step)) << unit << "</text>";
  }
  const double slot = static_cast<double>(kWidth - kLeft - kRight) / std::max<std::size_t>(labels.size(), 1);
  const std::size_t every = labels.size() > 40 ? (labels.size() + 39) / 40 : 1;
  for (std::size_t i = 0; i < labels.size(); i += every)
    o << "<text x='" << Num(kLeft + slot * (static_cast<double>(i) + 0.5), 1) << "' y='" << kHeight - kBottom + 16
      << "' text-anchor='middle' class='tick'>" << Escape(labels[i]) << "</text>";
  double x = kLeft;
  for (const Series& s : series) {
    o << "<rect x='" << Num(x, 1) << "' y='10' width='12' height='12' rx='2' fill='" << s.color << "'/>";
    o << "<text x='" << Num(x + 17, 1) << "' y='20' class='legend'>" << Escape(s.name) << "</text>";
    x += 30 + 8.0 * static_cast<double>(s.name.size());
  }
  step = axisMax;  // the caller scales by the axis' top
  return o.str();
}

// Bars side by side for each category.
std::string GroupedBars(const std::vector<std::string>& labels, const std::vector<Series>& series,
                        const std::string& unit = "") {
  // The scale is shared by all the series, so bars of different series can be compared by height.
  // Starting from 0 leaves a chart without values with a top of 0, which ChartFrame copes with.
  double top = 0;
  for (const Series& s : series)
    for (double v : s.values) top = std::max(top, v);
  double axisMax = 0;
  std::string out = ChartFrame(labels, series, top, unit, axisMax);
  std::ostringstream o;
  const int plotH = kHeight - kTop - kBottom;
  const double slot = static_cast<double>(kWidth - kLeft - kRight) / std::max<std::size_t>(labels.size(), 1);
  // The bars of a category share 80% of its slot, leaving a tenth free on either side. Ten
  // categories and four series give a slot of 88.8 and bars 17.76 wide.
  const double bar = slot * 0.8 / static_cast<double>(std::max<std::size_t>(series.size(), 1));
  for (std::size_t i = 0; i < labels.size(); ++i)
    for (std::size_t k = 0; k < series.size(); ++k) {
      // A series shorter than the labels is drawn as zeros for the rest instead of being read past
      // its end.
      const double v = i < series[k].values.size() ? series[k].values[i] : 0;
      const double h = v / axisMax * plotH;
      const double x = kLeft + slot * static_cast<double>(i) + slot * 0.1 + bar * static_cast<double>(k);
      o << "<rect x='" << Num(x, 1) << "' y='" << Num(kTop + plotH - h, 1) << "' width='" << Num(bar, 1)
        << "' height='" << Num(h, 1) << "' fill='" << series[k].color << "'><title>" << Escape(labels[i]) << ": "
        << Escape(series[k].name) << ' ' << Num(v, v == std::floor(v) ? 0 : 1) << unit << "</title></rect>";
    }
  return out + o.str() + "</svg>";
}

// One line through the categories, with a dot at each; categories without a value are gaps.
std::string LineChart(const std::vector<std::string>& labels, const Series& series, const std::vector<bool>& has,
                      double top, const std::string& unit) {
  double axisMax = 0;
  std::string out = ChartFrame(labels, {series}, top, unit, axisMax);
  std::ostringstream o;
  const int plotH = kHeight - kTop - kBottom;
  const double slot = static_cast<double>(kWidth - kLeft - kRight) / std::max<std::size_t>(labels.size(), 1);
  std::string path;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // A space in the path marks the gap, and the next present point then opens a new stretch with
    // M instead of joining with L. For present, present, missing, present the path runs M, L,
    // space, M; the last point has no line, only its dot. Both has and series.values must be as
    // long as labels.
    if (!has[i]) {
      path += ' ';
      continue;
    }
    const double x = kLeft + slot * (static_cast<double>(i) + 0.5);
    const double y = kTop + plotH - series.values[i] / axisMax * plotH;
    path += path.empty() || path.back() == ' ' ? 'M' : 'L';
    path += Num(x, 1);
    path += ',';
    path += Num(y, 1);
    // The dots are gathered apart from the path and appended after it, because SVG paints in
    // document order and they should lie over the line.
    o << "<circle cx='" << Num(x, 1) << "' cy='" << Num(y, 1) << "' r='4.5' fill='" << series.color << "'><title>"
      << Escape(labels[i]) << ": " << Num(series.values[i], 0) << unit << "</title></circle>";
  }
  return out + "<path d='" + path + "' fill='none' stroke='" + series.color + "' stroke-width='3'/>" + o.str() +
         "</svg>";
}

// Mean bars with every single value as a dot over them.
std::string BarsWithDots(const std::vector<std::string>& labels, const Series& means,
                         const std::vector<std::vector<int>>& values, const std::string& unit, double top) {
  double axisMax = 0;
  std::string out = ChartFrame(labels, {means}, top, unit, axisMax);
  std::ostringstream o;
  const int plotH = kHeight - kTop - kBottom;
  const double slot = static_cast<double>(kWidth - kLeft - kRight) / std::max<std::size_t>(labels.size(), 1);
  // One index runs through labels, means.values and values, so the three must have equal length;
  // nothing here checks it. The bar takes the middle 60% of the slot.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const double x = kLeft + slot * static_cast<double>(i) + slot * 0.2;
    const double h = means.values[i] / axisMax * plotH;
    o << "<rect x='" << Num(x, 1) << "' y='" << Num(kTop + plotH - h, 1) << "' width='" << Num(slot * 0.6, 1)
      << "' height='" << Num(h, 1) << "' fill='" << means.color << "' opacity='0.45'/>";
    // Spread sideways a little, so equal values from many runs show as many dots.
    for (std::size_t k = 0; k < values[i].size(); ++k) {
      const int v = values[i][k];
      // The offset cycles through seven places, from -3 to 3 times 4% of the slot, so a dot strays
      // at most 12% from the bar's middle and stays within its width. The eighth value starts
      // again at the left.
      const double spread = slot * 0.04 * (static_cast<double>(k % 7) - 3.0);
      o << "<circle cx='" << Num(x + slot * 0.3 + spread, 1) << "' cy='" << Num(kTop + plotH - v / axisMax * plotH, 1)
        << "' r='3' fill='" << means.color << "'><title>" << Escape(labels[i]) << ": " << v << unit
        << "</title></circle>";
    }
  }
  return out + o.str() + "</svg>";
}

// A chart as wide as it is drawn; on a narrower screen (a phone) it scrolls sideways in its
// own box rather than being cut off, and the page around it keeps the screen's width.
std::string Scrolls(const std::string& inner) { return "<div class='scroll'>" + inner + "</div>"; }

// One kind of advertisement as the page tells it: its name and where the game shows it.
struct AdKindWords {
  const char* type;
  const char* name;
  const char* where;
};
const AdKindWords kAdKinds[] = {
    {"rewarded", "rewarded video", "the revive on the lose panel"},
    {"interstitial", "interstitial", "leaving an end panel (retry or continue), paced"},
    {"banner", "banner", "the bottom of the game scene"},
};

// An outcome's column: the heading, and the "event: result" counted under it. A banner's
// "watched" is sent for every creative it loads (the first and each refresh), so it is a
// count of loads, not of anyone watching; it has a column of its own.
struct AdColumn {
  const char* heading;
  const char* outcome;
  bool banner;  // counts the banner's outcome; the others count the full-screen ads'
};
const AdColumn kAdColumns[] = {
    {"asked for, one ready", "available: success", false},
    {"asked for, none ready", "available: not_available", false},
    {"started", "started: start", false},
    {"watched", "watch: watched", false},
    {"clicked", "watch: clicked", false},
    {"closed before the reward", "watch: canceled", false},
    {"banner loaded and shown", "watch: watched", true},
    {"banner failed to load", "watch: failed", true},
    {"banner tapped", "watch: clicked", true},
};

// The outcomes of each kind of advertisement, summed over its placements.
std::map<std::string, std::map<std::string, int>> ByAdType(const std::map<std::string, std::map<std::string, int>>& ads,
                                                           const std::map<std::string, std::string>& adTypes) {
  std::map<std::string, std::map<std::string, int>> out;
  for (const auto& [placement, counts] : ads) {
    auto type = adTypes.find(placement);
    auto& sums = out[type == adTypes.end() ? std::string() : type->second];
    for (const auto& [outcome, n] : counts) sums[outcome] += n;
  }
  return out;
}

int CountOf(const std::map<std::string, int>& counts, const std::string& outcome) {
  auto it = counts.find(outcome);
  return it == counts.end() ? 0 : it->second;
}

// The table of every kind's outcomes, one row a kind; a cell that does not apply to the kind
// is a dash. Kinds the game does not know come last, under their own names.
std::string AdTable(const std::map<std::string, std::map<std::string, int>>& byType) {
  std::ostringstream o;
  o << "<div class='scroll'><table><tr><th>advertisement</th><th class='words'>shown at</th>";
  for (const AdColumn& c : kAdColumns) o << "<th>" << c.heading << "</th>";
  o << "<th>other</th></tr>";
  std::vector<std::pair<std::string, std::string>> rows;  // type, name
  for (const AdKindWords& k : kAdKinds)
    if (byType.count(k.type)) rows.push_back({k.type, k.name});
  for (const auto& entry : byType) {
    const std::string& type = entry.first;
    if (std::none_of(std::begin(kAdKinds), std::end(kAdKinds), [&](const AdKindWords& k) { return type == k.type; }))
      rows.push_back({type, type.empty() ? "(no ad type)" : type});
  }
  for (const auto& [type, name] : rows) {
    const std::map<std::string, int>& counts = byType.at(type);
    const bool banner = type == "banner";
    const char* where = "";
    for (const AdKindWords& k : kAdKinds)
      if (type == k.type) where = k.where;
    o << "<tr><td>" << Escape(name) << "</td><td class='words'>" << where << "</td>";
    int told = 0;
    for (const AdColumn& c : kAdColumns) {
      if (c.banner != banner) {
        o << "<td>-</td>";
        continue;
      }
      const int n = CountOf(counts, c.outcome);
      told += n;
      o << "<td>" << n << "</td>";
    }
    int all = 0;
    for (const auto& [outcome, n] : counts) all += n;
    o << "<td>" << all - told << "</td></tr>";
  }
  o << "</table></div>";
  return o.str();
}

}  // namespace

// Three wins and one loss give 0.75. The 0 for a level without finishes looks the same as a level
// that was only lost, so Html checks finishes() before showing the rate.
double LevelFunnel::WinRate() const { return finishes() ? static_cast<double>(wins) / finishes() : 0.0; }
double LevelFunnel::MeanPlayTime() const { return Mean(playTimes); }
double LevelFunnel::MeanLossProgress() const { return Mean(lossProgress); }

std::vector<fs::path> FunnelReport::FindQueueFiles(const std::vector<fs::path>& inputs) {
  std::vector<fs::path> out;
  for (const fs::path& input : inputs) {
    std::error_code ec;
    // Whatever is not a folder is passed on as it stands, whatever its extension and even if it
    // does not exist; the extension test applies only to files found by searching.
    if (!fs::is_directory(input, ec)) {
      out.push_back(input);
      continue;
    }
    std::vector<fs::path> found;
    // The error_code overloads report trouble with the walk without throwing. An error ends the
    // walk of this folder, and the files found up to then are kept.
    for (auto it = fs::recursive_directory_iterator(input, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file(ec) && it->path().extension() == ".jsonl") found.push_back(it->path());
    // Directory iteration has no defined order, so each folder's files are sorted to make the
    // result repeatable. The inputs keep their own order, and a file reached through two inputs is
    // listed twice.
    std::sort(found.begin(), found.end());
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

void FunnelReport::AddFile(const fs::path& file) {
  eng::QueueContents read = eng::ReadQueueFile(file, eng::kQueueCapacity, eng::Links::Follow);
  ++files;
  damagedLines += read.damagedLines;
  for (const eng::QueuedEvent& e : read.events) Add(e);
}

void FunnelReport::Add(const eng::QueuedEvent& e) {
  ++events;
  runs.insert(e.id.substr(0, e.id.rfind('-')));
  sessions.insert(e.session);
  const eng::AnalyticsEvent& ev = e.event;
  if (ev.service != "AppMetrica") return;
  if (ev.name == "level_start" || ev.name == "level_finish") {
    const int number = IntParam(ev, "level_number", -1);
    if (number < 0) return;
    for (int n = levels.empty() ? 0 : levels.rbegin()->first + 1; n < number; ++n) levels[n];
    LevelFunnel& level = levels[number];
    if (ev.name == "level_start") {
      ++level.starts;
      return;
    }
    const std::string result = TextParam(ev, "result");
    level.revives += IntParam(ev, "continue");
    InsertSorted(level.playTimes, IntParam(ev, "time"));
    if (result == "win") ++level.wins;
    if (result == "lose") {
      ++level.losses;
      InsertSorted(level.lossProgress, IntParam(ev, "progress"));
    }
    return;
  }
  static const std::vector<std::pair<std::string, std::string>> adEvents = {
      {"video_ads_available", "available"}, {"video_ads_started", "started"}, {"video_ads_watch", "watch"}};
  for (const auto& [name, kind] : adEvents)
    if (ev.name == name) {
      const std::string placement = TextParam(ev, "placement");
      ++ads[placement][kind + ": " + TextParam(ev, "result")];
      adTypes[placement] = TextParam(ev, "ad_type");
    }
}

std::string FunnelReport::Html(const std::string& title) const {
  std::vector<std::string> labels;
  Series starts{"starts", "#98a2ad", {}}, wins{"wins", "#2f9e44", {}}, losses{"losses", "#e03131", {}},
      revives{"revives", "#f59f00", {}};
  Series winRate{"won of the finished runs", "#1971c2", {}}, playTime{"mean play time", "#0c8599", {}},
      progress{"mean progress at the loss", "#7048e8", {}};
  std::vector<bool> finished;
  std::vector<std::vector<int>> lossValues;
  for (const auto& [number, level] : levels) {
    labels.push_back(std::to_string(number + 1));
    starts.values.push_back(level.starts);
    wins.values.push_back(level.wins);
    losses.values.push_back(level.losses);
    revives.values.push_back(level.revives);
    winRate.values.push_back(level.WinRate() * 100.0);
    finished.push_back(level.finishes() > 0);
    playTime.values.push_back(level.MeanPlayTime());
    progress.values.push_back(level.MeanLossProgress());
    lossValues.push_back(level.lossProgress);
  }

  std::ostringstream o;
  int runCount = 0;
  for (const auto& [number, level] : levels) runCount += level.starts;

  // A phone lays the page out at its own width (not a desktop's, shrunk), with smaller margins.
  o << "<!DOCTYPE html><html lang='en'><head><meta charset='utf-8'>"
    << "<meta name='viewport' content='width=device-width, initial-scale=1'><title>" << Escape(title)
    << "</title><style>"
    << "body{font-family:'DejaVu Sans',sans-serif;margin:24px 32px;color:#1d2733;background:#fff}"
    << "@media (max-width:600px){body{margin:16px 12px}}"
    << ".scroll{overflow-x:auto;max-width:100%}.scroll svg{display:block}"
    << "h1{font-size:26px;margin:0 0 4px}h2{font-size:18px;margin:28px 0 2px}"
    << "p.note{color:#5c6773;margin:2px 0 8px;font-size:13px}"
    << ".tick{font-size:11px;fill:#5c6773}.legend{font-size:12px;fill:#1d2733}"
    << "table{border-collapse:collapse;font-size:13px}td,th{border:1px solid #d5dae0;padding:4px 10px;"
    << "text-align:right}th{background:#f1f3f5}td:first-child,th:first-child,.words{text-align:left}"
    << ".summary span{display:inline-block;margin-right:24px;font-size:14px}"
    << "</style></head><body>";
  o << "<h1>" << Escape(title) << "</h1><div class='summary'>"
    << "<span><b>" << runs.size() << "</b> game launches</span><span><b>" << sessions.size()
    << "</b> play sessions</span><span><b>" << runCount << "</b> runs (level attempts)</span>"
    << "<span><b>" << events << "</b> events from "
    << (databases ? std::to_string(databases) + " collector database" + (databases > 1 ? "s" : "")
                  : std::to_string(files) + " queue files")
    << "</span>"
    << "<span><b>" << levels.size() << "</b> levels</span>";
  if (damagedLines) o << "<span><b>" << damagedLines << "</b> damaged lines skipped</span>";
  o << "</div>";

  if (levels.empty()) {
    o << "<p class='note'>No level events in these queues.</p>";
  } else {
    o << "<h2>Level funnel</h2><p class='note'>Per level (as the player counts them, from 1): starts, "
         "wins, losses (left with retry) and revives bought with a rewarded video.</p>"
      << Scrolls(GroupedBars(labels, {starts, wins, losses, revives}));
    o << "<h2>Difficulty curve</h2><p class='note'>Of the runs that reached an end panel and were left, "
         "the share won. Low points are hard levels.</p>"
      << Scrolls(LineChart(labels, winRate, finished, 100.0, "%"));
    o << "<h2>Progress at the loss</h2>";
    const bool anyLoss = std::any_of(levels.begin(), levels.end(), [](const auto& l) { return l.second.losses > 0; });
    if (anyLoss)
      o << "<p class='note'>How far into the level a lost run got: the mean as a bar, every loss as a dot. "
           "Dots bunched low mean an early wall.</p>"
        << Scrolls(BarsWithDots(labels, progress, lossValues, "%", 100.0));
    else
      o << "<p class='note'>No run was lost.</p>";
    o << "<h2>Play time</h2><p class='note'>Mean game seconds from the tap that starts a level to leaving "
         "its end panel.</p>"
      << Scrolls(GroupedBars(labels, {playTime}, " s"));
    o << "<h2>Per level</h2><p class='note'>Left: starts that reached no end panel before the queue was "
         "read (the app closed, or the run is still going).</p><div class='scroll'><table><tr><th>level</th><th>starts</th>"
         "<th>wins</th><th>losses</th><th>revives</th><th>won</th><th>mean play time</th>"
         "<th>mean progress at the loss</th><th>left</th></tr>";
    for (const auto& [number, level] : levels) {
      o << "<tr><td>" << number + 1 << "</td><td>" << level.starts << "</td><td>" << level.wins << "</td><td>"
        << level.losses << "</td><td>" << level.revives << "</td><td>"
        << (level.finishes() ? Num(level.WinRate() * 100.0) + "%" : "-") << "</td><td>"
        << (level.playTimes.empty() ? "-" : Num(level.MeanPlayTime(), 1) + " s") << "</td><td>"
        << (level.lossProgress.empty() ? "-" : Num(level.MeanLossProgress()) + "%") << "</td><td>"
        << std::max(0, level.starts - level.finishes()) << "</td></tr>";
    }
    o << "</table></div>";
  }

  o << "<h2>Advertisements</h2>";
  if (ads.empty()) {
    o << "<p class='note'>No advertisement events in these queues.</p>";
  } else {
    const auto byType = ByAdType(ads, adTypes);
    o << "<p class='note'><b>Asked for</b>: the game wanted to show one, and one was loaded or none was. "
         "<b>Watched</b>: a rewarded video that paid its reward, or an interstitial closed without a click. "
         "<b>Closed before the reward</b>: a rewarded video shut early. <b>Banner loaded and shown</b>: "
         "every banner creative that came in, the first and each refresh (one every 30 s or so while the "
         "game runs), not a count of anyone watching.</p>"
      << AdTable(byType);
    std::vector<std::string> kinds;
    Series asked{"asked for, one ready", "#2f9e44", {}}, missing{"asked for, none ready", "#e03131", {}},
        shown{"started", "#1971c2", {}}, watched{"watched", "#f59f00", {}};
    for (const AdKindWords& k : kAdKinds) {
      auto it = byType.find(k.type);
      if (it == byType.end() || std::string(k.type) == "banner") continue;
      kinds.push_back(k.name);
      asked.values.push_back(CountOf(it->second, "available: success"));
      missing.values.push_back(CountOf(it->second, "available: not_available"));
      shown.values.push_back(CountOf(it->second, "started: start"));
      watched.values.push_back(CountOf(it->second, "watch: watched"));
    }
    if (!kinds.empty())
      o << "<p class='note'>The full-screen ads: how often one was asked for, with one ready or none, "
           "started, and watched.</p>"
        << Scrolls(GroupedBars(kinds, {asked, missing, shown, watched}));
  }
  o << "</body></html>\n";
  return o.str();
}
