// ReportTable: one table of the balance report, as the CSV file tools read and as the
// HTML table the page shows. The CSV starts with '#' lines that say what the table is and
// what each column holds, then one line of column names, then the rows. Cells are text
// already formatted; fields with a comma, a quote or a line break are quoted.
#pragma once

#include <string>
#include <vector>

namespace sim {

struct ReportColumn {
    std::string name;
    std::string about;
};

class ReportTable {
public:
    std::string file;    // "stages.csv"
    std::string title;   // a heading for the page
    std::string about;   // what the rows are, one sentence
    bool onPage = true;  // long tables are linked from the page rather than shown
    std::vector<ReportColumn> columns;
    std::vector<std::vector<std::string>> rows;

    std::string Csv() const;
    std::string Html() const;

    // A number with at most `decimals` places, trailing zeros dropped ("12.5", "600").
    static std::string Number(double value, int decimals = 3);
    static std::string CsvField(const std::string& text);
    static std::string HtmlText(const std::string& text);
};

}  // namespace sim
