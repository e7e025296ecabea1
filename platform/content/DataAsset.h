// DataAsset: base of every authored record that lives in its own content file
// ({"type": "FishData", ...}). The asset database loads each one once by path and owns
// it for the whole run, so game code holds plain pointers to them.
#pragma once

#include <string>

class ContentLoader;

class DataAsset {
public:
    DataAsset() = default;
    // A copy is a new, unnamed record: the path belongs to the file that was loaded.
    DataAsset(const DataAsset&) {}
    DataAsset& operator=(const DataAsset&) = delete;
    virtual ~DataAsset() = default;

    // Content path of the file it came from ("fish/type1"); empty when made in code.
    const std::string& path() const { return assetPath; }

    // Called once its fields are filled and its references resolved: a record that
    // derives something from its fields does it here and reports what it cannot use
    // through content.Problem.
    virtual void AfterLoad(ContentLoader& content) { (void)content; }

private:
    friend class AssetDatabase;
    std::string assetPath;
};
