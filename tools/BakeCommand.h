// BakeCommand: anglers-bake, the command that bakes a content template's animation into
// vertex-animation textures for instanced playback:
//
//   anglers-bake TEMPLATE --out FOLDER [--content DIR] [--baker animator|animation|clip] [--cpu]
//
// It poses the template through its animator's clips, writes each clip's position, normal
// and tangent textures as KTX files and, last, the BakedAnimation file that names them
// (FOLDER/<template name>.json). Everything is written under temporary names and renamed
// only once all of it is written, so a failed bake leaves nothing that looks finished.
// The kernel runs on an OpenGL ES 3.1 context; --cpu runs the CPU kernel, which writes
// the same texels. Status 0 when baked (or for --help), 1 with a message naming what is
// missing, 64 for a command line it cannot use.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class TextureBakerBase;

class BakeCommand {
public:
    struct Options {
        std::string templatePath;
        std::string outFolder;
        std::string contentDirectory = "content";
        std::string baker = "animator";
        bool cpu = false;
        bool help = false;  // --help: the usage, nothing baked
    };

    static constexpr int UsageError = 64;

    // False with the reason for a command line it cannot use.
    static bool Parse(const std::vector<std::string>& args, Options& options, std::string& error);
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    // Bakes with content already registered and rooted; the status as Run gives it.
    static int Bake(const Options& options, std::ostream& out, std::ostream& err);

    static constexpr const char* Usage =
        "usage: anglers-bake TEMPLATE --out FOLDER [options]\n"
        "  bakes the animation of the content template TEMPLATE (templates/...) into\n"
        "  vertex-animation textures and the BakedAnimation file that names them, in FOLDER\n"
        "  --out FOLDER         where the files go (made when missing)\n"
        "  --content DIR        the content folder TEMPLATE is in (default: content)\n"
        "  --baker KIND         how the model is posed: animator (default), animation or clip\n"
        "  --cpu                run the kernel on the CPU instead of OpenGL ES 3.1\n"
        "  --help               show this text\n";
};
