// The line labels: the fixed numbers that name each guarded file operation
// in the access-failure report, in the order a run meets them. Each number
// is fixed, so they need not rise in that order.
#pragma once

namespace tally {

enum class LineLabel : int {
    // The file of --template, read before the host's files.
    TemplateRead = 1280,
    ConfigPresenceOpen = 1190,
    ConfigBbsName = 1220,
    ConfigCatalogueDir = 1230,
    ConfigFileAreaCount = 1235,
    ConfigNodeSeek = 1236,
    ConfigNodeRead = 1238,
    ConfigHighestConference = 1240,
    ConfigClose = 1245,
    ConferencesPresenceOpen = 1140,
    ConferencesRead = 1170,
    ConferencesClose = 1180,
    FileAreasPresenceOpen = 1000,
    FileAreasPresenceClose = 1010,
    CataloguePresenceOpen = 1020,
    CataloguePresenceClose = 1030,
    // The file of --history: opened, read, recorded in and committed.
    History = 1275,
    CatalogueHeader = 1050,
    CatalogueSeek = 1060,
    CatalogueRead = 1070,
    CatalogueClose = 1080,
    FileAreasOpen = 1100,
    FileAreasRead = 1110,
    FileAreasClose = 1120,
    ScrCreate = 1090,
    BbsCreate = 1095,
    ScrWrite = 1250,
    BbsWrite = 1255,
    // The files of --json and --metrics, beside the bulletin.
    DataCreate = 1260,
    DataWrite = 1265,
    ScrReplace = 1130,
    BbsReplace = 1135,
    DataReplace = 1270,
};

constexpr int lineNumber(LineLabel label) {
    return static_cast<int>(label);
}

}  // namespace tally
