// ContentCache: parsed files by key, and the merge of a derived template over its base.
#include "platform/content/ContentCache.h"

#include <algorithm>

#include "platform/content/TemplateDerivation.h"

const ContentCache::Entry& ContentCache::Read(const std::string& key, ContentReport& report) {
    std::vector<std::string> chain;
    return ReadChain(key, report, chain);
}

const std::vector<std::string>& ContentCache::AllKeys(ContentReport& report) {
    if (!keys) keys = files.AllKeys(report);
    return *keys;
}

const ContentCache::Entry& ContentCache::ReadChain(const std::string& key, ContentReport& report,
                                                   std::vector<std::string>& chain) {
    if (auto it = entries.find(key); it != entries.end()) return it->second;
    Entry entry;
    entry.status = files.ReadFile(key, report, entry.source);
    if (entry.status == ContentRoot::Status::Ok &&
        entry.source.kind() == ContentSource::Kind::Template)
        Derive(entry, report, chain);
    return entries.emplace(key, std::move(entry)).first->second;
}

void ContentCache::Derive(Entry& entry, ContentReport& report, std::vector<std::string>& chain) {
    ContentSource& derived = entry.source;
    auto base = derived.document.find("base");
    if (base == derived.document.end()) return;

    // A failing base leaves the file as authored, without what it derives.
    auto refuse = [&](std::string message) {
        report.Add(derived.file, "/base", std::move(message));
    };
    if (!base->is_string()) return refuse("expected a string");
    std::string baseKey, error;
    if (!ContentRoot::Normalize(base->get<std::string>(), baseKey, error)) return refuse(error);
    if (baseKey == derived.path || std::find(chain.begin(), chain.end(), baseKey) != chain.end()) {
        std::string cycle;
        for (const auto& step : chain) cycle += step + " -> ";
        return refuse("\"base\" cycle: " + cycle + derived.path + " -> " + baseKey);
    }
    // The chain is cut where it grows too long, before the next nested read; a base read
    // earlier brings its own count.
    auto tooLong = [&](const std::string& from) {
        return refuse("\"base\" chain of more than " + std::to_string(kMaxDerivationDepth) +
                      " templates: " + from + derived.path + " -> " + baseKey + " -> ...");
    };
    if (chain.size() >= kMaxDerivationDepth) return tooLong(chain.front() + " -> ... -> ");
    chain.push_back(derived.path);
    const Entry& parent = ReadChain(baseKey, report, chain);
    chain.pop_back();
    if (parent.status == ContentRoot::Status::Missing)
        return refuse("no template \"" + baseKey + "\"");
    if (parent.status != ContentRoot::Status::Ok)
        return refuse("template \"" + baseKey + "\" could not be read");
    if (parent.source.kind() != ContentSource::Kind::Template)
        return refuse("\"" + baseKey + "\" is not a template");
    if (parent.bases >= kMaxDerivationDepth) return tooLong("");
    entry.bases = parent.bases + 1;

    // The base's parsed document is copied, not read again: others derive from it too.
    ContentSource merged = parent.source;
    TemplateDerivation::Apply(merged, derived.document, derived.file);
    // A derived template is a template of its own: without a name of its own its root
    // takes the file's name, not the base's.
    if (!derived.document.contains("name")) merged.document.erase("name");
    merged.path = std::move(derived.path);
    merged.file = std::move(derived.file);
    derived = std::move(merged);
}
