// clang-format off
// Build from the repo root: clang++ -std=c++20 -fsanitize=fuzzer,address -Isrc fuzz/richtext_fuzz.cpp src/platform/RichText.cpp
// clang-format on
//
// Feeds any bytes to the rich-text parser and checks what the widgets and the screen reader
// rely on: the runs' texts joined are exactly the stripped text, no run is empty, breaks are
// lone "\n" runs, neighbours of one style were merged, sizes are in range, and text that went in
// as valid UTF-8 comes out in runs that are each valid UTF-8 (no character split). And the
// same bytes escaped, as a typed name is, come out exactly as they went in, unstyled.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/RichText.h"
#include "platform/Utf8.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const auto runs = platform::ParseRichText(source);
    const std::string stripped = platform::StripRichText(source);
    const bool utf8 = platform::utf8::isValid(source);

    std::string joined;
    for (size_t i = 0; i < runs.size(); ++i) {
        const auto& r = runs[i];
        joined += r.text;
        Check(!r.text.empty());
        Check(r.lineBreak == (r.text == "\n"));
        Check(r.lineBreak || r.text.find('\n') == std::string::npos);
        Check(r.style.size == 0 || (r.style.size >= 1 && r.style.size <= 200));
        Check(r.style.hasColor || r.style.rgba == 0);
        if (i > 0 && !r.lineBreak && !runs[i - 1].lineBreak) Check(!(runs[i - 1].style == r.style));
        if (utf8) Check(platform::utf8::isValid(r.text));
    }
    Check(joined == stripped);
    Check(stripped.size() <= source.size());
    // With no tag to read, nothing may change.
    if (source.find('<') == std::string_view::npos) Check(stripped == source);

    // The same bytes as a name the player typed: escaped, they read and draw as typed, in
    // the style around them, with line breaks where the text has them.
    const std::string escaped = platform::EscapeRichText(source);
    Check(platform::StripRichText(escaped) == source);
    Check(platform::StripRichText("<b>" + escaped + "</b>") == source);
    for (const auto& r : platform::ParseRichText("<b>" + escaped))
        Check(r.style.bold && !r.style.hasColor && r.style.size == 0);
    return 0;
}
