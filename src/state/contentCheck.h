// The checks that every content file goes through on its way into a table. A content
// writer who breaks a file gets one message that says where: the file, the row and the
// field, e.g. `names.json: row 12 ("Mael"): field "Gender" must be "Male" or "Female"`.
// The first problem found is the one reported; later checks on the same file do nothing,
// so a table reader is a plain list of reads with no error plumbing.
//
// Rows are counted from 0, like the arrays and a table's `index` field.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class fileCheck {
public:
    explicit fileCheck(std::string file) : file_(std::move(file)) {}
    bool ok() const { return problem_.empty(); }
    // Keeps the first problem only. `where` is empty for a problem of the whole file.
    void fail(const std::string& where, const std::string& what);
    const std::string& problem() const { return problem_; }
    const std::string& file() const { return file_; }

    // The array of row objects under `key`; nullptr after a problem. `mustHaveRows` is for
    // the tables the game draws from.
    const nlohmann::json* rows(const nlohmann::json& doc, const char* key, bool mustHaveRows);
    // The optional starting `index` of a table (default 0): a valid row of `rowCount`.
    void startIndex(const nlohmann::json& doc, int& index, std::size_t rowCount);

private:
    std::string file_;
    std::string problem_;
};

// One JSON object, either a row (`where` = `row 3 ("Ana")`) or the file itself (`where` empty).
class rowCheck {
public:
    rowCheck(fileCheck& file, const nlohmann::json& row, std::string where)
        : file_(file), row_(row), where_(std::move(where)) {}
    // A row of a table: labelled with its position and, when it has one, its shown name.
    static rowCheck row(fileCheck& file, const nlohmann::json& rows, std::size_t i,
                        const char* labelKey);
    // How a row is named in a message: `row 3 ("Ana")`, a long label cut to 40 characters.
    static std::string where(std::size_t i, const std::string& label);

    void text(const char* key, std::string& out);          // required, not blank
    void optionalText(const char* key, std::string& out);  // may be absent or empty
    void real(const char* key, float& out);
    void whole(const char* key, int& out);
    // Amounts the game adds up day after day: bounded so that no sum can overflow.
    void whole(const char* key, int& out, int low, int high);
    void real(const char* key, float& out, float low, float high);
    void marker(const char* key, int& out);  // 0 or 1
    void band(const char* key, int& out);    // whole number, 0 to 99
    void band(const char* key, float& out);  // number, 0 to 99
    // `lowKey` must not be greater than `highKey`; both already read.
    void ordered(const char* lowKey, double low, const char* highKey, double high);
    void oneOf(const char* key, std::string& out, const char* first, const char* second);
    void webAddress(const char* key, std::string& out);  // http:// or https://
    void fail(const std::string& what) { file_.fail(where_, what); }

private:
    // The field's value, or nullptr after reporting it missing.
    const nlohmann::json* field(const char* key);
    void failField(const char* key, const std::string& what);

    fileCheck& file_;
    const nlohmann::json& row_;
    std::string where_;
};

// The pop-up's body text, as the main screen builds it: the box a row's sentence must fit,
// at the pop-up's own (and largest) body size. Measured without a window, with the fixed
// estimate of the text layout (about half an em a character, a little more in bold), which
// is wider than the window's real fonts for Latin text, so a sentence that passes here fits
// there too.
namespace popUpBody {
constexpr float width = 428;
constexpr float height = 220;
constexpr float textSize = 21;
}  // namespace popUpBody

// A row a player reads: its sentence, what the pop-up shows for it (the sentence, with the
// outcome where the row has one), and every amount it changes.
struct spokenRow {
    std::string sentence;
    std::string shown;
    std::vector<float> effects;
};

// The checks of a table of sentences, after its rows are read: no sentence said twice in the
// table (whatever its case, blanks or markup), no row whose every effect is 0 (it would only
// talk), and nothing wider or taller than the pop-up's body with `reservedLines` of it kept
// for what the rule writes above the sentence (a person's name).
void checkSpokenRows(fileCheck& file, const char* sentenceKey, const std::vector<spokenRow>& rows,
                     int reservedLines);
