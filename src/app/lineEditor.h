// Line editing for the terminal when standard input is a real one: the arrow keys move in the
// line and through what was typed before, instead of landing in it as escape sequences.
// Without the editing library at build time, `available()` is false and the terminal reads
// plain lines.
#pragma once

#include <csignal>
#include <memory>
#include <string>

class LineEditor {
public:
    // `stop` is raised by the Ctrl-C handler: a read waiting for a key then gives up.
    LineEditor(const char* program, const volatile std::sig_atomic_t* stop);
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    static bool available();
    // False at the end of the input or when stopped.
    bool read(const std::string& prompt, std::string& line);

    struct State;

private:
    std::unique_ptr<State> state_;
};
