// A behaviour that writes every lifecycle call into a shared log as "name.Call", so a
// test can read back the exact order in which the scene called it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

using EventLog = std::vector<std::string>;

class RecordingBehaviour : public Behaviour {
public:
    RecordingBehaviour(EventLog& log, std::string label) : log(&log), label(std::move(label)) {}

    EventLog* log;
    std::string label;
    // Optional extra work, run right after the call is logged.
    std::function<void(RecordingBehaviour&)> onAwake, onEnable, onStart, onUpdate, onDisable;

    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void Update() override { Record("Update", onUpdate); }
    void OnDisable() override { Record("OnDisable", onDisable); }

private:
    void Record(const char* call, const std::function<void(RecordingBehaviour&)>& then) {
        log->push_back(label + "." + call);
        if (then) then(*this);
    }
};
