// The life chart of the main scene ("UI Manager"): it closes each day's row at the press that
// ends the day, hands the row to the day's save, reads the stored rows back for a continued
// life, and draws the "Chart" screen: lines for each figure over the chosen span, a legend
// with each figure's range in block characters, and the values of one picked day.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "life/chart.h"
#include "platform/Behaviour.h"
#include "platform/SaveStore.h"
#include "platform/Widgets.h"
#include "state/player.h"

class lifeChart : public platform::Behaviour {
public:
    ::player* player = nullptr;
    platform::SaveStore* saveStore = nullptr;

    // Closed days, oldest first, each with the snapshot number of the day it describes.
    std::vector<life::chartRow> rows;
    std::vector<int64_t> keys;

    // ---- the day's hooks ----
    // The press that ends a day: its row is closed (replacing any row of that day or later,
    // a life continued from an earlier save).
    void closeDay();
    void newLife();
    // Reads the stored rows of the continued life; a life saved before the chart starts its
    // chart on the day it continues.
    void continuedLife();
    // The row the next save writes (empty before the life's second day).
    const std::string& savedRow() const { return pending_; }

    // ---- the screen ----
    platform::GameObject* chartPanel = nullptr;
    platform::GameObject* plotArea = nullptr;  // where a tap picks a day
    std::vector<platform::GameObject*> plots;  // the plot each figure is drawn in
    // The lines each figure is drawn with, across its plot (figures sharing a plot share it).
    std::vector<platform::LinePlot*> lines;
    platform::GameObject* marker = nullptr;  // the picked day's line
    std::vector<platform::Text*> legend;     // one a figure: name, range, block characters
    std::vector<platform::Color> colours;    // each figure's line, its blocks in the legend
    std::vector<platform::Button*> spanButtons;
    platform::Text* pickedText = nullptr;
    // The axes: the span's first, middle and last day under the plots, and the bank plot's
    // top and bottom values (the statistics' 0, 50 and 99 never change).
    std::vector<platform::Text*> dayTicks;
    platform::Text* bankHighTick = nullptr;
    platform::Text* bankLowTick = nullptr;
    platform::Text* emptyText = nullptr;

    static constexpr int kColumns = 112;  // the days are grouped into this many across a plot
    static constexpr int kBlockWidth = 16;

    void showChart();
    void showSpan(life::Span s);
    // The day under the last click, within the plot.
    void pickAtClick();
    void pickEarlier();
    void pickLater();
    std::string csv() const { return life::toCsv(rows); }

    // ---- in words (the terminal) ----
    // The figure whose legend `t` is (-1: none).
    int legendOf(const platform::Text& t) const;
    // Legend `f` in words over the span shown, its block characters after them when `blocks`.
    std::string legendInWords(int f, bool blocks) const;
    // The chart in words: the span, each figure's course over it, and the picked day.
    std::string inWords() const;
    // Picks the ended day numbered `day`, showing the whole life when the span does not
    // hold it; false when no ended day has that number.
    bool pickDay(int day);
    // The picked day's figures in words (empty before the first day has ended).
    std::string pickedInWords() const;
    life::Span span() const { return span_; }

private:
    void draw();
    void showPicked();
    std::vector<life::chartRow> shown_;
    life::Span span_ = life::Span::Life;
    int picked_ = -1;  // index in shown_
    std::string pending_;
};
