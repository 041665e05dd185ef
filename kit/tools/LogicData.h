#pragma once

#include <string>

class Tool;

// Names of the custom events that operate logics send; their user data is a LogicData.
inline constexpr const char* kLogicBeginEvent = "logic_begin";
inline constexpr const char* kLogicMoveEvent = "logic_move";
inline constexpr const char* kLogicDoneEvent = "logic_done";
inline constexpr const char* kLogicClickEvent = "logic_click";

// What a logic event reports: the tool whose logic sent it and a name, usually the bone the
// logic acted on. It lives only while the event is dispatched.
struct LogicData {
    Tool* tool = nullptr;
    std::string name;
};
