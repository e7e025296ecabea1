/*
 * Turns a table of ready-made cell text into CSV or HTML. Both writers take the head from the
 * columns and the body from the rows, and escape each text as they append it, so cells must come
 * in raw. A row is written with just the cells it has, so it must be filled in the order of the
 * columns.
 */
#include "app/sim/ReportTable.h"

#include <cmath>
#include <cstdio>

namespace sim {

// A value that is not finite becomes an empty cell. 12.5 at three places prints as "12.500" and is
// cut to "12.5"; 600 goes from "600.000" through "600." to "600".
std::string ReportTable::Number(double value, int decimals) {
    if (!std::isfinite(value)) return "";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    // Without a point there is nothing to trim: 600 at no places would otherwise shrink to "6".
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    // -0.0001 at three places prints "-0.000", which trims to "-0".
    if (out == "-0") out = "0";
    return out;
}

std::string ReportTable::CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string ReportTable::HtmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string ReportTable::Csv() const {
    // Comment lines never carry a line break of their own.
    auto line = [](const std::string& text) {
        std::string out;
        // A break here would push the rest of the text onto a line without its '#', where it reads
        // as data.
        for (char c : text) out += (c == '\n' || c == '\r') ? ' ' : c;
        return out;
    };
    std::string out = "# " + line(title) + ": " + line(about) + "\n";
    for (const ReportColumn& column : columns)
        out += "# " + line(column.name) + ": " + line(column.about) + "\n";
    for (std::size_t i = 0; i < columns.size(); ++i)
        out += (i ? "," : "") + CsvField(columns[i].name);
    out += "\n";
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) out += (i ? "," : "") + CsvField(row[i]);
        out += "\n";
    }
    return out;
}

std::string ReportTable::Html() const {
    std::string out = "<table>\n<thead><tr>";
    for (const ReportColumn& column : columns)
        out += "<th title=\"" + HtmlText(column.about) + "\">" + HtmlText(column.name) + "</th>";
    out += "</tr></thead>\n<tbody>\n";
    for (const std::vector<std::string>& row : rows) {
        out += "<tr>";
        for (const std::string& cell : row) out += "<td>" + HtmlText(cell) + "</td>";
        out += "</tr>\n";
    }
    return out + "</tbody>\n</table>\n";
}

}  // namespace sim
