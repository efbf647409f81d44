/*
 * Keeps a list of text entries as one run of bytes plus each entry's cumulative end, and swaps the
 * older part between memory and a reader callback. An entry's position follows from ends_ alone,
 * so lookups work the same whether its text is in text_ or on a page. Reads below heldFrom_ go
 * through page(), which fills a small cache even from const methods; reads from there on come
 * straight from text_. A log being restored takes pushStored calls first, then push_back, and
 * needs keepStored before older entries are read.
 */
#include "platform/LogBook.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/DebugLog.h"

namespace platform {

LogBook::LogBook(std::initializer_list<std::string_view> entries) {
    for (std::string_view e : entries) push_back(e);
}

// The page cache and scratch_ are not copied, since the copied reader can fill them again, and
// rewrites_ starts from zero.
LogBook::LogBook(const LogBook& other)
    : text_(other.text_),
      ends_(other.ends_),
      heldFrom_(other.heldFrom_),
      stored_(other.stored_),
      reader_(other.reader_) {}

LogBook::LogBook(LogBook&& other) noexcept
    : text_(std::move(other.text_)),
      ends_(std::move(other.ends_)),
      heldFrom_(other.heldFrom_),
      stored_(other.stored_),
      reader_(std::move(other.reader_)),
      pages_(std::move(other.pages_)) {
    // A moved-from string or vector holds unspecified contents, so the source is emptied
    // explicitly to agree with its zeroed counters. Its rewrites_ goes up because its text is
    // gone.
    other.text_.clear();
    other.ends_.clear();
    other.heldFrom_ = other.stored_ = 0;
    other.reader_ = nullptr;
    other.pages_.clear();
    ++other.rewrites_;
}

LogBook& LogBook::operator=(const LogBook& other) {
    if (this != &other) {
        // The copy is finished before this log is touched, so a failed allocation leaves the old
        // contents intact.
        LogBook copy(other);
        *this = std::move(copy);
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
        std::swap(heldFrom_, taken.heldFrom_);
        std::swap(stored_, taken.stored_);
        reader_.swap(taken.reader_);
        pages_.swap(taken.pages_);
        std::string().swap(scratch_);
        // The count goes on from this log's own value rather than taking the other's, so whoever
        // remembers the old count sees that the text was replaced.
        ++rewrites_;
    }
    return *this;
}

LogBook& LogBook::operator=(std::initializer_list<std::string_view> entries) {
    // Built in full first, because the entries may be views into this log's own text.
    LogBook fresh(entries);
    return *this = std::move(fresh);
}

void LogBook::push_back(std::string_view entry) {
    if (bytes() + entry.size() > std::numeric_limits<uint32_t>::max())
        throw std::length_error("the life log cannot grow past 4 GB");
    text_.append(entry);
    // bytes() is still the old total here, as it reads the last end: after an end of 5, a 3-byte
    // entry ends at 8.
    ends_.push_back(static_cast<uint32_t>(bytes() + entry.size()));
}

void LogBook::pushStored(size_t length) {
    // text_ must hold one unbroken tail of the log, so an entry without text can't follow one that
    // has it.
    if (heldFrom_ != ends_.size()) throw std::logic_error("a stored entry after a held one");
    if (bytes() + length > std::numeric_limits<uint32_t>::max())
        throw std::length_error("the life log cannot grow past 4 GB");
    ends_.push_back(static_cast<uint32_t>(bytes() + length));
    heldFrom_ = ends_.size();
    stored_ = std::max(stored_, ends_.size());
}

void LogBook::resize(size_t count) {
    if (count >= ends_.size()) return;
    if (count < heldFrom_) {
        // The entries kept stay stored as they were; none is held now.
        text_.clear();
        heldFrom_ = count;
        pages_.clear();
    }
    ends_.resize(count);
    // Runs after ends_ is cut, since bytes() reads the new last end. With ends 4, 9, 15 and
    // heldFrom_ 1, resize(2) keeps 9 - 4 = 5 bytes.
    text_.resize(bytes() - heldOffset());
    stored_ = std::min(stored_, count);
    ++rewrites_;
}

void LogBook::reserve(size_t entries, size_t bytes) {
    ends_.reserve(entries);
    text_.reserve(bytes);
}

size_t LogBook::heldBytes() const {
    size_t n = text_.size() + scratch_.size();
    for (const auto& p : pages_) n += p->text.size();
    return n;
}

void LogBook::keepStored(size_t count, Reader reader) {
    if (!reader) {
        // Nothing could read them back: every entry is held again, read with the old reader.
        if (heldFrom_ > 0) {
            // Has to come before reader_ is replaced below. The slice is copied because it may
            // point into a page or scratch_, both dropped here.
            std::string whole(slice(0, heldOffset()));
            whole += text_;
            text_.swap(whole);
            heldFrom_ = 0;
            pages_.clear();
            std::string().swap(scratch_);
        }
    }
    reader_ = std::move(reader);
    stored_ = std::min(count, ends_.size());
    if (!reader_) return;
    // The newest stored page that leaves at least kHeldBytes held after it.
    size_t from = stored_ / kPageEntries * kPageEntries;
    while (from > heldFrom_ && bytes() - beginOf(from) < kHeldBytes) from -= kPageEntries;
    // With 1000 stored entries the search starts at 768 and steps back 256 at a time. If it
    // reaches heldFrom_ or below, nothing is released.
    if (from > heldFrom_) release(from);
}

void LogBook::release(size_t from) {
    // Uses the old heldFrom_ through heldOffset(), so it must precede the update.
    text_.erase(0, beginOf(from) - heldOffset());
    // A page read back before that ended where the held entries began is short now.
    const size_t was = heldFrom_;
    // If entries were held from 300, page 1 covered just 256 to 299 and is dropped, while page 0
    // was complete and stays.
    std::erase_if(pages_, [&](const auto& p) { return (p->number + 1) * kPageEntries > was; });
    heldFrom_ = from;
    text_.shrink_to_fit();
}

const LogBook::Page& LogBook::page(size_t number) const {
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i]->number != number) continue;
        const auto at = pages_.begin() + static_cast<std::ptrdiff_t>(i);
        // Moves the page found to the back, so the front is the least recently used and is the one
        // evicted.
        std::rotate(at, at + 1, pages_.end());
        return *pages_.back();
    }
    Page p;
    p.number = number;
    const size_t first = number * kPageEntries;
    const size_t end = std::min(first + kPageEntries, heldFrom_);
    const size_t begin = beginOf(first);
    p.text.reserve(beginOf(end) - begin);
    size_t at = first;
    bool fits = true;
    std::string error;
    const bool read = reader_ && reader_(
                                     first, end,
                                     [&](std::string_view entry) {
                                         // The range test comes first and guards the ends_ lookup.
                                         // Counting goes on after a mismatch, so too many entries
                                         // also fail the at != end check.
                                         if (at >= end || entry.size() != ends_[at] - beginOf(at))
                                             fits = false;
                                         else
                                             p.text.append(entry);
                                         ++at;
                                     },
                                     error);
    if (!read || !fits || at != end) {
        // The file no longer gives these entries back as they were: each shows as blank
        // lines of its length, and the log goes on.
        DebugLog::LogWarning(
            "the life log's entries " + std::to_string(first) + " to " + std::to_string(end - 1) +
            " could not be read back" +
            (error.empty() ? std::string(": the save file changed") : ": " + error));
        p.text.clear();
        for (size_t i = first; i < end; ++i) {
            const size_t length = ends_[i] - beginOf(i);
            if (length == 0) continue;
            // Keeping the exact length matters: offsets inside the page are computed from ends_,
            // and a shorter text would shift the entries after it.
            p.text.append(length - 1, ' ');
            p.text += '\n';
        }
    }
    if (pages_.size() >= kPagesHeld) pages_.erase(pages_.begin());
    pages_.push_back(std::make_unique<Page>(std::move(p)));
    return *pages_.back();
}

std::string_view LogBook::storedEntry(size_t i) const {
    const Page& p = page(i / kPageEntries);
    // Ends count from the start of the whole log, so the page's own start is subtracted to get an
    // offset in its text.
    const size_t pageBegin = beginOf(p.number * kPageEntries);
    return std::string_view(p.text).substr(beginOf(i) - pageBegin, ends_[i] - beginOf(i));
}

std::string_view LogBook::slice(size_t begin, size_t end) const {
    end = std::min(end, bytes());
    begin = std::min(begin, end);
    // What the log was once put together whole for (the terminal reading a screen) is not
    // kept past the next, smaller slice.
    if (scratch_.capacity() > 256 * 1024 && scratch_.capacity() > 4 * (end - begin))
        std::string().swap(scratch_);
    const size_t held = heldOffset();
    if (begin >= held) return std::string_view(text_).substr(begin - held, end - begin);
    // The entry holding `begin`, and the page it is on.
    const auto entryAt = [&](size_t at) {
        // Finds the first end greater than `at`, which skips empty entries: with ends 3, 3, 8,
        // byte 3 belongs to entry 2.
        return static_cast<size_t>(std::upper_bound(ends_.begin(), ends_.end(), at) -
                                   ends_.begin());
    };
    const size_t first = entryAt(begin);
    const size_t number = first / kPageEntries;
    const size_t pageEnd = std::min((number + 1) * kPageEntries, heldFrom_);
    // A range within one page is returned as a view without copying.
    if (end <= beginOf(pageEnd)) {
        const Page& p = page(number);
        return std::string_view(p.text).substr(begin - beginOf(number * kPageEntries), end - begin);
    }
    // Across pages: put together.
    scratch_.clear();
    size_t at = begin;
    while (at < end && at < held) {
        const size_t n = entryAt(at) / kPageEntries;
        const size_t pageBegin = beginOf(n * kPageEntries);
        const size_t upTo = std::min(end, beginOf(std::min((n + 1) * kPageEntries, heldFrom_)));
        const Page& p = page(n);
        // Copied at once, because reading a later page may evict this one. Each pass moves `at` to
        // the page's end or to `end`, so the loop finishes.
        scratch_.append(std::string_view(p.text).substr(at - pageBegin, upTo - at));
        at = upTo;
    }
    if (at < end) scratch_.append(std::string_view(text_).substr(at - held, end - at));
    return scratch_;
}

bool operator==(const LogBook& a, const LogBook& b) {
    // Equal ends mean equal counts and lengths, so the texts, which may have to be read back, are
    // compared only then. Which entries are held in memory makes no difference.
    if (a.ends_ != b.ends_) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

void to_json(nlohmann::json& j, const LogBook& log) {
    // Set explicitly so that an empty log becomes [] and not null.
    j = nlohmann::json::array();
    for (std::string_view e : log) j.push_back(e);
}

}  // namespace platform
