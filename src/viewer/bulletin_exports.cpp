/*
 * Ties each export name to the code that writes it: the page, the ANSI file or a plain dialect.
 * exportNames is the one list, and isExportName searches it, so a new row in dialectRows is listed
 * and accepted without a change here.
 */
#include "viewer/bulletin_exports.h"

#include <algorithm>

#include "dialects/dialects.h"
#include "viewer/ansi_file.h"
#include "viewer/html_page.h"

namespace tally {

namespace {

constexpr std::string_view pageName = "html";

// ANSI as a file carries its SAUCE record; the other dialects are written
// as they are.
bool isAnsiFile(std::string_view name) {
    return name == dialectRow(Dialect::Ansi).name;
}

}  // namespace

std::vector<std::string_view> exportNames() {
    std::vector<std::string_view> names = {pageName};
    for (const DialectRow& row : dialectRows) {
        if (row.dialect != Dialect::Host) names.push_back(row.name);
    }
    // The loop left Host out so that it can stand last, whatever its place in dialectRows.
    names.push_back(dialectRow(Dialect::Host).name);
    return names;
}

bool isExportName(std::string_view name) {
    std::vector<std::string_view> names = exportNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool exportsRawBytes(std::string_view name) {
    std::optional<Dialect> dialect = dialectNamed(name);
    return dialect && dialectRow(*dialect).rawBytes;
}

std::string exportBulletin(std::string_view name, const ColouredText& bulletin,
                           const ExportDates& dates) {
    if (name == pageName) return htmlPage(bulletin, dates.writtenAt);
    // This comes before the general case: writeDialect alone would give the ANSI bytes without the
    // SAUCE record.
    if (isAnsiFile(name)) return ansiFile(bulletin, dates.today);
    std::optional<Dialect> dialect = dialectNamed(name);
    return dialect ? writeDialect(*dialect, bulletin) : std::string();
}

}  // namespace tally
