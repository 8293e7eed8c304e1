// The funnel report: reads the analytics queues of one or many runs, or a collector's
// database, and writes one HTML page.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>

#include "EventReader.h"
#include "EventStore.h"
#include "services/FunnelReport.h"

namespace {

// One input into the report: a collector's database, or queue files found in a folder.
bool AddInput(FunnelReport& report, const std::string& input) {
  if (collector::IsDatabase(input)) {
    try {
      collector::ReadEvents(input, [&](const eng::QueuedEvent& e) { report.Add(e); });
    } catch (const collector::StoreError& e) {
      // The message names a file or a server's host, never a connection's password.
      std::fprintf(stderr, "funnel: %s\n", e.what());
      return false;
    }
    ++report.databases;
    return true;
  }
  for (const auto& file : FunnelReport::FindQueueFiles({input})) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      std::fprintf(stderr, "funnel: no such queue file: %s\n", file.c_str());
      return false;
    }
    report.AddFile(file);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Funnel report: per-level starts, wins, losses, revives, play time and progress at the loss, "
               "and ad outcomes, from analytics queue files or a collector's database"};
  std::vector<std::string> inputs;
  std::filesystem::path out = "funnel.html";
  std::string title = "Quorvel funnel";
  cli.add_option("inputs", inputs,
                 "Queue files (*.jsonl), data folders to search for them, a collector's SQLite file, or a "
                 "PostgreSQL URI (postgresql://user@host:port/database)")
      ->required();
  cli.add_option("--out", out, "The page to write (default funnel.html)");
  cli.add_option("--title", title, "The page's title");
  CLI11_PARSE(cli, argc, argv);

  FunnelReport report;
  for (const std::string& input : inputs)
    if (!AddInput(report, input)) return 1;
  if (report.damagedLines)
    std::fprintf(stderr, "funnel: warning: skipped %d damaged line(s)\n", report.damagedLines);
  std::ofstream page(out, std::ios::binary | std::ios::trunc);
  page << report.Html(title);
  if (!page.flush()) {
    std::fprintf(stderr, "funnel: cannot write %s\n", out.c_str());
    return 1;
  }
  int runs = 0;
  for (const auto& [number, level] : report.levels) runs += level.starts;
  std::printf("funnel: %d events of %zu game launches, %d runs, %zu levels -> %s\n", report.events, report.runs.size(),
              runs, report.levels.size(), out.c_str());
  return 0;
}
