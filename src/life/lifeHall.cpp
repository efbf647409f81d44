/*
 * Lists kept lives and the one being played in a ranked table, opens their stories, removes kept
 * ones, and moves lives in and out as CSV. It also packs the saved life into a record the store
 * can keep, at once or with its next save. entries() reads the store afresh, and draw() puts the
 * result in shown_ and builds the rows from it. Opening and removing work by index into shown_, so
 * an index is good only for the list it was drawn from. Stories are not read with the list but
 * when a life is first opened.
 */
#include "life/lifeHall.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "goal/grades.h"
#include "goal/lifeStory.h"
#include "goal/record.h"
#include "life/diary.h"
#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/RichText.h"
#include "platform/StorageSync.h"
#include "state/savedLife.h"
#include "state/storeGameInfo.h"

using platform::fmt::Int;

namespace {
std::string Grouped(double v) {
    return platform::fmt::Grouped(v);
}
// A life without a report card has no average to show: "—", not "0.00". A life imported
// with its average only shows the average.
std::string gradeOf(const life::hallEntry& e) {
    // The iterator is compared and read only once the story is known to be an object. A story that
    // is not one, or that has no numeric "terms", falls through to the average.
    auto terms = e.story.is_object() ? e.story.find("terms") : e.story.end();
    if (e.story.is_object() && terms != e.story.end() && terms->is_number() &&
        terms->get<double>() <= 0)
        return "\u2014";
    return goal::shownPoints(e.gpa);
}

// The name in a kept life's summary, as far as it reads: the text after "name": up to its
// closing quote, even when the rest of the summary is broken.
std::string nameIn(const std::string& summary) {
    // Works on the raw text because a broken summary cannot be parsed as a whole. In
    // {"name":"Ann","da the match is at 1, from is 8 (the opening quote) and the closing quote is
    // at 12, so the five characters "Ann" are cut out with their quotes.
    const auto at = summary.find("\"name\":\"");
    if (at == std::string::npos) return {};
    const size_t from = at + 7;
    for (size_t i = from + 1; i < summary.size(); ++i) {
        // A backslash takes the next character with it, so an escaped quote inside the name does
        // not end it.
        if (summary[i] == '\\') {
            ++i;
            continue;
        }
        if (summary[i] != '"') continue;
        // The piece with its quotes is a JSON string of its own, so the parser decodes its
        // escapes. With exceptions turned off a bad piece yields a value that is not a string, and
        // the name stays empty.
        const auto name = nlohmann::json::parse(summary.substr(from, i + 1 - from), nullptr, false);
        return name.is_string() ? name.get<std::string>() : std::string();
    }
    return {};
}

}  // namespace

// Without a table, or without the key in it, the key itself is shown, so a missing text is visible
// on the screen rather than blank.
std::string lifeHall::word(const std::string& key) const {
    if (strings)
        if (auto it = strings->find(key); it != strings->end()) return it->second;
    return key;
}

// Builds the hall entry of the life in the store, and fills whole as well when the caller passes
// it. Only the player's part is required: if that does not read there is no entry and whole is
// left untouched.
std::optional<life::hallEntry> lifeHall::savedEntry(platform::SaveStore& store,
                                                    nlohmann::json* whole) {
    ::player before;
    const savedLife::Read r = savedLife::read(store, before, whole != nullptr);
    if (r.status != platform::LoadResult::Status::Ok) return std::nullopt;
    goal::record theirs;
    ::storeGameInfo things;
    std::string ignored;
    // Goals and assets are optional. When either does not read, its default-constructed object
    // goes into the story and the error text is dropped.
    auto g = savedLife::dayKey(r, store, "goal");
    if (g.status == platform::LoadResult::Status::Ok) goal::fromJson(g.value, theirs, ignored);
    auto a = savedLife::dayKey(r, store, "assets");
    if (a.status == platform::LoadResult::Status::Ok) loadOwnedAssets(a.value, things, ignored);
    const goal::lifeStory story = goal::storyOf({before, theirs, things}, "A new life began");
    auto id = savedLife::dayKey(r, store, "lifeId");
    if (whole) {
        // Collected in a local object and moved to whole at the end. A part that did not read is
        // left out, not stored as null, and the chart is kept as a plain array of its rows without
        // the day keys beside them.
        nlohmann::json life;
        to_json(life["player"], before);
        if (g.status == platform::LoadResult::Status::Ok) life["goal"] = g.value;
        if (a.status == platform::LoadResult::Status::Ok) life["assets"] = a.value;
        platform::SaveStore::ChartRows chart;
        if (store.readChart(chart, ignored)) {
            life["chart"] = nlohmann::json::array();
            for (const auto& [day, row] : chart) life["chart"].push_back(row);
        }
        if (id.status == platform::LoadResult::Status::Ok) life["lifeId"] = id.value;
        *whole = std::move(life);
    }
    nlohmann::json told = goal::toJson(story);
    // The summary takes the id only when it is a string, while the whole life above keeps whatever
    // value was stored.
    if (id.status == platform::LoadResult::Status::Ok && id.value.is_string())
        told["id"] = id.value;
    return life::entryOf(told, before.Bank);
}

// Has three outcomes for its callers to tell apart: no value means there is no saved life to keep,
// id -1 means it could not be packed and error says why, and id 0 is a record ready for the store.
std::optional<platform::KeptLife> lifeHall::keptOfSaved(platform::SaveStore& store,
                                                        std::string& error) {
    nlohmann::json whole;
    auto entry = savedEntry(store, &whole);
    if (!entry) return std::nullopt;
    // dump() throws when a string is not valid UTF-8, which a name read from a save might be; the
    // exception becomes an error text here.
    try {
        return platform::KeptLife{0, life::summaryOf(*entry).dump(), whole.dump(), false};
    } catch (const nlohmann::json::exception& e) {
        error = std::string("cannot keep the life: ") + e.what();
        return platform::KeptLife{-1, {}, {}, false};
    }
}

// Having no saved life to keep counts as success, so a caller can go on to start a new one. False
// means that packing or storing failed, with error set.
bool lifeHall::keepSavedLife(platform::SaveStore& store, std::string& error) {
    auto kept = keptOfSaved(store, error);
    if (!kept) return true;
    if (kept->id < 0) return false;
    return store.keepLives({*kept}, error);
}

// Same packing as keepSavedLife, but the record is handed over to be written with the store's next
// save. With nothing to keep the store gets an empty list; when packing fails it is not called at
// all.
bool lifeHall::keepSavedLifeWithNextSave(platform::SaveStore& store, std::string& error) {
    auto kept = keptOfSaved(store, error);
    if (!kept) {
        store.keepWithNextSave({});
        return true;
    }
    if (kept->id < 0) return false;
    store.keepWithNextSave({*kept});
    return true;
}

// Kept lives come first in the store's order and the life being played last; ranking is left to
// draw(). A failed read is logged and remembered in readError_ for draw() to show, and the list is
// still built from whatever was returned.
std::vector<life::hallEntry> lifeHall::entries() const {
    std::vector<life::hallEntry> out;
    std::vector<platform::KeptFigures> kept;
    std::string error;
    // The figures alone: a life's story is read when it is opened.
    if (saveStore && !saveStore->readLifeFigures(kept, error)) {
        platform::DebugLog::LogWarning("The hall of lives could not be read: " + error);
        readError_ = error;
    } else {
        readError_.clear();
    }
    out.reserve(kept.size() + 1);
    for (auto& k : kept) {
        life::hallEntry e;
        e.keptId = k.id;
        e.imported = k.imported;
        if (!k.readable) {
            // Kept as it is and listed as damaged, with its name if that much reads.
            std::string summary;
            // If the summary cannot be fetched either, it holds no name to find, and the list
            // shows "?" instead.
            if (saveStore) saveStore->readLifeSummary(k.id, summary, error);
            e.damaged = true;
            e.name = nameIn(summary);
            // An empty object rather than null: openStory takes null to mean "not read yet" and
            // would fetch the summary again.
            e.story = nlohmann::json::object();
            out.push_back(std::move(e));
            continue;
        }
        // The story stays null for these entries, which is what makes openStory read it on the
        // first opening.
        e.name = std::move(k.name);
        e.days = static_cast<int>(k.days);
        e.gpa = k.gpa;
        e.bank = static_cast<int>(k.bank);
        e.earned = k.earned;
        e.partners = static_cast<int>(k.partners);
        e.milestones = static_cast<int>(k.milestones);
        e.title = std::move(k.title);
        e.ending = std::move(k.ending);
        e.id = std::move(k.lifeId);
        out.push_back(std::move(e));
    }
    if (currentLife)
        if (auto now = currentLife()) {
            now->current = true;
            out.push_back(std::move(*now));
        }
    return out;
}

void lifeHall::showHall() {
    draw();
    if (hallPanel) hallPanel->Show();
}

void lifeHall::rankBy(life::Column c) {
    column_ = c;
    draw();
}

// Rebuilds everything from the store: the entries, their order and the rows. Indexes taken from an
// earlier shown_ should not be used after it.
void lifeHall::draw() {
    if (!hallPanel) return;
    // Button i stands for the column whose value is i, so columnButtons must be in the order of
    // life::Column. The button of the current column cannot be pressed.
    for (size_t i = 0; i < columnButtons.size(); ++i)
        columnButtons[i]->interactable = static_cast<int>(i) != static_cast<int>(column_);
    hallPanel->clear();
    shown_ = entries();
    // A hall that does not read is said so; the life itself is not touched.
    if (!readError_.empty() && hallMessageText)
        hallMessageText->setText(platform::EscapeRichText(readError_) + ".");
    // ranked() gives indexes into shown_, which itself stays unsorted; place counts the rows from
    // 1 in ranked order.
    const auto order = life::ranked(shown_, column_);
    int place = 0;
    for (size_t i : order) {
        const life::hallEntry& e = shown_[i];
        ui::Entry row = ui::makeEntry("hallLife", false);
        row.object->name = "hallLife" + std::to_string(++place);
        row.title->gameObject().name = row.object->name + "Title";
        row.detail->gameObject().name = row.object->name + "Line";
        std::string marks;
        if (e.current) marks += " (" + word("hall.current") + ")";
        if (e.imported) marks += " (" + word("hall.imported") + ")";
        if (e.damaged) marks += " (" + word("hall.damaged") + ")";
        // Names are escaped since they are shown as rich text, and an empty one becomes "?" so
        // that the row still has something to read.
        row.title->setText(Int(place) + ". " +
                           platform::EscapeRichText(e.name.empty() ? "?" : e.name) + marks);
        row.title->gameObject().rect.sizeDelta.x = 420;
        row.title->minFontSize = 12;
        // The figures, the ranked one in bold: which column orders the list reads in every
        // line of it.
        const std::pair<life::Column, std::string> figures[] = {
            {life::Column::Days, word("column.days") + " " + Grouped(e.days)},
            {life::Column::Gpa, word("column.gpa") + " " + gradeOf(e)},
            {life::Column::Bank, word("column.bank") + " $" + Grouped(e.bank)},
            {life::Column::Earned,
             word("column.earned") + " $" + Grouped(static_cast<double>(e.earned))},
            {life::Column::Partners, word("column.partners") + " " + Grouped(e.partners)},
            {life::Column::Milestones, word("column.milestones") + " " + Grouped(e.milestones)},
        };
        std::string line = platform::EscapeRichText(e.title.empty() ? "-" : e.title);
        // The bold tags go on after the title was escaped; the other way round they would be shown
        // as text.
        if (column_ == life::Column::Title) line = "<b>" + line + "</b>";
        for (const auto& [c, figure] : figures)
            line += " \u00B7 " + (c == column_ ? "<b>" + figure + "</b>" : figure);
        row.detail->setText(line);
        // Two lines of figures, all of them shown.
        row.detail->gameObject().rect.sizeDelta = {420, 80};
        row.detail->valign = platform::VAlign::Top;
        row.detail->fontSize = ui::type::small;
        if (e.current) row.object->GetComponent<platform::Panel>()->borderColor = 0xE4572EFF;
        // Captures the index into shown_, not the place: the row in first place may well be entry
        // 7.
        row.button->AddListener([this, i] { openStory(i); });
        hallPanel->add(std::move(row.object));
    }
}

// Counts in the list as last drawn, without reading the store, so it is 0 before the first draw.
size_t lifeHall::damagedCount() const {
    return static_cast<size_t>(std::count_if(shown_.begin(), shown_.end(),
                                             [](const life::hallEntry& e) { return e.damaged; }));
}

void lifeHall::openStory(size_t i) {
    if (i >= shown_.size() || !hallStoryText) return;
    life::hallEntry& e = shown_[i];
    // The story is read once and then stays in shown_ until the next draw replaces the list.
    if (e.story.is_null() && e.keptId > 0 && saveStore) {
        std::string summary, error;
        if (!saveStore->readLifeSummary(e.keptId, summary, error))
            platform::DebugLog::LogWarning("A kept life's story could not be read: " + error);
        // A failed read or a broken summary ends as an empty object, so it is not tried again on
        // each opening, and the figures below still fill the story from the entry.
        e.story = nlohmann::json::parse(summary, nullptr, false);
        if (!e.story.is_object()) e.story = nlohmann::json::object();
    }
    // Set before the damaged case returns, so that a damaged life can be removed as well. The
    // remove button shows only for a life in the store, not for the one being played.
    storyOf_ = i;
    if (hallRemoveButton) hallRemoveButton->SetActive(!e.current && e.keptId > 0);
    if (e.damaged) {
        if (hallStoryTitleText) hallStoryTitleText->setText("");
        hallStoryText->setText("<b>" + platform::EscapeRichText(e.name.empty() ? "?" : e.name) +
                               "</b>\n" + word("hall.damaged.story"));
        if (hallStoryPanel) hallStoryPanel->SetActive(true);
        return;
    }
    // The hall's figures are the story's (a kept life's summary holds both).
    goal::lifeStory story = goal::storyFromJson(e.story);
    story.name = e.name;
    story.days = e.days;
    story.gpa = e.gpa;
    story.bank = e.bank;
    story.earned = e.earned;
    story.partners = e.partners;
    story.milestones = e.milestones;
    story.title = e.title;
    story.ending = e.ending;
    // Added to the local story only; the entry's own ending stays as it was, so opening it twice
    // does not repeat the mark.
    if (e.imported) story.ending += " (" + word("hall.imported") + ")";
    if (hallStoryTitleText) hallStoryTitleText->setText(goal::storyHeading(story));
    hallStoryText->setText(goal::storyText(story));
    if (hallStoryPanel) hallStoryPanel->SetActive(true);
}

// Only asks the question; removeShown does the removing. After a removal storyOf_ is SIZE_MAX,
// which fails the range check here until another story is opened.
void lifeHall::onHallRemove() {
    if (storyOf_ >= shown_.size() || !hallRemoveQuestion) return;
    if (hallRemoveQuestionText)
        hallRemoveQuestionText->setText(
            word("hall.remove.ask") + "\n" +
            platform::EscapeRichText(shown_[storyOf_].name.empty() ? "?" : shown_[storyOf_].name));
    hallRemoveQuestion->SetActive(true);
}

// An entry without a positive kept id, such as the life being played, is refused without a
// message.
void lifeHall::removeShown(size_t i) {
    if (i >= shown_.size() || shown_[i].keptId <= 0 || !saveStore) return;
    std::string error;
    if (saveStore->removeLife(shown_[i].keptId, error)) {
        if (hallMessageText)
            hallMessageText->setText(word("hall.removed") + " " +
                                     platform::EscapeRichText(shown_[i].name) + ".");
    } else if (hallMessageText) {
        hallMessageText->setText(platform::EscapeRichText(error) + ".");
    }
    if (hallStoryPanel) hallStoryPanel->SetActive(false);
    // Done before draw() rebuilds shown_, where the same index could mean another life. The
    // message above also had to come first, as it takes the name from the old list. The story
    // closes whether or not the removal worked.
    storyOf_ = SIZE_MAX;
    draw();
}

void lifeHall::onHallExport() {
    // In a browser the file is made among the page's files and handed over as a download.
    const auto file =
        platform::kInBrowser
            ? std::filesystem::path("/tmp") / kCsvName
            : (dataDir.empty() ? std::filesystem::current_path() : dataDir) / kCsvName;
    std::string error;
    // Read afresh rather than taken from shown_, so the export does not depend on the list having
    // been drawn.
    const auto all = entries();
    const auto damaged = static_cast<long long>(
        std::count_if(all.begin(), all.end(), [](const life::hallEntry& e) { return e.damaged; }));
    // Empty when no life is damaged; otherwise it starts with a space, so it can be added straight
    // after the full stop of the success messages.
    const std::string leftOut =
        damaged ? " " + Int(damaged) + " " + word("hall.damaged.left") : std::string();
    // The button writes the game's own file in the data folder, anew each time.
    if (!life::writeFile(file, life::toCsv(all), error, true)) {
        hallMessageText->setText(platform::EscapeRichText(error) + ".");
    } else if (platform::kInBrowser) {
        hallMessageText->setText(platform::offerFile(file.string(), kCsvName)
                                     ? word("hall.exported") + " " + kCsvName + "." + leftOut
                                     : std::string("This browser would not download it."));
    } else {
        hallMessageText->setText(word("hall.exported") + " " +
                                 platform::EscapeRichText(file.string()) + "." + leftOut);
    }
}

// Keeps the lives of a CSV file that the hall does not have yet. The whole file is parsed and
// every record packed before the store is called, so an unreadable file or a bad life keeps
// nothing. count is set only on success.
bool lifeHall::importFrom(const std::filesystem::path& file, size_t& count, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    const std::string text(std::istreambuf_iterator<char>(in), {});
    importNote_.clear();
    std::vector<life::hallEntry> read;
    if (!life::fromCsv(text, read, error)) return false;
    // Counted before the list is moved away below; it is needed later to tell an empty file from
    // one whose lives are all known.
    const size_t inFile = read.size();
    // A life the hall has already (imported before, this hall's own export read back, the
    // life being played) is not kept twice.
    const std::vector<life::hallEntry> fresh = life::notYetKept(entries(), std::move(read));
    std::vector<platform::KeptLife> lives;
    lives.reserve(fresh.size());
    try {
        // An imported life has a summary but no full save, so "{}" stands in its place, and the
        // last field marks it as imported.
        for (const auto& e : fresh) lives.push_back({0, life::summaryOf(e).dump(), "{}", true});
    } catch (const nlohmann::json::exception& e) {
        error = std::string("a life cannot be kept: ") + e.what();
        return false;
    }
    // With three lives in the file and none of them new, the import still succeeds with count 0
    // and this note explains why. With one of the three new there is no note and count is 1.
    if (inFile == 0)
        importNote_ = word("hall.import.none");
    else if (fresh.empty())
        importNote_ = word("hall.import.known");
    if (!saveStore) {
        error = "there is nowhere to keep them";
        return false;
    }
    if (!saveStore->keepLives(lives, error)) return false;
    count = lives.size();
    return true;
}

void lifeHall::onHallImport() {
    // The callback holds the engine, not this object, and looks the hall up by its manager's name
    // when the file arrives. The first manager found with a hall wins.
    if (platform::kInBrowser) {
        // The picked file comes later, when this screen may be gone: the hall is found again.
        platform::Engine* eng = &engine();
        const bool asked = platform::chooseFile(".csv,text/csv", [eng](const std::string& path) {
            platform::GameObject* root = eng->root();
            lifeHall* hall = nullptr;
            for (const char* manager : {"UI Manager", "Title Manager"}) {
                auto* o = root ? root->FindIncludingInactive(manager) : nullptr;
                if (o && !hall) hall = o->GetComponent<lifeHall>();
            }
            // Nothing happens when neither manager has a hall now or no path was given.
            if (!hall || path.empty()) return;
            hall->importFile(path);
            platform::keepSavedFiles();  // the browser's storage keeps the lives it brought
        });
        if (!asked) hallMessageText->setText("This browser cannot open a file here.");
        return;
    }
    // Outside a browser there is no file to pick: it reads the same name in the same folder that
    // onHallExport writes.
    importFile((dataDir.empty() ? std::filesystem::current_path() : dataDir) / kCsvName);
}

// Reports the result of importFrom and redraws only when it succeeded, since a refused import
// gives the list nothing new to show.
void lifeHall::importFile(const std::filesystem::path& file) {
    size_t count = 0;
    std::string error;
    if (importFrom(file, count, error)) {
        hallMessageText->setText(Grouped(static_cast<double>(count)) + " " +
                                 word("hall.imported.count") + " " +
                                 platform::EscapeRichText(file.string()) + "." +
                                 (importNote_.empty() ? "" : " " + importNote_));
        draw();
    } else {
        hallMessageText->setText(word("hall.import.refused") + " " +
                                 platform::EscapeRichText(error) + ".");
    }
}
