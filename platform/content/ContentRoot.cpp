#include "platform/content/ContentRoot.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/content/SafeJsonParser.h"
#include "platform/content/TemplateDerivation.h"

namespace fs = std::filesystem;

ContentRoot::ContentRoot(std::string directory) : dir(std::move(directory)) {
    fs::path p = fs::path(dir).lexically_normal();
    std::string name = p.filename().string();
    if (name.empty()) name = p.parent_path().filename().string();
    if (!name.empty()) shownName = name;
}

bool ContentRoot::Normalize(std::string_view path, std::string& key, std::string& error) {
    const std::string quoted = "\"" + std::string(path) + "\"";
    key.clear();
    if (path.find('\0') != std::string_view::npos) {
        error = "path " + quoted + " is not a valid path";
        return false;
    }
    if (!path.empty() && (path.front() == '/' || path.front() == '\\')) {
        error = "path " + quoted + " leaves the content root";
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view step = path.substr(start, end - start);
        start = end + 1;
        if (step.empty() || step == ".") continue;
        if (step == "..") {
            error = "path " + quoted + " leaves the content root";
            key.clear();
            return false;
        }
        if (!key.empty()) key += '/';
        key += step;
    }
    constexpr std::string_view extension = ".json";
    if (key.size() > extension.size() && key.ends_with(extension) &&
        key[key.size() - extension.size() - 1] != '/')
        key.resize(key.size() - extension.size());
    if (key.empty()) {
        error = "empty content path";
        return false;
    }
    // "a/..json" would name "a/.." once the extension is gone.
    if (key == ".." || key.ends_with("/..") || key == "." || key.ends_with("/.")) {
        error = "path " + quoted + " is not a valid path";
        key.clear();
        return false;
    }
    return true;
}

std::string ContentRoot::FileOf(const std::string& key) const {
    return (fs::path(dir) / (key + ".json")).string();
}

std::string ContentRoot::ShownFileOf(const std::string& key) const {
    return shownName + "/" + key + ".json";
}

ContentRoot::Status ContentRoot::Read(const std::string& key, ContentReport& report,
                                      ContentSource& out) const {
    std::vector<std::string> chain;
    return ReadChain(key, report, out, chain);
}

ContentRoot::Status ContentRoot::Parse(const std::string& key, ContentReport& report,
                                       ContentSource& out) const {
    out.path = key;
    out.file = ShownFileOf(key);
    out.document = ContentSource::Json::object();
    const std::string onDisk = FileOf(key);
    std::error_code ec;
    if (dir.empty() || !fs::is_regular_file(onDisk, ec)) return Status::Missing;
    std::ifstream in(onDisk, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        report.Add(out.file, "", "cannot read the file");
        return Status::Invalid;
    }
    const std::string content = text.str();
    if (SafeJsonParser::NestsDeeperThan(content, kMaxDepth)) {
        report.Add(out.file, "", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return Status::Invalid;
    }
    try {
        out.document = ContentSource::Json::parse(content);
    } catch (const ContentSource::Json::exception& e) {
        // The library reports bad text by exception; it stops here.
        std::string what = e.what();
        if (std::size_t close = what.find("] "); what.starts_with("[json.") && close != what.npos)
            what = what.substr(close + 2);
        report.Add(out.file, "", "invalid JSON: " + what);
        out.document = ContentSource::Json::object();
        return Status::Invalid;
    }
    if (!out.document.is_object()) {
        report.Add(out.file, "", "expected a JSON object");
        out.document = ContentSource::Json::object();
        return Status::Invalid;
    }
    out.SetOrigin("", {out.file, ""});
    return Status::Ok;
}

ContentRoot::Status ContentRoot::ReadChain(const std::string& key, ContentReport& report,
                                           ContentSource& out,
                                           std::vector<std::string>& chain) const {
    Status status = Parse(key, report, out);
    if (status != Status::Ok || out.kind() != ContentSource::Kind::Template) return status;
    auto base = out.document.find("base");
    if (base == out.document.end()) return Status::Ok;

    // From here on a failing base leaves the file as authored, without what it derives.
    auto refuse = [&](std::string message) {
        report.Add(out.file, "/base", std::move(message));
        return Status::Ok;
    };
    if (!base->is_string()) return refuse("expected a string");
    std::string baseKey, error;
    if (!Normalize(base->get<std::string>(), baseKey, error)) return refuse(error);
    if (baseKey == key || std::find(chain.begin(), chain.end(), baseKey) != chain.end()) {
        std::string cycle;
        for (const auto& step : chain) cycle += step + " -> ";
        return refuse("\"base\" cycle: " + cycle + key + " -> " + baseKey);
    }
    ContentSource merged;
    chain.push_back(key);
    Status baseStatus = ReadChain(baseKey, report, merged, chain);
    chain.pop_back();
    if (baseStatus == Status::Missing) return refuse("no template \"" + baseKey + "\"");
    if (baseStatus != Status::Ok) return refuse("template \"" + baseKey + "\" could not be read");
    if (merged.kind() != ContentSource::Kind::Template)
        return refuse("\"" + baseKey + "\" is not a template");

    TemplateDerivation::Apply(merged, out.document, out.file);
    // A derived template is a template of its own: without a name of its own its root
    // takes the file's name, not the base's.
    if (!out.document.contains("name")) merged.document.erase("name");
    merged.path = out.path;
    merged.file = out.file;
    out = std::move(merged);
    return Status::Ok;
}

std::vector<std::string> ContentRoot::AllKeys(ContentReport& report) const {
    std::vector<std::string> keys;
    std::error_code ec;
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        report.Add(shownName, "", "cannot list the content folder: " + ec.message());
        return keys;
    }
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) {
            report.Add(shownName, "", "cannot list the content folder: " + ec.message());
            break;
        }
        std::error_code fileError;
        if (!it->is_regular_file(fileError) || it->path().extension() != ".json") continue;
        std::string relative = fs::relative(it->path(), dir, fileError).generic_string();
        std::string key, error;
        if (!fileError && Normalize(relative, key, error)) keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}
