// The life log: its entries one after another in one text, with where each ends. A long life's
// log then costs its text and four bytes an entry (not a string of its own each), and the log
// view reads it in place (Text::follow) instead of holding a copy.
//
// Once the save file holds the older entries (keepStored), their text leaves memory: only the
// newest entries (at least kHeldBytes) stay, and an older one is read back from the file when
// asked for, a page of kPageEntries entries at a time, the last kPagesHeld pages kept. So a
// long life's log costs four bytes an entry and a bounded text, whatever its length.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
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

    // Hands each stored entry numbered `first` up to `end` (exclusive), in order, to `each`;
    // false with a message when they cannot all be read.
    using Reader =
        std::function<bool(size_t first, size_t end,
                           const std::function<void(std::string_view)>& each, std::string& error)>;
    static constexpr size_t kPageEntries = 256;
    static constexpr size_t kPagesHeld = 4;
    static constexpr size_t kHeldBytes = 64 * 1024;

    LogBook() = default;
    LogBook(std::initializer_list<std::string_view> entries);
    LogBook(const LogBook& other);
    LogBook(LogBook&& other) noexcept;
    LogBook& operator=(const LogBook& other);
    LogBook& operator=(LogBook&& other) noexcept;
    LogBook& operator=(std::initializer_list<std::string_view> entries);

    size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    // An older entry is read back from the save file: the view stays valid until the log
    // changes or kPagesHeld other pages of it have been read.
    std::string_view operator[](size_t i) const {
        if (i < heldFrom_) return storedEntry(i);
        const size_t begin = (i == 0 ? 0 : ends_[i - 1]) - heldOffset();
        return std::string_view(text_).substr(begin, ends_[i] - heldOffset() - begin);
    }
    // Where entry `i` ends in the log's text.
    size_t endOf(size_t i) const { return ends_[i]; }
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

    // The bytes of every entry, one after another: the log as it is shown.
    size_t bytes() const { return ends_.empty() ? 0 : ends_.back(); }
    // The bytes from `begin` up to `end` of the log as it is shown (older ones read back from
    // the save file), valid until the next slice, the next read of an older entry or a change.
    std::string_view slice(size_t begin, size_t end) const;
    // The whole log as it is shown, put together as one text (for tests and tools: the game
    // itself reads it in slices).
    std::string wholeText() const { return std::string(slice(0, bytes())); }
    // Counts every change but an append: a reader of the text that saw the same count has
    // seen a beginning of what it holds now.
    uint64_t rewrites() const { return rewrites_; }

    // The first `count` entries are in the save file, where `reader` reads them back: their
    // text may leave memory. An empty reader keeps every entry held.
    void keepStored(size_t count, Reader reader);
    // Appends an entry of `length` bytes that only the save file holds (a log read back from
    // it, before its held entries): keepStored must name the reader before it is read.
    void pushStored(size_t length);
    // The bytes of text held in memory (the newest entries and the pages read back).
    size_t heldBytes() const;

    friend bool operator==(const LogBook& a, const LogBook& b);

private:
    std::string text_;            // the entries from heldFrom_ on
    std::vector<uint32_t> ends_;  // where each entry ends in the whole log's text
    size_t heldFrom_ = 0;         // the first entry text_ holds
    size_t stored_ = 0;           // the entries the save file holds
    Reader reader_;
    uint64_t rewrites_ = 0;
    size_t heldOffset() const { return heldFrom_ == 0 ? 0 : ends_[heldFrom_ - 1]; }
    size_t beginOf(size_t i) const { return i == 0 ? 0 : ends_[i - 1]; }

    // Pages of older entries read back, the most recently used last.
    struct Page {
        size_t number = 0;
        std::string text;
    };
    // (Each page apart, so that its text stays where it is while the list changes.)
    mutable std::vector<std::unique_ptr<Page>> pages_;
    mutable std::string scratch_;  // a slice across pages
    const Page& page(size_t number) const;
    std::string_view storedEntry(size_t i) const;
    // Lets the text of entries before `from` (a page's first) leave memory.
    void release(size_t from);
};

// As a JSON array of the entries' texts.
void to_json(nlohmann::json& j, const LogBook& log);

}  // namespace platform
