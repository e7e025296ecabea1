/*
 * Answers from a State shared between copies of a handle; without one, the request counts as done,
 * with no asset and an empty path.
 */
#include "platform/content/AssetRequest.h"

#include "platform/content/AssetDatabase.h"

bool AssetRequest::isDone() const {
    return !state || state->done;
}

DataAsset* AssetRequest::asset() const {
    if (!state) return nullptr;
    if (!state->done) AssetDatabase::Complete(*state);
    return state->asset;
}

const std::string& AssetRequest::path() const {
    static const std::string none;
    return state ? state->path : none;
}
