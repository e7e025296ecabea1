// ControlLoop: read, answer, flush; a front end waiting for each answer never stalls.
#include "app/ControlLoop.h"

#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "app/ControlInterface.h"
#include "app/GameRunner.h"
#include "app/HeadlessGame.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentReport.h"

int ControlLoop::Run(HeadlessGame& game, std::istream& in, std::ostream& out) {
    ControlInterface control(game);
    std::string line;
    while (!control.QuitRequested() && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out << control.Handle(line) << '\n' << std::flush;
    }
    if (!control.QuitRequested()) control.Save();
    if (control.LastSaveFailed()) {
        std::cerr << "anglers: progress could not be written\n";
        return 1;
    }
    return 0;
}

int ControlLoop::Start(const CommandLine& options, std::istream& in, std::ostream& out) {
    HeadlessGame game(
        HeadlessGame::Options{options.seed, options.screenWidth, options.screenHeight});
    std::string error;
    if (!game.Boot(error)) {
        AssetDatabase::Report().Print(std::cerr);
        std::cerr << "anglers: " << error << "\n";
        return game.Main() ? GameRunner::StartError : GameRunner::ContentError;
    }
    return Run(game, in, out);
}
