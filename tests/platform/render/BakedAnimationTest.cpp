// A baked animation loads its textures from beside its file and is playable only when they
// are there and fit; what is wrong is reported against the field that names it.
#include "platform/render/BakedAnimation.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/PlatformTypes.h"
#include "platform/content/AssetDatabase.h"
#include "tests/platform/TempDirectory.h"

namespace {

// The textures are the same for all cases; what varies is the JSON file that Load writes beside
// them.
class BakedAnimationContent : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPlatformTypes();
        std::filesystem::create_directories(temp.path / "baked");
        AssetDatabase::SetContentRoot(temp.path.string());
        std::string error;
        // A texture has a column for a vertex and a row for a frame, so 4 by 8 serves up to 4
        // vertices and 8 frames.
        ASSERT_TRUE(AnimationTexture(4, 8).Save((temp.path / "baked/Fish.Swim.posTex.ktx").string(),
                                                error));
        ASSERT_TRUE(AnimationTexture(4, 8).Save(
            (temp.path / "baked/Fish.Swim.normTex.ktx").string(), error));
        // Has enough rows but just 2 columns, so with 3 vertices it fails on its width alone.
        ASSERT_TRUE(AnimationTexture(2, 8).Save((temp.path / "baked/Small.ktx").string(), error));
    }
    void TearDown() override { AssetDatabase::Reset(); }

    // Overwrites the same file on each call, so a second call within a test needs a Reset first to
    // be read afresh. The triangles are passed as JSON text and go in unquoted. The tangent
    // texture it names is not among the files SetUp makes.
    BakedAnimation* Load(int vertexCount, const std::string& triangles, const std::string& posTex,
                         int frames = 8) {
        std::ofstream(temp.path / "baked/Fish.json")
            << R"({"type": "BakedAnimation", "vertexCount": )" << vertexCount
            << R"(, "triangles": )" << triangles
            << R"(, "clips": [{"name": "Swim", "length": 0.4, "frames": )" << frames
            << R"(, "posTex": ")" << posTex
            << R"(", "normTex": "Fish.Swim.normTex", "tangentTex": "Fish.Swim.tangentTex"}]})";
        return AssetDatabase::Load<BakedAnimation>("baked/Fish");
    }
    std::string Problems() const { return AssetDatabase::Report().ToString(); }

    TempDirectory temp;
};

TEST_F(BakedAnimationContent, TexturesBesideTheFileMakeTheClipPlayable) {
    BakedAnimation* animation = Load(4, "[0, 1, 2, 2, 1, 3]", "Fish.Swim.posTex");
    ASSERT_NE(animation, nullptr);
    // The absent tangent texture is not reported either.
    EXPECT_TRUE(AssetDatabase::Report().Empty()) << Problems();
    EXPECT_TRUE(animation->Playable(0));
    // There is one clip, so index 1 is out of range; the answer is false and not an error.
    EXPECT_FALSE(animation->Playable(1));
    EXPECT_EQ(animation->clips[0].positions.Height(), 8);
    EXPECT_TRUE(animation->clips[0].tangentTex == "Fish.Swim.tangentTex");  // not needed to play
}

TEST_F(BakedAnimationContent, WhatCannotBePlayedIsReportedAndNotPlayed) {
    struct Case {
        int vertexCount;
        std::string triangles, posTex;
        int frames;
        const char* says;
    };
    // A row breaks one thing and leaves the rest valid; 3 vertices in a texture 4 wide are fine,
    // so a texture may be larger than needed. The path with "../baked/" leads to an existing file
    // and is still refused, because a texture must be named without folders. 9 frames are one more
    // than the 8 rows.
    for (const Case& c :
         std::vector<Case>{{3, "[0, 1, 9]", "Fish.Swim.posTex", 8, "names vertex 9 of 3"},
                           {3, "[0, 1]", "Fish.Swim.posTex", 8, "threes"},
                           {3, "[0, 1, 2]", "Missing", 8, "cannot open"},
                           {3, "[0, 1, 2]", "../baked/Fish.Swim.posTex", 8, "by its file name"},
                           {3, "[0, 1, 2]", "Small", 8, "smaller than the mesh"},
                           {3, "[0, 1, 2]", "Fish.Swim.posTex", 9, "smaller than the mesh"},
                           {3, "[0, 1, 2]", "Fish.Swim.posTex", 0, "at least one sample"}}) {
        SCOPED_TRACE(c.says);
        // All rows load the same path, so without this the animation and the report of the
        // previous row could answer for the next. The content root set in SetUp still applies
        // afterwards.
        AssetDatabase::Reset();
        BakedAnimation* animation = Load(c.vertexCount, c.triangles, c.posTex, c.frames);
        // Bad content still yields an asset, so callers have to ask Playable and cannot rely on
        // the pointer.
        ASSERT_NE(animation, nullptr);
        EXPECT_NE(Problems().find(c.says), std::string::npos) << Problems();
        EXPECT_FALSE(animation->Playable(0));
    }
}

}  // namespace
