#include <string>

#include "core/cp437.h"
#include "core/name_uuid.h"
#include "core/product.h"
#include "figures/markup_text.h"
#include "figures/run_figures.h"

namespace tally {

namespace {

std::string trimmed(std::string_view text) {
    std::size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

std::string element(std::string_view indent, std::string_view name, const std::string& text) {
    return std::string(indent) + "<" + std::string(name) + ">" + text + "</" + std::string(name) +
           ">\n";
}

// Stable for the board's feed and for one appearance of one file in it.
std::string feedId(const RunFigures& figures) {
    return uuidUrn(nameUuid(tallymanNamespace,
                            "feed\n" + cp437ToUtf8(figures.bbsName) + "\n" + figures.bulletin));
}

std::string entryId(const RunFigures& figures, const FeedEntry& entry) {
    std::string name = "entry\n" + cp437ToUtf8(figures.bbsName) + "\n" +
                       std::to_string(entry.file.area) + "\n" + cp437ToUtf8(entry.file.fileName) +
                       "\n" + std::to_string(entry.occurrence) + "\n" +
                       utcTimestamp(entry.firstSeen);
    return uuidUrn(nameUuid(tallymanNamespace, name));
}

std::string entryElement(const RunFigures& figures, const FeedEntry& entry) {
    const TopRow& file = entry.file;
    std::string date = utcTimestamp(entry.firstSeen);
    std::string title = xmlText(file.fileName) + " in " + xmlText(trimmed(file.areaName));
    std::string content =
        plainFigure(file.size) + " K-bytes, " + plainFigure(file.downloads) + " downloads";
    return "  <entry>\n" + element("    ", "title", title) +
           element("    ", "id", entryId(figures, entry)) + element("    ", "published", date) +
           element("    ", "updated", date) + "    <content type=\"text\">" + content +
           "</content>\n  </entry>\n";
}

}  // namespace

std::string newFilesFeed(const RunFigures& figures) {
    std::string bbs = xmlText(figures.bbsName);
    std::string version(versionText.substr(versionText.rfind(' ') + 1));
    std::string feed =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<feed xmlns=\"http://www.w3.org/2005/Atom\">\n" +
        element("  ", "title", bbs + ": new files") + element("  ", "id", feedId(figures)) +
        element("  ", "updated", utcTimestamp(figures.generatedAt)) + "  <author>\n" +
        element("    ", "name", bbs) + "  </author>\n" + "  <generator version=\"" + version +
        "\">TallyMan</generator>\n";
    for (const FeedEntry& entry : figures.feed->entries) feed += entryElement(figures, entry);
    return feed + "</feed>\n";
}

}  // namespace tally
