// AssetRequest: the handle of an asynchronous data asset load. isDone says whether the
// load has finished; asset() hands over the result, finishing the load on the spot when
// it is still running, so a caller that does not want to wait never has to.
#pragma once

#include <memory>
#include <string>

class DataAsset;

class AssetRequest {
public:
    AssetRequest() = default;  // an empty request: done, with no asset

    bool isDone() const;
    // The loaded asset, or nullptr when the path names no data asset.
    DataAsset* asset() const;
    const std::string& path() const;

private:
    friend class AssetDatabase;
    struct State {
        std::string path;
        bool done = false;
        DataAsset* asset = nullptr;
    };
    explicit AssetRequest(std::shared_ptr<State> state) : state(std::move(state)) {}
    std::shared_ptr<State> state;
};
