/*
 * Reads one edited line at a time from the terminal through libedit or, when that library is not
 * built in, keeps the same class with a `read` that reports the end of input. The constructor
 * gives libedit a pointer to `State` as client data; the prompt and key callbacks, being plain
 * functions, fetch it back from there. `read` stores the prompt in that state, lets libedit call
 * back for keys, then strips the line ending and adds a non-empty line to the history.
 */
#include "app/lineEditor.h"

#include <cerrno>

#if CAMPUS_HAVE_LIBEDIT
#include <histedit.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cwchar>
#endif

#if CAMPUS_HAVE_LIBEDIT

struct LineEditor::State {
    EditLine* el = nullptr;
    History* history = nullptr;
    HistEvent event{};
    std::string prompt;
    const volatile std::sig_atomic_t* stop = nullptr;
    // Keeps an unfinished letter between bytes: in a UTF-8 locale "é" arrives as C3, which gives
    // -2 below, then A9, which completes it.
    std::mbstate_t decoding{};
};

namespace {

const char* promptOf(EditLine* el) {
    void* data = nullptr;
    el_get(el, EL_CLIENTDATA, &data);
    return static_cast<LineEditor::State*>(data)->prompt.c_str();
}

// One character from the keyboard. Unlike the library's own reader, Ctrl-C is not swallowed
// by a retry: the read gives up, and the game saves and leaves.
int readCharacter(EditLine* el, wchar_t* out) {
    void* data = nullptr;
    el_get(el, EL_CLIENTDATA, &data);
    auto* s = static_cast<LineEditor::State*>(data);
    for (;;) {
        char byte = 0;
        ssize_t n = ::read(STDIN_FILENO, &byte, 1);
        if (n < 0) {
            // A signal that did not raise `stop` only interrupts the wait, so the read is tried
            // again.
            if (errno == EINTR && !(s->stop && *s->stop)) continue;
            return -1;
        }
        if (n == 0) return 0;
        size_t r = std::mbrtowc(out, &byte, 1, &s->decoding);
        if (r == static_cast<size_t>(-2)) continue;  // the rest of a letter is still coming
        // The decoder's state is unspecified after a bad byte, so it is reset before the next one.
        if (r == static_cast<size_t>(-1)) {
            s->decoding = {};
            *out = L'?';
        }
        return 1;
    }
}

}  // namespace

LineEditor::LineEditor(const char* program, const volatile std::sig_atomic_t* stop)
    : state_(std::make_unique<State>()) {
    std::setlocale(LC_CTYPE, "");  // letters beyond ASCII edit as one character each
    state_->stop = stop;
    state_->el = el_init(program, stdin, stdout, stderr);
    state_->history = history_init();
    history(state_->history, &state_->event, H_SETSIZE, 200);
    el_set(state_->el, EL_CLIENTDATA, state_.get());
    el_set(state_->el, EL_PROMPT, &promptOf);
    el_set(state_->el, EL_EDITOR, "emacs");
    el_set(state_->el, EL_SIGNAL, 0);
    el_set(state_->el, EL_HIST, history, state_->history);
    el_set(state_->el, EL_GETCFN, &readCharacter);
}

LineEditor::~LineEditor() {
    if (state_->el) el_end(state_->el);  // gives the terminal back as it was
    if (state_->history) history_end(state_->history);
}

bool LineEditor::available() {
    return true;
}

bool LineEditor::read(const std::string& prompt, std::string& line) {
    state_->prompt = prompt;
    int count = 0;
    const char* got = el_gets(state_->el, &count);
    // `stop` can be raised after some keys were typed; the unfinished line is then dropped.
    if (!got || count <= 0 || (state_->stop && *state_->stop)) return false;
    line.assign(got, static_cast<size_t>(count));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) history(state_->history, &state_->event, H_ENTER, line.c_str());
    return true;
}

#else

struct LineEditor::State {};

LineEditor::LineEditor(const char*, const volatile std::sig_atomic_t*) {}
LineEditor::~LineEditor() = default;
bool LineEditor::available() {
    return false;
}
bool LineEditor::read(const std::string&, std::string&) {
    return false;
}

#endif
