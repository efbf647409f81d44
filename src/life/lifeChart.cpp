/*
 * Keeps a row for each ended day it has and draws them as lines, a day marker, axis labels and a
 * legend. closeDay and continuedLife fill `rows` and `keys`, which stay equal in length and
 * ascending by key. The picking and span methods change `picked_` or `span_` and call draw, which
 * cuts `rows` down to `shown_`, brings `picked_` into range and updates the widgets. `picked_` is
 * an index into the span, not a day, and -1 stands for the latest. The methods that answer in
 * words cut the span afresh and need no earlier draw.
 */
#include "life/lifeChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/Format.h"

using platform::GameObject;

void lifeChart::closeDay() {
    // A new life's first press ends no day.
    if (!player || player->firstDay == 0 || player->dayCount <= 0) return;
    const int64_t key = player->firstDay;
    // A day closed again replaces its old row and drops those after it: with keys 3, 4, 5 and a
    // new key 4, the rows for 5 and 4 go before 4 is added. This keeps the keys strictly
    // ascending.
    while (!keys.empty() && keys.back() >= key) {
        keys.pop_back();
        rows.pop_back();
    }
    rows.push_back(life::rowOf(*player));
    keys.push_back(key);
    pending_ = life::encode(rows.back());
    if (chartPanel && chartPanel->activeSelf()) draw();
}

void lifeChart::newLife() {
    rows.clear();
    keys.clear();
    pending_.clear();
}

void lifeChart::continuedLife() {
    // Cleared before anything can fail, so a failed read leaves an empty chart and not the rows of
    // an earlier life.
    newLife();
    if (!saveStore || !player) return;
    platform::SaveStore::ChartRows stored;
    std::string error;
    if (!saveStore->readChart(stored, error)) {
        // The chart is a view of the life, not the life: without it the life goes on.
        platform::DebugLog::LogWarning("The life chart could not be read: " + error);
        return;
    }
    // The loop ends at the first key that is too late, so it counts on `stored` being in ascending
    // key order.
    for (const auto& [key, text] : stored) {
        // Rows from the continued day on belong to days that are played again.
        if (key >= player->firstDay) break;
        life::chartRow r;
        if (!life::decode(text, r, error)) {
            platform::DebugLog::LogWarning("A row of the life chart is skipped: " + error);
            continue;
        }
        rows.push_back(r);
        keys.push_back(key);
    }
}

void lifeChart::showChart() {
    picked_ = -1;
    draw();
    if (chartPanel) chartPanel->SetActive(true);
}

void lifeChart::showSpan(life::Span s) {
    span_ = s;
    picked_ = -1;
    draw();
}

void lifeChart::pickAtClick() {
    if (shown_.empty() || !plotArea) return;
    const platform::Rect& r = plotArea->rect.world;
    const platform::Vec2 p = engine().lastClickPoint();
    // The click's share of the width picks the row: 50 into a width of 200 with 10 rows gives
    // 0.25, then 2.5, then index 2. A width of zero counts as the right edge.
    float t = r.w > 0 ? (p.x - r.x) / r.w : 1;
    t = std::clamp(t, 0.0f, 1.0f);
    // At the right edge t is 1 and the product equals the row count, one past the last index,
    // hence the min.
    picked_ = std::min(static_cast<int>(t * static_cast<float>(shown_.size())),
                       static_cast<int>(shown_.size()) - 1);
    draw();
}

void lifeChart::pickEarlier() {
    if (shown_.empty()) return;
    // With nothing picked it steps back from the last row, so with 10 rows it gives index 8; it
    // stops at 0.
    picked_ = std::max(0, (picked_ < 0 ? static_cast<int>(shown_.size()) - 1 : picked_) - 1);
    draw();
}

void lifeChart::pickLater() {
    if (shown_.empty()) return;
    picked_ = std::min(static_cast<int>(shown_.size()) - 1, picked_ < 0 ? picked_ : picked_ + 1);
    if (picked_ < 0) picked_ = static_cast<int>(shown_.size()) - 1;
    draw();
}

int lifeChart::legendOf(const platform::Text& t) const {
    for (size_t f = 0; f < legend.size(); ++f)
        if (legend[f] == &t) return static_cast<int>(f);
    return -1;
}

std::string lifeChart::legendInWords(int f, bool blocks) const {
    const std::vector<life::chartRow> shown = life::lastSpan(rows, span_);
    std::string text = life::trendInWords(shown, f, span_);
    if (blocks && !shown.empty()) {
        auto [lo, hi] = life::range(shown, f);
        text += "  " + life::blocks(shown, f, kBlockWidth, lo, hi);
    }
    return text;
}

std::string lifeChart::inWords() const {
    const std::vector<life::chartRow> shown = life::lastSpan(rows, span_);
    if (shown.empty())
        return "The chart has no ended day yet: it begins when the first day ends.\n";
    std::string out = std::string("The chart, ") + life::spanName(span_) + ": day " +
                      platform::fmt::Int(shown.front().day) + " to day " +
                      platform::fmt::Int(shown.back().day) + ".\n";
    for (int f = 0; f < life::kFigures; ++f) out += life::trendInWords(shown, f, span_) + ".\n";
    out += pickedInWords();
    return out;
}

std::string lifeChart::pickedInWords() const {
    const std::vector<life::chartRow> shown = life::lastSpan(rows, span_);
    if (shown.empty()) return "";
    const int at = picked_ >= 0 && picked_ < static_cast<int>(shown.size())
                       ? picked_
                       : static_cast<int>(shown.size()) - 1;
    return "Picked: " + life::dayInWords(shown[static_cast<size_t>(at)]) + ".\n";
}

bool lifeChart::pickDay(int day) {
    auto holds = [day](const std::vector<life::chartRow>& rs) {
        for (size_t i = 0; i < rs.size(); ++i)
            if (rs[i].day == day) return static_cast<int>(i);
        return -1;
    };
    if (holds(rows) < 0) return false;
    // A day outside the current span switches the chart to Life. The index is then looked up
    // again, since it counts from the span's start.
    if (holds(life::lastSpan(rows, span_)) < 0) span_ = life::Span::Life;
    picked_ = holds(life::lastSpan(rows, span_));
    draw();
    return true;
}

void lifeChart::draw() {
    shown_ = life::lastSpan(rows, span_);
    // Comes before everything that reads `picked_`. With no rows it becomes -1, so the uses below
    // test for an empty span first.
    if (picked_ < 0 || picked_ >= static_cast<int>(shown_.size()))
        picked_ = static_cast<int>(shown_.size()) - 1;
    for (size_t i = 0; i < spanButtons.size(); ++i)
        spanButtons[i]->interactable = static_cast<int>(i) != static_cast<int>(span_);
    if (emptyText) emptyText->gameObject().SetActive(shown_.empty());

    const int columns = std::min<int>(kColumns, static_cast<int>(shown_.size()));
    // Each plot's lines, in the figures' order (a later figure's line over an earlier one's).
    std::vector<std::pair<platform::LinePlot*, std::vector<platform::LinePlot::Line>>> drawn;
    for (int f = 0; f < life::kFigures && f < static_cast<int>(lines.size()); ++f) {
        platform::LinePlot* plot = lines[static_cast<size_t>(f)];
        if (!plot) continue;
        // Figures can share a plot, so their lines are gathered first and setLines is called once
        // for each plot.
        auto into = std::find_if(drawn.begin(), drawn.end(),
                                 [plot](const auto& d) { return d.first == plot; });
        if (into == drawn.end()) into = drawn.insert(drawn.end(), {plot, {}});
        int lo = 0, hi = 0;
        std::tie(lo, hi) = life::range(shown_, f);
        // The statistics share the 0 to 99 scale of their bars; the bank and the hours
        // have their own.
        if (f < 5 || f == 6) lo = 0, hi = 99;
        if (f == 7) lo = 0, hi = 24;
        // Equal bounds would divide by zero in y: a bank of 500 throughout gets the scale 500 to
        // 501.
        if (hi <= lo) hi = lo + 1;
        const std::vector<double> v = life::columns(shown_, f, columns);
        // Placed from the top-left corner, so the plot's size is its size delta.
        const platform::Vec2 area = plots[static_cast<size_t>(f)]->rect.sizeDelta;
        const float w = area.x, h = area.y;
        const float step = columns > 0 ? w / static_cast<float>(columns) : w;
        // The line's middle stays its half width inside the plot's top and bottom.
        auto y = [&](double value) {
            return 1.5f +
                   static_cast<float>(std::clamp((value - lo) / (hi - lo), 0.0, 1.0)) * (h - 3);
        };
        const platform::Color colour =
            static_cast<size_t>(f) < colours.size() ? colours[static_cast<size_t>(f)] : 0x000000FF;
        // Through each column's middle; a column without the figure (days without a partner)
        // breaks the line, and the line's ends reach the plot's edges.
        for (int c = 0; c < columns;) {
            if (std::isnan(v[static_cast<size_t>(c)])) {
                ++c;
                continue;
            }
            platform::LinePlot::Line line{colour, {}};
            const int first = c;
            if (c == 0) line.points.push_back({0, y(v[0])});
            // Takes in one unbroken run; `c` stops at a gap or at the end, and the outer loop goes
            // on from there, which is why its header has no step.
            for (; c < columns && !std::isnan(v[static_cast<size_t>(c)]); ++c)
                line.points.push_back(
                    {(static_cast<float>(c) + 0.5f) * step, y(v[static_cast<size_t>(c)])});
            const float last = line.points.back().y;
            // A run that reaches the last column is drawn on to the right edge. A run of one
            // column between gaps would be a single point, so it gets half a step more: column 3
            // with a step of 10 runs from 35 to 40. In column 0 the point at the left edge already
            // makes it two.
            if (c >= columns)
                line.points.push_back({w, last});
            else if (c - first == 1 && first > 0)
                line.points.push_back({line.points.back().x + step / 2, last});
            into->second.push_back(std::move(line));
        }
    }
    for (auto& [plot, plotLines] : drawn) plot->setLines(std::move(plotLines));
    if (marker) {
        marker->SetActive(!shown_.empty());
        if (!shown_.empty() && plotArea) {
            const float w = plotArea->rect.sizeDelta.x;
            // Divides by the number of rows and not by `columns`, as pickAtClick does, so the
            // marker lies where a click picks that row: index 2 of 10 in a width of 200 gives 50.
            const float x =
                (static_cast<float>(picked_) + 0.5f) * w / static_cast<float>(shown_.size());
            marker->rect.anchoredPosition.x = x - 1;
        }
    }
    // The day axis: where the span begins, its middle and its end.
    for (size_t t = 0; t < dayTicks.size(); ++t) {
        std::string day;
        if (!shown_.empty()) {
            // Spreads the ticks evenly over the rows: 3 ticks over 31 rows show indices 0, 15 and
            // 30. A single tick would divide by zero, so it shows the last day instead.
            const size_t at = dayTicks.size() > 1 ? t * (shown_.size() - 1) / (dayTicks.size() - 1)
                                                  : shown_.size() - 1;
            day = "Day " + platform::fmt::Grouped(shown_[at].day);
        }
        dayTicks[t]->setText(day);
    }
    if (bankHighTick && bankLowTick) {
        // These are the span's own bounds, not the pair widened for drawing, so a bank that stayed
        // the same shows one sum at both ticks.
        const auto [lo, hi] = life::range(shown_, 5);
        bankHighTick->setText(shown_.empty() ? "" : "$" + platform::fmt::Grouped(hi));
        bankLowTick->setText(shown_.empty() ? "" : "$" + platform::fmt::Grouped(lo));
    }
    for (int f = 0; f < life::kFigures && f < static_cast<int>(legend.size()); ++f) {
        auto [lo, hi] = life::range(shown_, f);
        std::string text = life::kFigureNames[static_cast<size_t>(f)];
        const bool any = std::any_of(shown_.begin(), shown_.end(),
                                     [f](const life::chartRow& r) { return life::has(r, f); });
        if (!any) {
            // No day yet, or (the relationship) none with a partner, as the words say it.
            text += shown_.empty() ? " \u2014" : ": no partner on these days";
        } else {
            text += " ";
            const bool money = f == 5;
            const std::string l =
                money ? "$" + platform::fmt::Grouped(lo) : platform::fmt::Grouped(lo);
            const std::string r =
                money ? "$" + platform::fmt::Grouped(hi) : platform::fmt::Grouped(hi);
            text += l + " to " + r + "  ";
            // The course in the line's own colour, as the swatch beside it.
            const std::string course = life::blocks(shown_, f, kBlockWidth, lo, hi);
            if (static_cast<size_t>(f) < colours.size()) {
                char tag[24];
                std::snprintf(tag, sizeof tag, "<color=#%06X>",
                              static_cast<unsigned>(colours[static_cast<size_t>(f)] >> 8));
                text += tag + course + "</color>";
            } else {
                text += course;
            }
        }
        legend[static_cast<size_t>(f)]->setText(text);
    }
    showPicked();
}

void lifeChart::showPicked() {
    if (!pickedText) return;
    if (shown_.empty()) {
        pickedText->setText("");
        return;
    }
    // Indexes without a range test because draw, which calls this last, has just brought `picked_`
    // into range for `shown_`.
    const life::chartRow& r = shown_[static_cast<size_t>(picked_)];
    std::string text = "<b>Day " + platform::fmt::Grouped(r.day) + "</b>:";
    for (int f = 0; f < life::kFigures; ++f) {
        const int v = life::figure(r, f);
        text += std::string(f ? ", " : " ") + life::kFigureNames[static_cast<size_t>(f)] + " " +
                (!life::has(r, f) ? std::string("\u2014")
                                  : (f == 5 ? "$" : "") + platform::fmt::Grouped(v));
    }
    pickedText->setText(text);
}
