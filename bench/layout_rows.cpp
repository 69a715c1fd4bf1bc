// Times the layout of an overview of 1000 area rows by the shipped
// template (read, then laid out, as a run does) against the line builders
// the bulletin was made with before templates, on the same rows, and
// prints the median of each and of their ratio, run by run.
//
//   bench_layout_rows [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bulletin/bulletin.h"
#include "layout/builtin_templates.h"
#include "support/reference_lines.h"

namespace {

struct UtcZone : tally::LocalZone {
    int utcOffset(std::int64_t) override { return 0; }
};

std::vector<tally::OverviewRow> thousandAreas() {
    std::vector<tally::OverviewRow> rows;
    for (int area = 1; area <= 1000; ++area) {
        rows.push_back({area,
                        "Area number " + std::to_string(area),
                        {area * 37LL, area * 104'729LL, area * 7919LL}});
    }
    return rows;
}

double millisOf(auto work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 201;
    std::vector<tally::OverviewRow> rows = thousandAreas();
    tally::BulletinFacts facts;
    facts.bbsName = "Harbour Light BBS";
    facts.title = std::string(tally::overviewTitle);
    facts.totals = {37'000, 104'729'000, 7'919'000};
    UtcZone zone;
    std::size_t bytes = 0;
    std::vector<double> laid, built, ratios;
    for (int run = 0; run < runs; ++run) {
        double layout = millisOf([&] {
            tally::LayoutTemplate shipped;
            if (tally::readCp437Template(tally::builtinTemplate("overview"), shipped)) std::exit(1);
            tally::Bulletin bulletin;
            bulletin.rows = rows;
            if (tally::layBulletin(shipped, facts, zone, bulletin)) std::exit(1);
            for (const tally::LaidLine& line : bulletin.lines) bytes += line.scr.size();
        });
        double reference = millisOf([&] {
            std::vector<tally::OverviewRow> copy = rows;
            for (const tally::BulletinLine& line :
                 tally::referenceOverview(facts.bbsName, copy, facts.totals)) {
                bytes += line.scr().size();
            }
        });
        laid.push_back(layout);
        built.push_back(reference);
        ratios.push_back(layout / reference);
    }
    std::printf(
        "| overview of 1000 areas, read and laid out by the template | %.3f ms | "
        "the line builders before templates | %.3f ms | %.3f | %d |\n",
        median(laid), median(built), median(ratios), runs);
    return bytes == 0;
}
