#include "state/contentCheck.h"

#include <string_view>

#include "platform/Utf8.h"
#include "state/jsonNumbers.h"

using nlohmann::json;

void fileCheck::fail(const std::string& where, const std::string& what) {
    if (!ok()) return;
    problem_ = file_ + ": " + (where.empty() ? "" : where + ": ") + what;
}

const json* fileCheck::rows(const json& doc, const char* key, bool mustHaveRows) {
    if (!ok()) return nullptr;
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array()) {
        fail("", std::string("field \"") + key + "\" must be an array of rows");
        return nullptr;
    }
    if (mustHaveRows && it->empty()) {
        fail("", std::string("field \"") + key + "\" has no rows; the game draws from this table");
        return nullptr;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_object()) {
            fail("row " + std::to_string(i), "must be a JSON object");
            return nullptr;
        }
    }
    return &*it;
}

void fileCheck::startIndex(const json& doc, int& index, std::size_t rowCount) {
    index = 0;
    if (!ok()) return;
    auto it = doc.find("index");
    if (it == doc.end()) return;
    auto n = jsonNumbers::whole(*it);
    bool valid =
        n && *n >= 0 && (static_cast<std::size_t>(*n) < rowCount || (*n == 0 && rowCount == 0));
    if (!valid) {
        fail("", "field \"index\" must be a row number from 0 to " +
                     std::to_string(rowCount == 0 ? 0 : rowCount - 1));
        return;
    }
    index = *n;
}

rowCheck rowCheck::row(fileCheck& file, const json& rows, std::size_t i, const char* labelKey) {
    const json& r = rows[i];
    std::string where = "row " + std::to_string(i);
    auto label = r.find(labelKey);
    if (label != r.end() && label->is_string() && !label->get_ref<const std::string&>().empty()) {
        std::string shown = label->get<std::string>();
        if (shown.size() > 40) {
            shown = shown.substr(0, platform::utf8::cutPoint(shown, 37)) + "...";
        }
        where += " (" + platform::utf8::quoted(shown) + ")";
    }
    return rowCheck(file, r, std::move(where));
}

void rowCheck::failField(const char* key, const std::string& what) {
    fail(std::string("field \"") + key + "\" " + what);
}

const json* rowCheck::field(const char* key) {
    if (!file_.ok()) return nullptr;
    auto it = row_.find(key);
    if (it == row_.end()) {
        failField(key, "is missing");
        return nullptr;
    }
    return &*it;
}

void rowCheck::text(const char* key, std::string& out) {
    const json* v = field(key);
    if (!v) return;
    if (!v->is_string() ||
        v->get_ref<const std::string&>().find_first_not_of(" \t\r\n") == std::string::npos) {
        failField(key, "must be a non-empty string");
        return;
    }
    out = v->get<std::string>();
}

void rowCheck::optionalText(const char* key, std::string& out) {
    if (!file_.ok()) return;
    auto it = row_.find(key);
    if (it == row_.end()) return;
    if (!it->is_string()) {
        failField(key, "must be a string");
        return;
    }
    out = it->get<std::string>();
}

void rowCheck::real(const char* key, float& out) {
    const json* v = field(key);
    if (!v) return;
    auto n = jsonNumbers::real(*v);
    if (!n) {
        failField(key, "must be a number");
        return;
    }
    out = *n;
}

void rowCheck::whole(const char* key, int& out) {
    const json* v = field(key);
    if (!v) return;
    auto n = jsonNumbers::whole(*v);
    if (!n) {
        failField(key, "must be a whole number");
        return;
    }
    out = *n;
}

namespace {
// "10000000" -> "10,000,000", for the bounds in a message.
std::string grouped(double v) {
    std::string digits = std::to_string(static_cast<long long>(v < 0 ? -v : v));
    std::string out = v < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}
}  // namespace

void rowCheck::whole(const char* key, int& out, int low, int high) {
    const json* v = field(key);
    if (!v) return;
    auto n = jsonNumbers::whole(*v);
    if (!n || *n < low || *n > high) {
        failField(key, "must be a whole number from " + grouped(low) + " to " + grouped(high));
        return;
    }
    out = *n;
}

void rowCheck::real(const char* key, float& out, float low, float high) {
    const json* v = field(key);
    if (!v) return;
    auto n = jsonNumbers::real(*v);
    if (!n || *n < low || *n > high) {
        failField(key, "must be a number from " + grouped(low) + " to " + grouped(high));
        return;
    }
    out = *n;
}

void rowCheck::marker(const char* key, int& out) {
    const json* v = field(key);
    if (!v) return;
    auto n = jsonNumbers::whole(*v);
    if (!n || (*n != 0 && *n != 1)) {
        failField(key, "must be 0 or 1");
        return;
    }
    out = *n;
}

void rowCheck::band(const char* key, int& out) {
    const json* v = field(key);
    if (!v) return;
    auto n = jsonNumbers::whole(*v);
    if (!n || *n < 0 || *n > 99) {
        failField(key, "must be a whole number from 0 to 99");
        return;
    }
    out = *n;
}

void rowCheck::band(const char* key, float& out) {
    const json* v = field(key);
    if (!v) return;
    auto n = jsonNumbers::real(*v);
    if (!n || *n < 0 || *n > 99) {
        failField(key, "must be a number from 0 to 99");
        return;
    }
    out = *n;
}

void rowCheck::ordered(const char* lowKey, double low, const char* highKey, double high) {
    if (!file_.ok() || low <= high) return;
    // The authored text of both values, so the message shows what the writer typed.
    auto shown = [&](const char* key, double value) {
        auto it = row_.find(key);
        return it != row_.end() ? it->dump() : nlohmann::json(value).dump();
    };
    fail(std::string("field \"") + lowKey + "\" (" + shown(lowKey, low) +
         ") must not be greater than \"" + highKey + "\" (" + shown(highKey, high) + ")");
}

void rowCheck::oneOf(const char* key, std::string& out, const char* first, const char* second) {
    const json* v = field(key);
    if (!v) return;
    if (!v->is_string() || (*v != first && *v != second)) {
        failField(key, std::string("must be \"") + first + "\" or \"" + second + "\"");
        return;
    }
    out = v->get<std::string>();
}

void rowCheck::webAddress(const char* key, std::string& out) {
    const json* v = field(key);
    if (!v) return;
    const std::string* s = v->is_string() ? &v->get_ref<const std::string&>() : nullptr;
    auto after = [&](std::string_view scheme) {
        return s && s->size() > scheme.size() && s->starts_with(scheme) &&
               s->find_first_of(" \t\r\n") == std::string::npos;
    };
    if (!after("http://") && !after("https://")) {
        failField(key, "must be an http or https address");
        return;
    }
    out = *s;
}
