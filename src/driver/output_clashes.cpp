#include "driver/output_clashes.h"

#include "files/file_identity.h"

namespace tally {

namespace {

struct Identified {
    const NamedFile* file;
    FileIdentity identity;
};

std::vector<Identified> identified(const std::vector<NamedFile>& files) {
    std::vector<Identified> result;
    for (const NamedFile& file : files) {
        if (!file.path.empty()) result.push_back({&file, identifyFile(file.path)});
    }
    return result;
}

std::string clashText(const Identified& output, const Identified& other, std::string_view why) {
    return output.file->shown + " and " + other.file->shown +
           " name the same file: " + std::string(why);
}

}  // namespace

std::string findOutputClash(const std::vector<NamedFile>& outputs,
                            const std::vector<NamedFile>& hostFiles) {
    std::vector<Identified> written = identified(outputs);
    std::vector<Identified> read = identified(hostFiles);
    for (std::size_t i = 0; i < written.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (sameFile(written[j].identity, written[i].identity))
                return clashText(written[j], written[i], "one would take the other's place");
        }
        for (const Identified& host : read) {
            if (sameFile(written[i].identity, host.identity))
                return clashText(written[i], host, host.file->why);
        }
    }
    return "";
}

}  // namespace tally
