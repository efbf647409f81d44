#include "life/lifeHall.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "goal/grades.h"
#include "goal/lifeStory.h"
#include "goal/record.h"
#include "life/diary.h"
#include "platform/DebugLog.h"
#include "platform/Format.h"
#include "platform/RichText.h"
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
    auto terms = e.story.is_object() ? e.story.find("terms") : e.story.end();
    if (e.story.is_object() && terms != e.story.end() && terms->is_number() &&
        terms->get<double>() <= 0)
        return "\u2014";
    return goal::shownPoints(e.gpa);
}
}  // namespace

std::string lifeHall::word(const std::string& key) const {
    if (strings)
        if (auto it = strings->find(key); it != strings->end()) return it->second;
    return key;
}

std::optional<life::hallEntry> lifeHall::savedEntry(platform::SaveStore& store,
                                                    nlohmann::json* whole) {
    ::player before;
    const savedLife::Read r = savedLife::read(store, before, whole != nullptr);
    if (r.status != platform::LoadResult::Status::Ok) return std::nullopt;
    goal::record theirs;
    ::storeGameInfo things;
    std::string ignored;
    auto g = savedLife::dayKey(r, store, "goal");
    if (g.status == platform::LoadResult::Status::Ok) goal::fromJson(g.value, theirs, ignored);
    auto a = savedLife::dayKey(r, store, "assets");
    if (a.status == platform::LoadResult::Status::Ok) loadOwnedAssets(a.value, things, ignored);
    const goal::lifeStory story = goal::storyOf({before, theirs, things}, "A new life began");
    if (whole) {
        nlohmann::json life;
        to_json(life["player"], before);
        if (g.status == platform::LoadResult::Status::Ok) life["goal"] = g.value;
        if (a.status == platform::LoadResult::Status::Ok) life["assets"] = a.value;
        platform::SaveStore::ChartRows chart;
        if (store.readChart(chart, ignored)) {
            life["chart"] = nlohmann::json::array();
            for (const auto& [day, row] : chart) life["chart"].push_back(row);
        }
        *whole = std::move(life);
    }
    return life::entryOf(goal::toJson(story), before.Bank);
}

bool lifeHall::keepSavedLife(platform::SaveStore& store, std::string& error) {
    nlohmann::json whole;
    auto entry = savedEntry(store, &whole);
    if (!entry) return true;
    try {
        return store.keepLives({{0, life::summaryOf(*entry).dump(), whole.dump(), false}}, error);
    } catch (const nlohmann::json::exception& e) {
        error = std::string("cannot keep the life: ") + e.what();
        return false;
    }
}

std::vector<life::hallEntry> lifeHall::entries() const {
    std::vector<life::hallEntry> out;
    std::vector<platform::KeptLife> kept;
    std::string error;
    if (saveStore && !saveStore->readLives(kept, error))
        platform::DebugLog::LogWarning("The hall of lives could not be read: " + error);
    for (const auto& k : kept) {
        life::hallEntry e;
        nlohmann::json summary = nlohmann::json::parse(k.summary, nullptr, false);
        if (!life::readSummary(summary, e, error)) {
            platform::DebugLog::LogWarning("A kept life is skipped: " + error);
            continue;
        }
        e.imported = k.imported;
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

void lifeHall::draw() {
    if (!hallPanel) return;
    for (size_t i = 0; i < columnButtons.size(); ++i)
        columnButtons[i]->interactable = static_cast<int>(i) != static_cast<int>(column_);
    hallPanel->clear();
    shown_ = entries();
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
        row.title->setText(Int(place) + ". " + platform::EscapeRichText(e.name) + marks);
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
        if (column_ == life::Column::Title) line = "<b>" + line + "</b>";
        for (const auto& [c, figure] : figures)
            line += " \u00B7 " + (c == column_ ? "<b>" + figure + "</b>" : figure);
        row.detail->setText(line);
        // Two lines of figures, all of them shown.
        row.detail->gameObject().rect.sizeDelta = {420, 80};
        row.detail->valign = platform::VAlign::Top;
        row.detail->fontSize = ui::type::small;
        if (e.current) row.object->GetComponent<platform::Panel>()->borderColor = 0xE4572EFF;
        row.button->AddListener([this, i] { openStory(i); });
        hallPanel->add(std::move(row.object));
    }
}

void lifeHall::openStory(size_t i) {
    if (i >= shown_.size() || !hallStoryText) return;
    const life::hallEntry& e = shown_[i];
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
    if (e.imported) story.ending += " (" + word("hall.imported") + ")";
    if (hallStoryTitleText) hallStoryTitleText->setText(goal::storyHeading(story));
    hallStoryText->setText(goal::storyText(story));
    if (hallStoryPanel) hallStoryPanel->SetActive(true);
}

void lifeHall::onHallExport() {
    const auto file = (dataDir.empty() ? std::filesystem::current_path() : dataDir) / kCsvName;
    std::string error;
    if (life::writeFile(file, csv(), error))
        hallMessageText->setText(word("hall.exported") + " " +
                                 platform::EscapeRichText(file.string()) + ".");
    else
        hallMessageText->setText(platform::EscapeRichText(error) + ".");
}

bool lifeHall::importFrom(const std::filesystem::path& file, size_t& count, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::vector<life::hallEntry> read;
    if (!life::fromCsv(text, read, error)) return false;
    // A life the hall has already (imported before, or this hall's own export read back) is
    // not kept twice.
    std::vector<life::hallEntry> known = entries();
    std::vector<platform::KeptLife> lives;
    for (const auto& e : read) {
        if (std::any_of(known.begin(), known.end(),
                        [&](const life::hallEntry& k) { return life::sameLife(k, e); }))
            continue;
        known.push_back(e);
        lives.push_back({0, life::summaryOf(e).dump(), "{}", true});
    }
    if (!saveStore) {
        error = "there is nowhere to keep them";
        return false;
    }
    if (!saveStore->keepLives(lives, error)) return false;
    count = lives.size();
    return true;
}

void lifeHall::onHallImport() {
    const auto file = (dataDir.empty() ? std::filesystem::current_path() : dataDir) / kCsvName;
    size_t count = 0;
    std::string error;
    if (importFrom(file, count, error)) {
        hallMessageText->setText(Grouped(static_cast<double>(count)) + " " +
                                 word("hall.imported.count") + " " +
                                 platform::EscapeRichText(file.string()) + ".");
        draw();
    } else {
        hallMessageText->setText(word("hall.import.refused") + " " +
                                 platform::EscapeRichText(error) + ".");
    }
}
