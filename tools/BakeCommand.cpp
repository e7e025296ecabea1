// BakeCommand: checks come before any work (the template, its animator and clips, the
// output folder, the GPU), then the bake runs in memory and the files are written.
#include "tools/BakeCommand.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/content/AssetDatabase.h"
#include "platform/render/AnimationTexture.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "shell/ShellTypes.h"
#include "tools/AnimationClipTextureBaker.h"
#include "tools/AnimationTextureBaker.h"
#include "tools/AnimatorTextureBaker.h"
#include "tools/CpuInfoTexGen.h"
#include "tools/RenderTextureToTexture2D.h"
#if ANGLERS_BAKE_GPU
#include "tools/gl/GlesComputeContext.h"
#include "tools/gl/GlesInfoTexGen.h"
#endif

namespace fs = std::filesystem;

namespace {

// Files written under a temporary name, renamed together at the end or removed.
class PendingFiles {
public:
    // Removes what was not committed. After a successful Commit the list is empty and this does
    // nothing. The error code keeps the destructor from throwing, and a temporary that was never
    // created is no error.
    ~PendingFiles() {
        for (auto& [temporary, final] : files) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
        }
    }
    // The temporary sits in the folder of the final file, so the rename does not cross file
    // systems: `Swim.ktx` is first written as `.Swim.ktx.part`. It is listed before the caller
    // writes it, so a half-written file is removed too.
    std::string Add(const fs::path& final) {
        fs::path temporary = final.parent_path() / ("." + final.filename().string() + ".part");
        files.emplace_back(temporary, final);
        return temporary.string();
    }
    // Call it once every file is complete and closed. It stops at the first failed rename and
    // keeps the list, so the destructor clears the temporaries that remain.
    bool Commit(std::string& error) {
        for (auto& [temporary, final] : files) {
            std::error_code ec;
            fs::rename(temporary, final, ec);
            if (ec) {
                error = "cannot rename " + temporary.string() + " to " + final.string() + ": " +
                        ec.message();
                return false;
            }
        }
        files.clear();
        return true;
    }

private:
    // Pairs of temporary and final path, in that order, which the loops above rely on when they
    // unpack them.
    std::vector<std::pair<fs::path, fs::path>> files;
};

// Makes the folder if needed, then proves it writable by creating a small file in it. Running this
// before the bake means a bad path costs no baking time.
bool WritableFolder(const std::string& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Decides by the result instead of by the call above: a folder that already existed passes, a
    // plain file of that name does not.
    if (!fs::is_directory(folder, ec)) {
        error = "the output folder " + folder + " cannot be made";
        return false;
    }
    const fs::path probe = fs::path(folder) / ".anglers-bake-probe";
    {
        // A failed open also makes the insertion fail, so this one test covers both. The block
        // closes the file before it is removed.
        std::ofstream file(probe);
        if (!(file << "probe")) {
            error = "the output folder " + folder + " cannot be written";
            fs::remove(probe, ec);
            return false;
        }
    }
    fs::remove(probe, ec);
    return true;
}

// Reads the render texture back and copies its bytes unconverted. The copy takes its length from
// the source, so both texture types must use the same texel layout for a given width and height.
AnimationTexture ToAnimationTexture(RenderTexture& rt) {
    const Texture2D read = RenderTextureToTexture2D::Convert(rt);
    AnimationTexture texture(read.Width(), read.Height());
    std::memcpy(texture.Texels().data(), read.RawTextureData().data(),
                read.RawTextureData().size());
    return texture;
}

// Writes the description that goes with the textures. It names them by `name` without an
// extension, so these names must stay the ones Bake uses for the .ktx files.
std::string AnimationJson(const TextureBakerBase& baker) {
    using nlohmann::ordered_json;
    ordered_json clips = ordered_json::array();
    // nlohmann reads a list of pairs that each start with a string as an object, and the ordered
    // type keeps the fields in the order written here.
    for (const auto& clip : baker.baked)
        clips.push_back({{"name", clip.clipName},
                         {"length", clip.length},
                         {"loop", clip.loop},
                         {"speed", clip.speed},
                         {"speedParameter", clip.speedParameter},
                         {"frames", clip.frames},
                         {"posTex", clip.position->name},
                         {"normTex", clip.normal->name},
                         {"tangentTex", clip.tangent->name}});
    ordered_json colors = ordered_json::array();
    // Four plain numbers do not form pairs, so each colour becomes an array.
    for (const glm::vec4& c : baker.mesh.colors) colors.push_back({c.x, c.y, c.z, c.w});
    // One line per field: the triangle list is long and nobody edits it by hand.
    std::string text = "{\n  \"type\": \"BakedAnimation\",\n";
    text += "  \"vertexCount\": " + std::to_string(baker.mesh.VertexCount()) + ",\n";
    text += "  \"triangles\": " + ordered_json(baker.mesh.triangles).dump() + ",\n";
    text += "  \"colors\": " + colors.dump() + ",\n";
    text += "  \"clips\": " + clips.dump(2) + "\n}\n";
    return text;
}

}  // namespace

// Fills the options from left to right and stops at the first error. The required values are
// checked only after the loop, so options and template may come in either order.
bool BakeCommand::Parse(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps `i` past the value so that the loop does not read it as an argument of its own.
        // For `x --out d` it moves from 1 to 2, and the loop ends.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--out") {
            if (!value(o.outFolder)) return false;
        } else if (a == "--content") {
            if (!value(o.contentDirectory)) return false;
        } else if (a == "--baker") {
            if (!value(o.baker)) return false;
            if (o.baker != "animator" && o.baker != "animation" && o.baker != "clip") {
                error = "unknown baker \"" + o.baker + "\" (animator, animation or clip)";
                return false;
            }
        } else if (a == "--cpu") {
            o.cpu = true;
        } else if (!a.empty() && a[0] == '-') {
            // Comes after the known options, so what reaches it with a leading dash is unknown, a
            // lone dash included.
            error = "unknown option " + a;
            return false;
        } else if (o.templatePath.empty()) {
            o.templatePath = a;
        } else {
            error = "one template at a time (got " + o.templatePath + " and " + a + ")";
            return false;
        }
    }
    // Help needs neither template nor folder, but a bad option anywhere on the line has already
    // been refused.
    if (o.help) return true;
    if (o.templatePath.empty()) {
        error = "no template to bake";
        return false;
    }
    if (o.outFolder.empty()) {
        error = "no output folder (--out)";
        return false;
    }
    return true;
}

// Returns 0 on success or help, UsageError for a bad command line and 1 for a failure of the work
// itself.
int BakeCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    if (!Parse(args, options, error)) {
        err << "anglers-bake: " << error << "\n" << Usage;
        return UsageError;
    }
    if (options.help) {
        out << Usage;
        return 0;
    }
    if (!fs::is_directory(options.contentDirectory)) {
        err << "anglers-bake: no content folder at " << options.contentDirectory << "\n";
        return 1;
    }
    // The types are registered and the content root set before Bake loads the template through the
    // asset database.
    RegisterAllTypes();
    AssetDatabase::SetContentRoot(options.contentDirectory);
    return Bake(options, out, err);
}

int BakeCommand::Bake(const Options& options, std::ostream& out, std::ostream& err) {
    // Prints the reason and gives the exit code, so that a failed check is a single return
    // statement.
    auto fail = [&](const std::string& why) {
        err << "anglers-bake: " << why << "\n";
        return 1;
    };
    const SceneObject* source = AssetDatabase::LoadTemplate(options.templatePath);
    if (!source) {
        AssetDatabase::Report().Print(err);
        return fail("no template " + options.templatePath + " to bake");
    }
    Scene scene{"Bake"};
    SceneObject* model = Instantiate(*source, scene);
    if (!model) return fail("the template " + options.templatePath + " could not be made");

    // The baker sits on the model, as the behaviour it is; which one says how it poses.
    TextureBakerBase* baker = nullptr;
    // The three bakers start in different ways, so the call is wrapped here while the type is
    // still known. The rest of the function uses only the base class.
    std::function<bool()> bake;
    if (options.baker == "animation") {
        auto* b = model->AddBehaviour<AnimationTextureBaker>();
        bake = [b] { return b->Bake(); };
        baker = b;
    } else if (options.baker == "clip") {
        auto* b = model->AddBehaviour<AnimationClipTextureBaker>();
        // Reset fills the clip list that BakeTexture goes through, so it must come first. If it
        // fails, BakeTexture is not called and the error it set is reported.
        bake = [b] { return b->Reset() && b->BakeTexture(); };
        baker = b;
    } else {
        auto* b = model->AddBehaviour<AnimatorTextureBaker>();
        bake = [b] { return b->Bake(); };
        baker = b;
    }
    // Checked before the output folder is made, so a model that cannot be baked leaves no empty
    // folder behind.
    if (!baker->CanBake()) return fail(options.templatePath + ": " + baker->error);
    std::string error;
    if (!WritableFolder(options.outFolder, error)) return fail(error);

    // The baker is given only a pointer to its kernel, so the kernels are locals of the whole
    // function and not of the branch that picks one.
    CpuInfoTexGen cpuKernel;
#if ANGLERS_BAKE_GPU
    // Declared before the kernel, and so destroyed after it: the kernel's end still has its
    // context.
    GlesComputeContext context;
    GlesInfoTexGen gpuKernel;
#endif
    std::string device = "the CPU";
    if (options.cpu) {
        baker->infoTexGen = &cpuKernel;
    } else {
#if ANGLERS_BAKE_GPU
        // A missing GPU context ends the run. The CPU is used only when asked for, never as a
        // silent replacement.
        if (!context.Open(error)) return fail(error + " (--cpu bakes the same texels without it)");
        if (!gpuKernel.Init(error)) return fail(error);
        baker->infoTexGen = &gpuKernel;
        device = context.Renderer();
#else
        return fail(
            "this build has no OpenGL ES 3.1 (EGL and GLES 3.1 headers were missing when it was "
            "built); --cpu bakes the same texels without it");
#endif
    }

    // The time covers the bake alone, not the loading before it or the writing of files after it.
    const auto started = std::chrono::steady_clock::now();
    if (!bake()) return fail(options.templatePath + ": " + baker->error);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();

    // From here on an early return destroys this object, which clears the temporary files written
    // so far.
    PendingFiles pending;
    for (auto& clip : baker->baked)
        for (RenderTexture* rt : {clip.position.get(), clip.normal.get(), clip.tangent.get()}) {
            const fs::path file = fs::path(options.outFolder) / (rt->name + ".ktx");
            if (!ToAnimationTexture(*rt).Save(pending.Add(file), error)) return fail(error);
        }
    const fs::path animationFile = fs::path(options.outFolder) / (model->name + ".json");
    {
        const std::string temporary = pending.Add(animationFile);
        std::ofstream file(temporary, std::ios::trunc);
        file << AnimationJson(*baker);
        // Pushes the buffered text out so that a write error, such as a full disk, shows in the
        // stream state tested next. The block then closes the file before Commit renames it.
        file.flush();
        if (!file) return fail("cannot write " + temporary);
    }
    if (!pending.Commit(error)) return fail(error);
    // Reported only after the commit, so a line saying a clip was baked means its files are in
    // place.
    for (const auto& clip : baker->baked)
        out << "baked " << clip.position->name << " (and normTex, " << clip.tangent->name
            << "): " << clip.position->Width() << " x " << clip.frames << " for "
            << baker->mesh.VertexCount() << " vertices\n";
    // Adding 0.5 before the cast rounds to the nearest millisecond: 12.6 becomes 13.1 and prints
    // as 13.
    out << "wrote " << animationFile.string() << " in " << static_cast<long>(ms + 0.5) << " ms on "
        << device << "\n";
    return 0;
}
