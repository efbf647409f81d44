// The life log: its entries one after another in one text, with where each ends. A long life's
// log then costs its text and four bytes an entry (not a string of its own each), and the log
// view reads the whole of it in place (Text::follow) instead of holding a copy.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LogBook {
public:
    // The entries in order, as views into the log's text (valid until the log next changes).
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const LogBook* book, size_t at) : book_(book), at_(at) {}
        std::string_view operator*() const { return (*book_)[at_]; }
        std::string_view operator[](difference_type n) const {
            return (*book_)[static_cast<size_t>(static_cast<difference_type>(at_) + n)];
        }
        const_iterator& operator++() { return ++at_, *this; }
        const_iterator operator++(int) { return {book_, at_++}; }
        const_iterator& operator--() { return --at_, *this; }
        const_iterator operator--(int) { return {book_, at_--}; }
        const_iterator& operator+=(difference_type n) {
            at_ = static_cast<size_t>(static_cast<difference_type>(at_) + n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.at_ == b.at_;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.at_ <=> b.at_;
        }

    private:
        const LogBook* book_ = nullptr;
        size_t at_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    LogBook() = default;
    LogBook(std::initializer_list<std::string_view> entries);
    LogBook(const LogBook& other);
    LogBook(LogBook&& other) noexcept;
    LogBook& operator=(const LogBook& other);
    LogBook& operator=(LogBook&& other) noexcept;
    LogBook& operator=(std::initializer_list<std::string_view> entries);

    size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](size_t i) const {
        const size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(text_).substr(begin, ends_[i] - begin);
    }
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    void push_back(std::string_view entry);
    // Drops every entry from `count` on.
    void resize(size_t count);
    void clear() { resize(0); }
    // Room for this many entries and bytes in all, so a log read whole is not moved while it
    // is read. Room is only address space until it is written.
    void reserve(size_t entries, size_t bytes);

    // Every entry, one after another: the log as it is shown.
    const std::string& text() const { return text_; }
    // Counts every change but an append: a reader of `text()` that saw the same count has
    // seen a beginning of what it holds now.
    uint64_t rewrites() const { return rewrites_; }

    friend bool operator==(const LogBook& a, const LogBook& b) {
        return a.ends_ == b.ends_ && a.text_ == b.text_;
    }

private:
    std::string text_;
    std::vector<uint32_t> ends_;  // where each entry ends in text_
    uint64_t rewrites_ = 0;
};

// As a JSON array of the entries' texts.
void to_json(nlohmann::json& j, const LogBook& log);

}  // namespace platform
