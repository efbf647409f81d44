// The diary's rules alone: folding for the search in every script, the days a word is found
// on, and the Markdown of a life with its emphasis and names kept as typed.
#include "life/diary.h"

#include <gtest/gtest.h>

#include "platform/RichText.h"

namespace life {
namespace {

TEST(DiaryFold, CaseAndAccentsFallAwayInEveryScript) {
    struct Case {
        const char* a;
        const char* b;
    };
    const Case same[] = {
        {"CAFÉ", "cafe"},
        {"Ça va", "ca va"},
        {"Straße", "STRASSE"},
        {"Ångström", "angstrom"},
        {"Łódź", "lodz"},
        {"Œuvre", "oeuvre"},
        {"Ærø", "aero"},
        {"e\xCC\x81t\xC3\xA9", "ete"},  // a combining accent and a precomposed one
        {"ΆΘΗΝΑ", "αθηνα"},
        {"Ελλάδα", "ελλαδα"},
        {"ΟΔΟΣ", "οδος"},
        {"МОСКВА", "москва"},
        {"Ёлка", "елка"},
        {"ＡＢＣ", "abc"},
    };
    for (const Case& c : same) EXPECT_EQ(fold(c.a), fold(c.b)) << c.a << " / " << c.b;
    // Letters without case stay as they are; different letters stay different.
    EXPECT_EQ(fold("東京で"), "東京で");
    EXPECT_EQ(fold("مرحبا"), "مرحبا");
    EXPECT_NE(fold("cafe"), fold("cafa"));
    EXPECT_NE(fold("ш"), fold("щ"));
    // A broken byte is kept, not read past.
    EXPECT_EQ(fold("A\xC3"), "a\xC3");
}

platform::LogBook sampleLog() {
    return {"\n <color=#FF3800><b>Day: 1</b></color>",
            "\nI met <b>Zoë</b> at the café.",
            "\nNothing else.",
            "\n <color=#FF3800><b>Day: 2</b></color>",
            "\nA quiet day.",
            "\n <color=#FF3800><b>Day: 3</b></color>",
            "\nZOE again.\nAnd zoe once more.",
            "\n <color=#FF3800><b>Day: 1,204</b></color>",
            "\nΗ Ζωή στην Αθήνα; Москва; 東京で Zoe."};
}

TEST(DiarySearch, FindsTheDaysThatHoldAWordOnceEachWithTheLine) {
    const auto log = sampleLog();
    struct Case {
        const char* word;
        const char* days;
        const char* firstLine;
    };
    const Case cases[] = {
        {"zoe", "1,3,1204,", "I met Zoë at the café."},
        {"ZOË", "1,3,1204,", "I met Zoë at the café."},
        {"CAFE", "1,", "I met Zoë at the café."},
        {"quiet", "2,", "A quiet day."},
        {"ζωη", "1204,", "Η Ζωή στην Αθήνα; Москва; 東京で Zoe."},
        {"МОСКВА", "1204,", "Η Ζωή στην Αθήνα; Москва; 東京で Zoe."},
        {"東京", "1204,", "Η Ζωή στην Αθήνα; Москва; 東京で Zoe."},
        {"Day:", "", ""},   // the headings are not the day's lines
        {"color", "", ""},  // nor are the tags
        {"", "", ""},
    };
    for (const Case& c : cases) {
        size_t total = 99;
        const auto found = search(log, c.word, SIZE_MAX, &total);
        std::string days;
        for (const auto& f : found) days += std::to_string(f.day) + ",";
        EXPECT_EQ(days, c.days) << c.word;
        EXPECT_EQ(total, found.size()) << c.word;
        if (!found.empty()) {
            EXPECT_EQ(found[0].line, c.firstLine) << c.word;
            EXPECT_EQ(found[0].entry, found[0].day == 1 ? 1u : found[0].day == 2 ? 4u : 8u);
        }
    }
    // A limit lists the first days and still counts them all.
    size_t total = 0;
    EXPECT_EQ(search(log, "zoe", 2, &total).size(), 2u);
    EXPECT_EQ(total, 3u);
}

TEST(DiaryMarkdown, ASectionADayWithEmphasisAndTheTextAsTyped) {
    EXPECT_EQ(toMarkdown("Ana Okafor", sampleLog()),
              "# The life of Ana Okafor\n"
              "\n## Day 1\n"
              "\nI met **Zoë** at the café.\n"
              "\nNothing else.\n"
              "\n## Day 2\n"
              "\nA quiet day.\n"
              "\n## Day 3\n"
              "\nZOE again.\n"
              "\nAnd zoe once more.\n"
              "\n## Day 1204\n"
              "\nΗ Ζωή στην Αθήνα; Москва; 東京で Zoe.\n");
    // A name that looks like markup is written so that it reads as typed: the log keeps it
    // escaped, the Markdown escapes what Markdown would read.
    const std::string typed = "<b>Bo</b> *Star* [x](y) #1 _a_ \\";
    const platform::LogBook log = {"\n <color=#FF3800><b>Day: 1</b></color>",
                                   "\nI met " + platform::EscapeRichText(typed) + "."};
    const std::string md = toMarkdown(typed, log);
    EXPECT_EQ(md,
              "# The life of \\<b>Bo\\</b> \\*Star\\* \\[x\\](y) #1 \\_a\\_ \\\\\n"
              "\n## Day 1\n"
              "\nI met \\<b>Bo\\</b> \\*Star\\* \\[x\\](y) #1 \\_a\\_ \\\\.\n");
    // Undoing the escapes gives the name back exactly.
    std::string back;
    const std::string line = md.substr(md.rfind("I met ") + 6);
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        back += line[i];
    }
    EXPECT_EQ(back, typed + ".\n");
}

TEST(DiaryMarkdown, OnlyWhatMarkdownWouldMisreadIsEscapedAndSentencesStayWhole) {
    struct Case {
        const char* entry;  // a log entry of day 1, as the log holds it
        const char* markdown;
    };
    const Case cases[] = {
        {"\nI belong to a lower-middle-class family.", "I belong to a lower-middle-class family."},
        {"\nMy family's income is $55,000 (a year).", "My family's income is $55,000 (a year)."},
        {"\nWow! Really? Yes.", "Wow! Really? Yes."},
        // A paragraph that would begin a block: a list, a numbered list, a heading, a quote.
        {"\n- not a list", "\\- not a list"},
        {"\n+ nor this", "\\+ nor this"},
        {"\n1. not a list", "1\\. not a list"},
        {"\n2024) neither", "2024\\) neither"},
        {"\n1.5 hours", "1.5 hours"},
        {"\n# not a heading", "\\# not a heading"},
        {"\n> not a quote", "\\> not a quote"},
        {"\n---", "\\---"},
        // Marks that are markup wherever they stand.
        {"\nAT&T &amp; co", "AT&T \\&amp; co"},
        {"\n~~gone~~ `code`", "\\~\\~gone\\~\\~ \\`code\\`"},
        {"\n<i>x</i>", "\\<i>x\\</i>"},
        // A line break inside a sentence is the log's wrapping: a space.
        {"\nI was enrolled in Drama at \nLakeshore Film Academy.",
         "I was enrolled in Drama at Lakeshore Film Academy."},
        {"\nI was enrolled in Drama at\nLakeshore.", "I was enrolled in Drama at Lakeshore."},
        // After a sentence's end it begins the next paragraph.
        {"\nOne.\nTwo!\n\"Three?\"\nFour", "One.\n\nTwo!\n\n\"Three?\"\n\nFour"},
        {"\nI won <b>$5.</b>\nThen I left.", "I won **$5.**\n\nThen I left."},
    };
    for (const Case& c : cases) {
        const platform::LogBook log = {"\n <color=#FF3800><b>Day: 1</b></color>", c.entry};
        EXPECT_EQ(toMarkdown("Ana", log),
                  std::string("# The life of Ana\n\n## Day 1\n\n") + c.markdown + "\n")
            << c.entry;
    }
}

}  // namespace
}  // namespace life
