#pragma once

#include <cstdio>
#include <string>

// Prints a benchmark's figures as rows of one table (bench/run.sh joins them).
class BenchTable {
public:
    explicit BenchTable(const std::string& title) { std::printf("\n## %s\n", title.c_str()); }

    void row(const std::string& figure, double value, const std::string& unit,
             const std::string& target) {
        std::printf("| %-48s | %12.4g %-12s | %-18s |\n", figure.c_str(), value, unit.c_str(),
                    target.c_str());
        std::fflush(stdout);
    }
};
