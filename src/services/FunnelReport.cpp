// Gathering the funnel from queued events, and drawing it as an HTML page of SVG charts.
#include "services/FunnelReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace {

namespace fs = std::filesystem;

double Mean(const std::vector<int>& v) {
  return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

int IntParam(const eng::AnalyticsEvent& e, const char* key, int fallback = 0) {
  const eng::AnalyticsValue* v = e.Find(key);
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : fallback;
}

// Kept in order, so the page is the same whatever order the events are read in (queue files
// run by run, or a database by time).
void InsertSorted(std::vector<int>& values, int v) { values.insert(std::upper_bound(values.begin(), values.end(), v), v); }

std::string TextParam(const eng::AnalyticsEvent& e, const char* key) {
  const eng::AnalyticsValue* v = e.Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string();
}

// Text from the files goes into the page as text, never as markup.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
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

// A round step for an axis running to at least max, in about five steps; counts step by whole
// numbers.
double NiceStep(double max, bool whole) {
  if (max <= 0) return 1;
  const double raw = whole ? std::max(1.0, max / 5.0) : max / 5.0;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (raw <= m * power) return m * power;
  return 10 * power;
}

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
  for (double v = 0; v <= axisMax + 1e-9; v += step) {
    const double y = kTop + plotH - v / axisMax * plotH;
    o << "<line x1='" << kLeft << "' x2='" << kWidth - kRight << "' y1='" << Num(y, 1) << "' y2='" << Num(y, 1)
      << "' stroke='#e3e7ec'/>";
    o << "<text x='" << kLeft - 6 << "' y='" << Num(y + 4, 1) << "' text-anchor='end' class='tick'>"
      << Num(v, step < 1 ? 1 : 0) << unit << "</text>";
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
  double top = 0;
  for (const Series& s : series)
    for (double v : s.values) top = std::max(top, v);
  double axisMax = 0;
  std::string out = ChartFrame(labels, series, top, unit, axisMax);
  std::ostringstream o;
  const int plotH = kHeight - kTop - kBottom;
  const double slot = static_cast<double>(kWidth - kLeft - kRight) / std::max<std::size_t>(labels.size(), 1);
  const double bar = slot * 0.8 / static_cast<double>(std::max<std::size_t>(series.size(), 1));
  for (std::size_t i = 0; i < labels.size(); ++i)
    for (std::size_t k = 0; k < series.size(); ++k) {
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
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const double x = kLeft + slot * static_cast<double>(i) + slot * 0.2;
    const double h = means.values[i] / axisMax * plotH;
    o << "<rect x='" << Num(x, 1) << "' y='" << Num(kTop + plotH - h, 1) << "' width='" << Num(slot * 0.6, 1)
      << "' height='" << Num(h, 1) << "' fill='" << means.color << "' opacity='0.45'/>";
    // Spread sideways a little, so equal values from many runs show as many dots.
    for (std::size_t k = 0; k < values[i].size(); ++k) {
      const int v = values[i][k];
      const double spread = slot * 0.04 * (static_cast<double>(k % 7) - 3.0);
      o << "<circle cx='" << Num(x + slot * 0.3 + spread, 1) << "' cy='" << Num(kTop + plotH - v / axisMax * plotH, 1)
        << "' r='3' fill='" << means.color << "'><title>" << Escape(labels[i]) << ": " << v << unit
        << "</title></circle>";
    }
  }
  return out + o.str() + "</svg>";
}

// The order an advertisement's outcomes are told in.
const std::vector<std::string>& OutcomeOrder() {
  static const std::vector<std::string> order = {
      "available: success", "available: not_available", "started: start", "watch: watched",
      "watch: clicked",     "watch: canceled",          "watch: failed"};
  return order;
}

}  // namespace

double LevelFunnel::WinRate() const { return finishes() ? static_cast<double>(wins) / finishes() : 0.0; }
double LevelFunnel::MeanPlayTime() const { return Mean(playTimes); }
double LevelFunnel::MeanLossProgress() const { return Mean(lossProgress); }

std::vector<fs::path> FunnelReport::FindQueueFiles(const std::vector<fs::path>& inputs) {
  std::vector<fs::path> out;
  for (const fs::path& input : inputs) {
    std::error_code ec;
    if (!fs::is_directory(input, ec)) {
      out.push_back(input);
      continue;
    }
    std::vector<fs::path> found;
    for (auto it = fs::recursive_directory_iterator(input, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file(ec) && it->path().extension() == ".jsonl") found.push_back(it->path());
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
  o << "<!DOCTYPE html><html lang='en'><head><meta charset='utf-8'><title>" << Escape(title) << "</title><style>"
    << "body{font-family:'DejaVu Sans',sans-serif;margin:24px 32px;color:#1d2733;background:#fff}"
    << "h1{font-size:26px;margin:0 0 4px}h2{font-size:18px;margin:28px 0 2px}"
    << "p.note{color:#5c6773;margin:2px 0 8px;font-size:13px}"
    << ".tick{font-size:11px;fill:#5c6773}.legend{font-size:12px;fill:#1d2733}"
    << "table{border-collapse:collapse;font-size:13px}td,th{border:1px solid #d5dae0;padding:4px 10px;"
    << "text-align:right}th{background:#f1f3f5}td:first-child,th:first-child{text-align:left}"
    << ".summary span{display:inline-block;margin-right:24px;font-size:14px}"
    << "</style></head><body>";
  o << "<h1>" << Escape(title) << "</h1><div class='summary'>"
    << "<span><b>" << runs.size() << "</b> runs</span><span><b>" << sessions.size() << "</b> sessions</span>"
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
      << GroupedBars(labels, {starts, wins, losses, revives});
    o << "<h2>Difficulty curve</h2><p class='note'>Of the runs that reached an end panel and were left, "
         "the share won. Low points are hard levels.</p>"
      << LineChart(labels, winRate, finished, 100.0, "%");
    o << "<h2>Progress at the loss</h2>";
    const bool anyLoss = std::any_of(levels.begin(), levels.end(), [](const auto& l) { return l.second.losses > 0; });
    if (anyLoss)
      o << "<p class='note'>How far into the level a lost run got: the mean as a bar, every loss as a dot. "
           "Dots bunched low mean an early wall.</p>"
        << BarsWithDots(labels, progress, lossValues, "%", 100.0);
    else
      o << "<p class='note'>No run was lost.</p>";
    o << "<h2>Play time</h2><p class='note'>Mean game seconds from the tap that starts a level to leaving "
         "its end panel.</p>"
      << GroupedBars(labels, {playTime}, " s");
    o << "<h2>Per level</h2><p class='note'>Left: starts that reached no end panel before the queue was "
         "read (the app closed, or the run is still going).</p><table><tr><th>level</th><th>starts</th>"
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
    o << "</table>";
  }

  o << "<h2>Advertisements by placement</h2>";
  if (ads.empty()) {
    o << "<p class='note'>No advertisement events in these queues.</p>";
  } else {
    o << "<table><tr><th>placement</th><th>ad type</th>";
    for (const std::string& outcome : OutcomeOrder()) o << "<th>" << Escape(outcome) << "</th>";
    o << "<th>other</th></tr>";
    for (const auto& [placement, counts] : ads) {
      o << "<tr><td>" << Escape(placement) << "</td><td>" << Escape(adTypes.at(placement)) << "</td>";
      int other = 0;
      for (const auto& [outcome, n] : counts)
        if (std::find(OutcomeOrder().begin(), OutcomeOrder().end(), outcome) == OutcomeOrder().end()) other += n;
      for (const std::string& outcome : OutcomeOrder()) {
        auto it = counts.find(outcome);
        o << "<td>" << (it == counts.end() ? 0 : it->second) << "</td>";
      }
      o << "<td>" << other << "</td></tr>";
    }
    o << "</table>";
    std::vector<std::string> placements;
    Series asked{"asked, available", "#2f9e44", {}}, missing{"asked, not available", "#e03131", {}},
        shown{"started", "#1971c2", {}}, watched{"watched", "#f59f00", {}};
    auto count = [](const std::map<std::string, int>& c, const char* key) {
      auto it = c.find(key);
      return it == c.end() ? 0.0 : static_cast<double>(it->second);
    };
    for (const auto& [placement, counts] : ads) {
      placements.push_back(placement);
      asked.values.push_back(count(counts, "available: success"));
      missing.values.push_back(count(counts, "available: not_available"));
      shown.values.push_back(count(counts, "started: start"));
      watched.values.push_back(count(counts, "watch: watched"));
    }
    o << "<p class='note'>Each placement: how often an ad was asked for and there or not, shown, and "
         "watched to the end.</p>"
      << GroupedBars(placements, {asked, missing, shown, watched});
  }
  o << "</body></html>\n";
  return o.str();
}
