#include "life/lifeHall.h"

#include <algorithm>
#include <fstream>
#include <iterator>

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
        char gpa[16];
        std::snprintf(gpa, sizeof gpa, "%.2f", e.gpa);
        row.detail->setText(platform::EscapeRichText(e.title.empty() ? "-" : e.title) + " \u00B7 " +
                            word("column.days") + " " + Int(e.days) + " \u00B7 " +
                            word("column.gpa") + " " + gpa + " \u00B7 " + word("column.bank") +
                            " $" + Int(e.bank) + " \u00B7 " + word("column.earned") + " $" +
                            Int(e.earned) + " \u00B7 " + word("column.partners") + " " +
                            Int(e.partners) + " \u00B7 " + word("column.milestones") + " " +
                            Int(e.milestones));
        // Two lines of figures, all of them shown.
        row.detail->gameObject().rect.sizeDelta = {420, 52};
        row.detail->valign = platform::VAlign::Top;
        row.detail->fontSize = 14;
        if (e.current) row.object->GetComponent<platform::Panel>()->borderColor = 0xE4572EFF;
        row.button->AddListener([this, i] { openStory(i); });
        hallPanel->add(std::move(row.object));
    }
}

void lifeHall::openStory(size_t i) {
    if (i >= shown_.size() || !hallStoryText) return;
    const life::hallEntry& e = shown_[i];
    const nlohmann::json& s = e.story;
    auto text = [&](const char* key) {
        auto it = s.find(key);
        return it != s.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto number = [&](const char* key) {
        auto it = s.find(key);
        return it != s.end() && it->is_number() ? it->get<long long>() : 0LL;
    };
    char gpa[16];
    std::snprintf(gpa, sizeof gpa, "%.2f", e.gpa);
    std::string t = "<b>" + platform::EscapeRichText(e.title.empty() ? "-" : e.title) + "</b>\n";
    t += "<b>" + platform::EscapeRichText(e.name) + "</b>";
    if (!e.ending.empty()) t += " \u00B7 " + platform::EscapeRichText(e.ending);
    if (e.imported) t += " (" + word("hall.imported") + ")";
    t += "\n" + word("column.days") + ": " + Int(e.days) + "\n";
    t += word("column.gpa") + ": " + gpa + "\n";
    if (!text("degrees").empty()) t += platform::EscapeRichText(text("degrees")) + "\n";
    t += word("column.bank") + ": $" + Int(e.bank) + "\n";
    t += word("column.earned") + ": $" + Int(e.earned) + "\n";
    if (!text("bestJob").empty())
        t += "Best job: " + platform::EscapeRichText(text("bestJob")) + "\n";
    t += word("column.partners") + ": " + Int(e.partners);
    if (s.contains("exes")) t += " (exes: " + Int(number("exes")) + ")";
    t += "\n" + word("column.milestones") + ": " + Int(e.milestones) + "\n";
    if (s.contains("owned")) t += "Things owned: " + Int(number("owned")) + "\n";
    if (!text("highest").empty())
        t += "Highest: " + text("highest") + " \u00B7 Lowest: " + text("lowest") + "\n";
    if (!text("why").empty()) t += "<size=17>" + platform::EscapeRichText(text("why")) + "</size>";
    hallStoryText->setText(t);
    if (hallStoryPanel) hallStoryPanel->SetActive(true);
}

void lifeHall::onHallExport() {
    // In a browser the file is made among the page's files and handed over as a download.
    const auto file =
        platform::kInBrowser
            ? std::filesystem::path("/tmp") / kCsvName
            : (dataDir.empty() ? std::filesystem::current_path() : dataDir) / kCsvName;
    std::string error;
    if (!life::writeFile(file, csv(), error)) {
        hallMessageText->setText(platform::EscapeRichText(error) + ".");
    } else if (platform::kInBrowser) {
        hallMessageText->setText(platform::offerFile(file.string(), kCsvName)
                                     ? word("hall.exported") + " " + kCsvName + "."
                                     : std::string("This browser would not download it."));
    } else {
        hallMessageText->setText(word("hall.exported") + " " +
                                 platform::EscapeRichText(file.string()) + ".");
    }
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
            if (!hall || path.empty()) return;
            hall->importFile(path);
            platform::keepSavedFiles();  // the browser's storage keeps the lives it brought
        });
        if (!asked) hallMessageText->setText("This browser cannot open a file here.");
        return;
    }
    importFile((dataDir.empty() ? std::filesystem::current_path() : dataDir) / kCsvName);
}

void lifeHall::importFile(const std::filesystem::path& file) {
    size_t count = 0;
    std::string error;
    if (importFrom(file, count, error)) {
        hallMessageText->setText(Int(static_cast<long long>(count)) + " " +
                                 word("hall.imported.count") + " " +
                                 platform::EscapeRichText(file.string()) + ".");
        draw();
    } else {
        hallMessageText->setText(word("hall.import.refused") + " " +
                                 platform::EscapeRichText(error) + ".");
    }
}
