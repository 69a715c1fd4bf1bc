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

// A link element; "" for no address.
std::string link(std::string_view indent, std::string_view relation, const std::string& address) {
    if (address.empty()) return "";
    std::string type = relation == "alternate" ? " type=\"text/html\"" : "";
    return std::string(indent) + "<link rel=\"" + std::string(relation) + "\"" + type + " href=\"" +
           xmlText(address) + "\"/>\n";
}

// The page of the new files, at the file's row where it shows one.
std::string rowAddress(const FeedFigures& feed, const FeedEntry& entry) {
    if (feed.pageUrl.empty() || !entry.line) return feed.pageUrl;
    return feed.pageUrl + "#line-" + std::to_string(*entry.line);
}

std::string entryElement(const RunFigures& figures, const FeedEntry& entry) {
    const ListRow& file = entry.file;
    std::string date = utcTimestamp(entry.firstSeen);
    std::string area = xmlText(trimmed(file.areaName));
    std::string title = xmlText(file.fileName) + " in " + area;
    std::string content = std::to_string(file.kbytes) + " KB, " + std::to_string(file.downloads) +
                          (file.downloads == 1 ? " download" : " downloads") + ", in " + area;
    return "  <entry>\n" + element("    ", "title", title) +
           element("    ", "id", entryId(figures, entry)) +
           link("    ", "alternate", rowAddress(*figures.feed, entry)) +
           element("    ", "published", date) + element("    ", "updated", date) +
           "    <content type=\"text\">" + content + "</content>\n  </entry>\n";
}

}  // namespace

std::string newFilesFeed(const RunFigures& figures) {
    std::string bbs = xmlText(figures.bbsName);
    std::string version(versionText.substr(versionText.rfind(' ') + 1));
    std::string feed =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<feed xmlns=\"http://www.w3.org/2005/Atom\">\n" +
        element("  ", "title", bbs + ": new files") + element("  ", "id", feedId(figures)) +
        link("  ", "self", figures.feed->selfUrl) + link("  ", "alternate", figures.feed->pageUrl) +
        element("  ", "updated", utcTimestamp(figures.generatedAt)) + "  <author>\n" +
        element("    ", "name", bbs) + "  </author>\n" + "  <generator version=\"" + version +
        "\">TallyMan</generator>\n";
    for (const FeedEntry& entry : figures.feed->entries) feed += entryElement(figures, entry);
    return feed + "</feed>\n";
}

}  // namespace tally
