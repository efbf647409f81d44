#include "platform/LogBook.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform {

LogBook::LogBook(std::initializer_list<std::string_view> entries) {
    for (std::string_view e : entries) push_back(e);
}

LogBook::LogBook(const LogBook& other) : text_(other.text_), ends_(other.ends_) {}

LogBook::LogBook(LogBook&& other) noexcept
    : text_(std::move(other.text_)), ends_(std::move(other.ends_)) {
    other.text_.clear();
    other.ends_.clear();
    ++other.rewrites_;
}

LogBook& LogBook::operator=(const LogBook& other) {
    if (this != &other) {
        text_ = other.text_;
        ends_ = other.ends_;
        ++rewrites_;
    }
    return *this;
}

LogBook& LogBook::operator=(LogBook&& other) noexcept {
    if (this != &other) {
        // Through a temporary, so what this held is freed (a string moved onto keeps its own
        // buffer when the one it takes is short).
        LogBook taken(std::move(other));
        text_.swap(taken.text_);
        ends_.swap(taken.ends_);
        ++rewrites_;
    }
    return *this;
}

LogBook& LogBook::operator=(std::initializer_list<std::string_view> entries) {
    LogBook fresh(entries);
    return *this = std::move(fresh);
}

void LogBook::push_back(std::string_view entry) {
    if (text_.size() + entry.size() > std::numeric_limits<uint32_t>::max())
        throw std::length_error("the life log cannot grow past 4 GB");
    text_.append(entry);
    ends_.push_back(static_cast<uint32_t>(text_.size()));
}

void LogBook::resize(size_t count) {
    if (count >= ends_.size()) return;
    ends_.resize(count);
    text_.resize(count == 0 ? 0 : ends_.back());
    ++rewrites_;
}

void LogBook::reserve(size_t entries, size_t bytes) {
    ends_.reserve(entries);
    text_.reserve(bytes);
}

void to_json(nlohmann::json& j, const LogBook& log) {
    j = nlohmann::json::array();
    for (std::string_view e : log) j.push_back(e);
}

}  // namespace platform
