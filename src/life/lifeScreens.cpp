/*
 * Builds the chart, the diary, the hall of lives and the backup controls, and answers the typed
 * commands that reach them. Each build function adds a component to the manager, fills its
 * pointers to the widgets it lays out, and gives the buttons lambdas that call back into that
 * component. On the main scene these parts also join the phases of the day and the list of what is
 * saved with a life, so identity and seed follow the life through new game, save and continue. The
 * hall, the identity's callbacks and the current entry share one string through a shared pointer.
 * The settings and the goal component must be on the manager before the build, as they are looked
 * up once. The commands find the components again by the manager's name, so one scene's absence of
 * a component becomes an error text.
 */
#include "life/lifeScreens.h"

#include <charconv>
#include <memory>
#include <utility>

#include "day/events.h"
#include "goal/goalLife.h"
#include "life/backup.h"
#include "life/diary.h"
#include "life/lifeChart.h"
#include "life/lifeDiary.h"
#include "life/lifeHall.h"
#include "life/savedKeys.h"
#include "platform/DebugLog.h"
#include "platform/StorageSync.h"
#include "state/Content.h"
#include "state/savedLife.h"
#include "ui/ListPanel.h"
#include "ui/Settings.h"
#include "ui/Ui.h"

using platform::ButtonRole;
using platform::GameObject;
using platform::HAlign;
using platform::VAlign;
namespace pal = ui::palette;

namespace life {
namespace {

// The fixed numbers of the layouts below add up to this width: two buttons of 220 with a gap of
// 12, four span tabs at steps of 116 (3 * 116 + 104), three column buttons at steps of 155 (2 *
// 155 + 142). Changing it means changing those too.
constexpr float kBodyW = 452;

// The figures' colours: the bars' own, then the bank and the hours.
const platform::Color kFigureColors[kFigures] = {
    pal::health,     pal::happiness, pal::appearance,   pal::intelligence,
    pal::popularity, pal::accent,    pal::relationship, pal::muted};

}  // namespace

// An index outside the figures gives the ink colour instead of a read past the array, so -1 for
// "no figure" can be passed.
platform::Color figureColour(int f) {
    return f >= 0 && f < kFigures ? kFigureColors[f] : pal::ink;
}

namespace {

// Lays out the chart from top to bottom at fixed offsets and hands the widgets to lifeChart, which
// fills them in. The handlers hold a reference to the component, not to ctx, because they run long
// after this function has returned.
void buildChart(ui::ScreenContext& ctx) {
    const ui::Stores& stores = ctx.stores;
    auto& chart = ctx.manager.AddComponent<lifeChart>();
    chart.player = &ctx.player;
    chart.saveStore = stores.saves;

    auto o = ui::overlay(ctx.root, "chartPanel", "Chart");
    GameObject& body = *o.body;
    chart.chartPanel = o.root;

    // The two arrays are paired by index, and chart.spanButtons gets its buttons in the same
    // order, so a new span has to go at the same place in both.
    const Span spans[] = {Span::Week, Span::Term, Span::Year, Span::Life};
    const char* spanHandlers[] = {"onSpanWeek", "onSpanTerm", "onSpanYear", "onSpanLife"};
    for (int i = 0; i < 4; ++i) {
        // A copy for the lambda to capture by value: the loop's own variable is gone by the time a
        // tab is tapped.
        Span s = spans[i];
        auto& b = ui::button(body, spanHandlers[i], spanName(s), ButtonRole::Tab,
                             [&chart, s] { chart.showSpan(s); });
        ui::placeTopLeft(b.gameObject(), i * 116.0f, 0, 104, 66);
        b.caption()->fontSize = ui::type::small;
        chart.spanButtons.push_back(&b);
    }

    // Two plots: the statistics and the meter on their 0 to 99 scale, and the bank with the
    // hours left under it.
    struct Plot {
        const char* name;
        float top, height;
    };
    // The plots run from 78 to 258 and from 266 to 362. The tap area further down covers exactly
    // this stretch, so moving a plot means moving that as well.
    const Plot plotRows[] = {{"statisticsPlot", 78, 180}, {"bankPlot", 266, 96}};
    GameObject* plotObjects[2];
    for (int p = 0; p < 2; ++p) {
        GameObject& frame = ui::panel(body, plotRows[p].name, pal::paper);
        frame.GetComponent<platform::Panel>()->borderColor = pal::line;
        ui::placeTopLeft(frame, 0, plotRows[p].top, kBodyW, plotRows[p].height);
        plotObjects[p] = &frame;
    }
    platform::LinePlot* plotLines[2];
    // One LinePlot for each plot, stretched over its frame; the figures drawn in the same plot
    // share it.
    for (int p = 0; p < 2; ++p) {
        GameObject& lines = plotObjects[p]->CreateChild("chartLines");
        lines.stretch();
        plotLines[p] = &lines.AddComponent<platform::LinePlot>();
    }
    for (int f = 0; f < kFigures; ++f) {
        // Figures 5 and 7, the bank and the hours, belong to the lower plot and the others to the
        // upper one. chart.plots and chart.lines are indexed by figure, so the same pointer
        // appears in them several times.
        const int p = f == 5 || f == 7 ? 1 : 0;
        chart.plots.push_back(plotObjects[p]);
        chart.lines.push_back(plotLines[p]);
    }
    // The axes, inside the plots' edges: the statistics' scale at the left, the bank's range,
    // and the span's days along the bank plot's foot.
    const struct {
        const char* name;
        const char* text;
        float top;
    } statTicks[] = {{"chartTick99", "99", 2}, {"chartTick50", "50", 68}, {"chartTick0", "0", 156}};
    // Each label is 22 high. The one for 50 starts at 68 and so ends at 90, resting on the grid
    // line at the middle of the 180 high plot; the one for 0 ends at 178, just inside the foot.
    for (const auto& t : statTicks) {
        auto& tick = ui::label(*plotObjects[0], t.name, t.text, 18, pal::muted);
        ui::placeTopLeft(tick.gameObject(), 4, t.top, 40, 22);
    }
    GameObject& middle = ui::panel(*plotObjects[0], "chartGrid50", pal::line);
    ui::placeTopLeft(middle, 0, 90, kBodyW, 1);
    // Anchored to both sides with no extra width, the line follows the plot's width. This comes
    // after the placing, which gave it a fixed one.
    middle.rect.anchorMax.x = 1;
    middle.rect.sizeDelta.x = 0;
    chart.bankHighTick = &ui::label(*plotObjects[1], "bankHighTick", "", 18, pal::muted);
    ui::placeTopLeft(chart.bankHighTick->gameObject(), 4, 2, 200, 22);
    // From 50 to 72, so that it ends where the row of day labels begins.
    chart.bankLowTick = &ui::label(*plotObjects[1], "bankLowTick", "", 18, pal::muted);
    ui::placeTopLeft(chart.bankLowTick->gameObject(), 4, 50, 200, 22);
    const HAlign dayAlign[] = {HAlign::Left, HAlign::Center, HAlign::Right};
    const char* dayNames[] = {"chartFirstDay", "chartMiddleDay", "chartLastDay"};
    for (int t = 0; t < 3; ++t) {
        auto& tick = ui::label(*plotObjects[1], dayNames[t], "", 18, pal::muted, dayAlign[t]);
        // Each label is 160 wide. The first starts 4 from the left edge, the middle one is centred
        // on 226 (it starts at 146), and the last starts at 288 and ends at 448, 4 from the right
        // edge.
        ui::placeTopLeft(tick.gameObject(),
                         t == 0   ? 4.0f
                         : t == 1 ? kBodyW / 2 - 80
                                  : kBodyW - 164,
                         72, 160, 22);
        chart.dayTicks.push_back(&tick);
    }
    // A tap on either plot picks the day under the finger.
    GameObject& tapArea = body.CreateChild("chartTapArea");
    // Reaches from the top of the upper plot to the foot of the lower one (78 + 284 = 266 + 96),
    // so a tap in the gap between them counts too.
    ui::placeTopLeft(tapArea, 0, 78, kBodyW, 284);
    auto& tap = ui::button(tapArea, "pickAtClick", "", ButtonRole::Ghost,
                           [&chart] { chart.pickAtClick(); });
    // The button has no caption, so this is the wording it has to offer.
    tap.description = "Pick the day under the finger";
    tap.gameObject().stretch();
    chart.plotArea = &tapArea;
    GameObject& marker = ui::panel(tapArea, "chartMarker", pal::ink);
    // Anchored to the foot and the top of the tap area, the marker is 2 wide and as tall as both
    // plots together, so one line marks the day in each.
    marker.rect.anchorMin = {0, 0};
    marker.rect.anchorMax = {0, 1};
    marker.rect.pivot = {0, 0};
    marker.rect.sizeDelta = {2, 0};
    marker.SetActive(false);
    chart.marker = &marker;
    auto& empty = ui::label(body, "chartEmptyText",
                            "No days to show yet: each Next day adds the day that ends.",
                            ui::type::small, pal::muted, HAlign::Center);
    ui::placeTopLeft(empty.gameObject(), 20, 140, kBodyW - 40, 60);
    chart.emptyText = &empty;

    // The buttons before the day's values, so the terminal reads the values as a text of
    // their own rather than as a button's label.
    auto& earlier = ui::button(body, "pickEarlier", "\u25C0 Earlier day", ButtonRole::Secondary,
                               [&chart] { chart.pickEarlier(); });
    ui::placeTopLeft(earlier.gameObject(), 0, 374, 220, 66);
    earlier.caption()->fontSize = ui::type::small;
    auto& later = ui::button(body, "pickLater", "Later day \u25B6", ButtonRole::Secondary,
                             [&chart] { chart.pickLater(); });
    ui::placeTopLeft(later.gameObject(), 232, 374, 220, 66);
    later.caption()->fontSize = ui::type::small;
    // The arrow keys step the days as these do.
    earlier.gameObject().tag = "StepBack";
    later.gameObject().tag = "StepOn";

    auto& picked =
        ui::label(body, "pickedDayText", "", ui::type::small, pal::ink, HAlign::Left, VAlign::Top);
    ui::placeTopLeft(picked.gameObject(), 0, 446, kBodyW, 66);
    chart.pickedText = &picked;
    // The legend: each figure's colour, name, range over the span and its course in block
    // characters (what the terminal reads).
    for (int f = 0; f < kFigures; ++f) {
        // The day's values end at 446 + 66 = 512, and the legend starts 2 below. Rows are 22.5
        // apart: figure 2 stands at 514 + 45 = 559.
        const float top = 514 + f * 22.5f;
        GameObject& swatch = ui::panel(body, "legendSwatch", kFigureColors[f]);
        ui::placeTopLeft(swatch, 0, top + 5, 12, 12);
        chart.colours.push_back(kFigureColors[f]);
        auto& t = ui::label(body, std::string("legend") + std::to_string(f), "", 18, pal::ink);
        // A row has room for one line; a wrapped one would run into the next figure's.
        t.wrap = false;
        ui::placeTopLeft(t.gameObject(), 18, top, kBodyW - 18, 22.5f);
        chart.legend.push_back(&t);
    }

    // The chart takes its cue from the day's phases: a row is closed when the day is counted, a
    // new life starts it afresh, and a continued life brings back its own.
    ctx.day.join(dayPhase::countTheDay, "chart", [&chart] { chart.closeDay(); });
    ctx.day.join(dayPhase::startANewLife, "chart", [&chart] { chart.newLife(); });
    ctx.day.join(dayPhase::showTheSavedLife, "chart", [&chart] { chart.continuedLife(); });
    // This is one function and not a list, so assigning it again elsewhere would replace the
    // chart's row in the save.
    ctx.day.chartRow = [&chart] { return chart.savedRow(); };
    ctx.wire("showChart", [&chart] { chart.showChart(); });
}

// Puts the search panel together and ties it to the life log that the main screen already shows,
// since a result opens its day there.
void buildDiary(ui::ScreenContext& ctx) {
    const ui::Stores& stores = ctx.stores;
    auto& diary = ctx.manager.AddComponent<lifeDiary>();
    diary.player = &ctx.player;
    diary.dataDir = stores.dataDir;
    // The claimed objects have to exist before this runs: the frame made further down becomes a
    // child of textToMove.
    diary.textScrollRect = ctx.claim("textScrollRect");
    diary.textToMove = ctx.claim("textToMove");
    diary.descriptionText = ctx.claimText("descriptionText");
    diary.profilePanel = ctx.claim("profilePanel");

    ui::ListPanel& list =
        ui::listPanel(ctx.root, "diaryPanel", "Diary", 228, "Search the life log for a word.");
    GameObject& top = *list.body;
    auto& field = ui::field(top, "diarySearchField", "A word from your days");
    field.characterLimit = 40;
    // The diary opens on its field, and Enter there searches.
    field.gameObject().tag = "FirstFocus";
    field.onSubmit = [&diary] { diary.onDiarySearch(); };
    ui::placeTopLeft(field.gameObject(), 0, 0, kBodyW, 66);
    auto& find = ui::button(top, "onDiarySearch", "Search", ButtonRole::Primary,
                            [&diary] { diary.onDiarySearch(); });
    ui::placeTopLeft(find.gameObject(), 0, 78, 220, 66);
    auto& save = ui::button(top, "onDiaryExport", "Export my life", ButtonRole::Secondary,
                            [&diary] { diary.onDiaryExport(); });
    ui::placeTopLeft(save.gameObject(), 232, 78, 220, 66);
    save.caption()->fontSize = ui::type::small;
    auto& result = ui::label(top, "diaryResultText", "", ui::type::small, pal::ink);
    ui::placeTopLeft(result.gameObject(), 0, 150, kBodyW, 30);
    auto& exported = ui::label(top, "diaryExportText", "", ui::type::small, pal::muted,
                               HAlign::Left, VAlign::Top);
    ui::placeTopLeft(exported.gameObject(), 0, 180, kBodyW, 44);
    diary.diaryPanel = &list;
    diary.diarySearchField = &field;
    diary.diaryResultText = &result;
    diary.diaryExportText = &exported;
    // The frame around the day a result opened: inside the log's content, so it scrolls
    // with the heading; over the text, and only its border is drawn.
    GameObject& mark = ui::panel(*diary.textToMove, "diaryMark", 0x00000000);
    auto* frame = mark.GetComponent<platform::Panel>();
    frame->borderColor = pal::accent;
    frame->cornerRadius = 6;
    mark.SetActive(false);
    diary.diaryMark = &mark;
    // The frame stands at a heading inside the laid out text, and another canvas size can move
    // that heading. The size passed in is not used here; the diary works from its own widgets.
    ctx.root.engine()->arrangeForCanvas([&diary](platform::Vec2) { diary.canvasChanged(); });
    ctx.wire("showDiary", [&diary] { diary.showDiary(); });
}

// The life's own seed: a new life reseeds the draws with it, the life keeps it, and the
// settings show it.
struct lifeSeed {
    // False for a life saved without a seed; the number in seed means nothing then, not even when
    // it is 0.
    bool known = false;
    uint64_t seed = 0;
    // What the last read save held, waiting here until it is applied. Reading therefore does not
    // touch the seed of the life on screen.
    bool readKnown = false;
    uint64_t read = 0;
};

// With seed 42 the line says "This life's seed is 42." and then how to start the game with it; the
// wording of that request comes from the platform, so it matches what the start understands.
std::string seedLineOf(const lifeSeed& s) {
    if (!s.known) return "This life began before its seed was kept, so it cannot be replayed.";
    const std::string n = std::to_string(s.seed);
    return "This life's seed is " + n + ". Start the game " + platform::seedRequest(s.seed) +
           ", choose New game and make the same choices to live it again.";
}

void keepLifeSeed(ui::ScreenContext& ctx) {
    const ui::Stores& stores = ctx.stores;
    // Shared, because the callbacks below outlive this function and must see the same seed.
    auto seed = std::make_shared<lifeSeed>();
    ui::settings* shown = ctx.manager.GetComponent<ui::settings>();
    // The line is stored in the settings even while their text widget is missing, so it can be
    // shown once there is one. Without settings nothing happens.
    auto show = [seed, shown] {
        if (!shown) return;
        shown->seedLine = seedLineOf(*seed);
        if (shown->seedText) shown->seedText->setText(shown->seedLine);
    };
    platform::Random* random = &ctx.random;
    bool* taken = stores.runSeedTaken;
    const uint64_t runSeed = stores.runSeed;
    std::optional<uint64_t>* asked = stores.askedSeed;
    // Chooses the new life's seed: one asked for comes first, then the run's own if no life has
    // used it, and otherwise one drawn from the present generator.
    ctx.day.join(dayPhase::startANewLife, "life seed", [seed, random, taken, runSeed, asked, show] {
        // A generator of another kind cannot be reseeded, so the asked seed, the taken flag and
        // the kept seed all stay as they were.
        auto* r = dynamic_cast<platform::SeededRandom*>(random);
        if (!r) return;  // a test's own draws
        uint64_t s = runSeed;
        if (asked && asked->has_value()) {
            s = **asked;
            // A request counts for one life. Left in place, it would give the next new life the
            // same draws.
            asked->reset();
        } else if (!taken || *taken) {
            // Two draws are joined into one number: a high part of 1 and a low part of 5 give 1 *
            // 2^30 + 5 = 1073741829. The widening to 64 bits comes before the shift, which would
            // overflow an int. Being drawn before the reseeding, the seed follows from the draws
            // made so far.
            s = static_cast<uint64_t>(random->Range(0, 1 << 30)) << 30 |
                static_cast<uint64_t>(random->Range(0, 1 << 30));
        }
        // Set after an asked seed as well, so that a later new life draws its own seed instead of
        // falling back to the run's.
        if (taken) *taken = true;
        r->seed(s);
        seed->known = true;
        seed->seed = s;
        show();
    });
    // The entry's parts are its key in the save, then what writes it, what reads it into the
    // waiting fields, and what makes the read value the life's own.
    ctx.day.savedWithLife.push_back({"lifeSeed",
                                     [seed] {
                                         // Written as text, since a JSON reader that holds numbers
                                         // as doubles would lose digits above 2^53. A life without
                                         // a known seed writes null.
                                         return seed->known
                                                    ? nlohmann::json(std::to_string(seed->seed))
                                                    : nlohmann::json();
                                     },
                                     [seed](const nlohmann::json* stored, std::string& error) {
                                         std::optional<uint64_t> read;
                                         const bool ok = readLifeSeed(stored, read, error);
                                         // A save without a seed is told apart by this flag, not
                                         // by the 0 stored beside it.
                                         seed->readKnown = read.has_value();
                                         seed->read = read.value_or(0);
                                         return ok;
                                     },
                                     [seed, show] {
                                         // Copies the flag along with the number, so continuing an
                                         // older life after a newer one takes the newer one's seed
                                         // off the settings.
                                         seed->known = seed->readKnown;
                                         seed->seed = seed->read;
                                         show();
                                     }});
    // A continued life uses up the run's seed too: a new life begun after it draws its own. The
    // callback writes through the pointer, so it is joined only when there is a flag.
    if (taken) ctx.day.join(dayPhase::showTheSavedLife, "life seed", [taken] { *taken = true; });
}

// Builds the hall for the title and for the main scene alike, which is why it takes the root,
// manager and content one by one. It leaves currentLife unset; the caller gets the hall back and
// supplies its own.
lifeHall& buildHall(GameObject& root, GameObject& manager, const Content& content,
                    const ui::Stores& stores) {
    auto& hall = manager.AddComponent<lifeHall>();
    hall.saveStore = stores.saves;
    // Set before the first hall.word() below, which looks the captions up in it. It is a pointer
    // into the content, so the content has to outlive the hall.
    hall.strings = &content.interfaceStrings;
    hall.dataDir = stores.dataDir;

    ui::ListPanel& list =
        ui::listPanel(root, "hallPanel", hall.word("hall.title"), 374, hall.word("hall.empty"));
    list.rowHeight = 128;
    GameObject& top = *list.body;
    auto& rankBy =
        ui::label(top, "hallRankByText", hall.word("hall.rankBy"), ui::type::small, pal::muted);
    ui::placeTopLeft(rankBy.gameObject(), 0, 0, kBodyW, 22);
    for (int i = 0; i < kColumns; ++i) {
        // Relies on the columns being numbered from 0 without gaps. The button for column i is
        // then also columnButtons[i].
        const auto c = static_cast<Column>(i);
        auto& b = ui::button(top, std::string("rankBy_") + columnKey(c),
                             hall.word(std::string("column.") + columnKey(c)), ButtonRole::Tab,
                             [&hall, c] { hall.rankBy(c); });
        // 12 px or more on a small phone: a long column's name takes two lines.
        b.caption()->fontSize = ui::type::small;
        b.caption()->halign = HAlign::Center;
        // Three to a row: column 4 lands at x 155, y 26 + 78 = 104. A third row ends at 182 + 66 =
        // 248, above the export button at 260; a tenth column would start at 260 and cover it, so
        // the lower widgets would have to move.
        ui::placeTopLeft(b.gameObject(), (i % 3) * 155.0f, 26 + (i / 3) * 78.0f, 142, 66);
        hall.columnButtons.push_back(&b);
    }
    auto& save = ui::button(top, "onHallExport", hall.word("hall.export"), ButtonRole::Secondary,
                            [&hall] { hall.onHallExport(); });
    ui::placeTopLeft(save.gameObject(), 0, 260, 220, 66);
    save.caption()->fontSize = ui::type::small;
    auto& load = ui::button(top, "onHallImport", hall.word("hall.import"), ButtonRole::Secondary,
                            [&hall] { hall.onHallImport(); });
    ui::placeTopLeft(load.gameObject(), 232, 260, 220, 66);
    load.caption()->fontSize = ui::type::small;
    auto& message = ui::label(top, "hallMessageText", "", ui::type::small, pal::muted, HAlign::Left,
                              VAlign::Top);
    ui::placeTopLeft(message.gameObject(), 0, 332, kBodyW, 40);
    hall.hallPanel = &list;
    hall.hallMessageText = &message;

    // A kept life's story, laid out as "My story so far" is: its title, then its facts.
    auto story = ui::overlay(root, "hallStoryPanel", hall.word("hall.story"));
    auto& storyTitle = ui::label(*story.body, "hallStoryTitleText", "", ui::type::heading,
                                 pal::accent, HAlign::Center, VAlign::Top);
    ui::placeTopLeft(storyTitle.gameObject(), 0, 0, kBodyW, 80);
    auto& storyText = ui::label(*story.body, "hallStoryText", "", ui::type::body, pal::ink,
                                HAlign::Left, VAlign::Top);
    // Ends at 616, which leaves 12 above the remove button at 628.
    ui::placeTopLeft(storyText.gameObject(), 0, 96, kBodyW, 520);
    hall.hallStoryPanel = story.root;
    hall.hallStoryText = &storyText;
    hall.hallStoryTitleText = &storyTitle;
    auto& remove = ui::button(*story.body, "onHallRemove", hall.word("hall.remove"),
                              ButtonRole::Danger, [&hall] { hall.onHallRemove(); });
    ui::placeTopLeft(remove.gameObject(), 0, 628, kBodyW, 66);
    hall.hallRemoveButton = &remove.gameObject();
    ui::Ask ask;
    ask.title = hall.word("hall.remove");
    ask.yesCaption = "Remove";
    ask.noCaption = "Keep it";
    // The story's index is asked for at the moment of the yes, not when the question is built, so
    // the life removed is the one whose story was last drawn.
    ask.onYes = [&hall] { hall.removeShown(hall.storyShown()); };
    ui::Question removing = ui::question(root, "hallRemoveQuestion", std::move(ask));
    hall.hallRemoveQuestion = removing.overlay.root;
    hall.hallRemoveQuestionText = removing.text;
    return hall;
}

// The life's identity: new with each life, saved with it, and for a life from before
// identities given at its first continue.
void keepLifeId(ui::ScreenContext& ctx, lifeHall& hall) {
    // The same string the hall holds, so hall.currentId must be set before this is called. The
    // callbacks change the text and leave the pointer alone; pointing the hall at another string
    // later would part the two.
    std::shared_ptr<std::string> id = hall.currentId;
    // The identity read from a save waits here until the life is applied, as the seed does.
    auto read = std::make_shared<std::string>();
    ctx.day.join(dayPhase::startANewLife, "life id", [id] { *id = newLifeId(); });
    ctx.day.savedWithLife.push_back(
        {"lifeId", [id] { return nlohmann::json(*id); },
         [read](const nlohmann::json* stored, std::string& error) {
             // Fills the waiting string only. If it is still empty when the life is applied, a new
             // identity is made there.
             return readLifeId(stored, *read, error);
         },
         [id, read] { *id = read->empty() ? newLifeId() : *read; },
         [id, revision = std::make_shared<savedLife::Revision<std::string>>()] {
             // The counter is held by a shared pointer so that copies of this callback go on
             // counting in the same object.
             return revision->of(*id);
         }});
}

}  // namespace

// The settings' backup buttons (the settings are built first).
void buildBackup(GameObject& root, GameObject& manager, const ui::Stores& stores,
                 std::function<void()> saveFirst) {
    auto& b = manager.AddComponent<lifeBackup>();
    b.storage = stores.storage;
    b.dataDir = stores.dataDir;
    // May be empty: the title passes none, having no life in play to save before a backup.
    b.saveFirst = std::move(saveFirst);
    b.restored = stores.restored;
    // Without settings on the manager, backupText keeps its default.
    if (auto* shown = manager.GetComponent<ui::settings>()) b.backupText = shown->backupText;
    ui::wire(root, "onBackup", [&b] { b.onBackup(); });
    // A restore replaces the life: asked first.
    ui::Ask ask;
    ask.title = "Restore a backup?";
    ask.yesCaption = "Yes, restore";
    ask.noCaption = "No, keep mine";
    // A name of its own, because "onRestore" is the button wired below, which opens this question.
    ask.yesName = "confirmRestore";
    ask.onYes = [&b] { b.onRestore(); };
    ui::Question q = ui::question(root, "restoreQuestion", std::move(ask));
    q.text->setText(
        platform::kInBrowser
            ? "Choose a backup file next. Your life here is replaced by its life, and stays in "
              "the hall of lives; its hall joins yours."
            : "Your life here is replaced by the life of " + std::string(kBackupName) +
                  " in the save folder, and stays in the hall of lives; its hall joins yours.");
    // The settings' button does no more than show the question; the restore itself hangs on the
    // yes.
    GameObject* asking = q.overlay.root;
    ui::wire(root, "onRestore", [asking] { asking->SetActive(true); });
}

// Builds the main scene's screens. The hall comes before the identity, which uses the string the
// hall holds, and the backup gets a way to save the life first.
void buildLifeScreens(ui::ScreenContext& ctx) {
    const ui::Stores& stores = ctx.stores;
    buildChart(ctx);
    buildDiary(ctx);
    lifeHall& hall = buildHall(ctx.root, ctx.manager, ctx.content, stores);
    ::player* me = &ctx.player;
    // Looked up once, here. If the goal component is added to the manager later, currentLife goes
    // on answering that there is no life.
    goalLife* aim = ctx.manager.GetComponent<goalLife>();
    // One string with three users: the entry made below, the hall, and the callbacks that renew,
    // save and restore it.
    auto id = std::make_shared<std::string>();
    hall.currentLife = [me, aim, id]() -> std::optional<hallEntry> {
        // A day count of 0 means no life has begun, so the hall has none to mark.
        if (me->dayCount <= 0 || !aim) return std::nullopt;
        hallEntry e = entryOf(goal::toJson(goal::storyOf(aim->view(), "So far")), me->Bank);
        // Filled in after the conversion from the present value of the shared string, so an entry
        // made after a new game carries the new life's identity.
        e.id = *id;
        return e;
    };
    hall.currentId = id;
    platform::SaveStore* store = stores.saves;
    // The saved life goes to the hall, whole, in the new life's first save: until that save
    // is written the old life stays saved, and after it the old life is kept, never both.
    ctx.day.join(dayPhase::startANewLife, "hall", [store] {
        // The callback returns nothing, so a failure cannot hold up the new life from here; it is
        // logged. Without a store there is no saved life to keep.
        std::string error;
        if (store && !lifeHall::keepSavedLifeWithNextSave(*store, error))
            platform::DebugLog::LogWarning("The saved life could not be kept in the hall: " +
                                           error);
    });
    keepLifeId(ctx, hall);
    ctx.wire("showHall", [&hall] { hall.showHall(); });
    keepLifeSeed(ctx);
    // The lambda keeps pointers to the day and the player and not ctx, which need not last beyond
    // the build.
    events* day = &ctx.day;
    buildBackup(ctx.root, ctx.manager, stores, [day, me] {
        // Before a life has its first day there is nothing to write, and the backup goes ahead
        // with what is stored.
        if (me->firstDay > 0) day->saveGame();
    });
}

void buildTitleScreens(GameObject& root, GameObject& manager, const Content& content,
                       const ui::Stores& stores) {
    // The title has no life in play, so the hall's currentId stays null and its current life is
    // read from the store.
    lifeHall& hall = buildHall(root, manager, content, stores);
    platform::SaveStore* store = stores.saves;
    // Reads the store at each call, so a life restored or replaced while the title is up shows at
    // the next one.
    hall.currentLife = [store]() -> std::optional<hallEntry> {
        if (!store) return std::nullopt;
        return lifeHall::savedEntry(*store);
    };
    ui::wire(root, "showHall", [&hall] { hall.showHall(); });
    buildBackup(root, manager, stores, {});
}

namespace {

// Null without a root, without a manager of that name (the title's has another) or without a chart
// on it; the callers treat the three alike.
lifeChart* chartOf(GameObject* sceneRoot) {
    GameObject* manager = sceneRoot ? sceneRoot->FindIncludingInactive("UI Manager") : nullptr;
    return manager ? manager->GetComponent<lifeChart>() : nullptr;
}

// `chart day N`: picks the day and says its figures.
bool chartDay(lifeChart& chart, std::string_view rest, std::string& out, std::string& error) {
    // Stands for each malformed request, so one test below covers them. "day 3" gives 3; "day 3x"
    // stops before the x and is turned back to -1; "day -2" parses, but is below 0 as well.
    int day = -1;
    if (rest.starts_with("day ")) {
        std::string_view n = rest.substr(4);
        auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), day);
        if (ec != std::errc() || end != n.data() + n.size()) day = -1;
    }
    if (day < 0) {
        error = "chart: \"chart\" alone, or \"chart day\" and a day (\"chart day 3\")";
        // True means the command was taken, even when it ends in an error; the reason is in error.
        return true;
    }
    if (!chart.pickDay(day)) {
        // front() and back() need at least one row, so an empty chart is told apart before the
        // range is named.
        const int last = chart.rows.empty() ? 0 : chart.rows.back().day;
        error = chart.rows.empty()
                    ? "chart: no day has ended yet"
                    : "chart: day " + std::to_string(day) + " is not on the chart (days " +
                          std::to_string(chart.rows.front().day) + " to " + std::to_string(last) +
                          ")";
        return true;
    }
    out = chart.pickedInWords();
    return true;
}

}  // namespace

// Answers the commands typed in the text version. False leaves a command to others; true means it
// was handled, with either out or error filled. "chart" alone gives words here, where
// scriptCommand gives CSV.
bool textCommand(GameObject* sceneRoot, std::string_view cmd, std::string_view rest,
                 std::string& out, std::string& error) {
    if (cmd == "backup" || cmd == "restore") return scriptCommand(sceneRoot, cmd, rest, out, error);
    if (cmd != "chart") return false;
    lifeChart* chart = chartOf(sceneRoot);
    if (!chart || !chart->player || chart->player->dayCount <= 0) {
        error = "chart: no life is being played";
        return true;
    }
    if (rest.empty()) {
        out = chart->inWords();
        return true;
    }
    return chartDay(*chart, rest, out, error);
}

// Speaks a legend row in place of its raw text. False, with text untouched, for an object without
// text, a scene without a chart, or a text that is not in the legend.
bool spokenText(GameObject* sceneRoot, const GameObject& o, bool blocks, std::string& text) {
    const auto* t = o.GetComponent<platform::Text>();
    lifeChart* chart = t ? chartOf(sceneRoot) : nullptr;
    const int f = chart ? chart->legendOf(*t) : -1;
    if (f < 0) return false;
    text = chart->legendInWords(f, blocks);
    return true;
}

// Hands over the day a search result opened and clears it in the same step: with 12 waiting, the
// first call gives 12 and the next -1. Without a diary it gives -1 as well.
int takeOpenedDay(GameObject* sceneRoot) {
    GameObject* manager = sceneRoot ? sceneRoot->FindIncludingInactive("UI Manager") : nullptr;
    lifeDiary* diary = manager ? manager->GetComponent<lifeDiary>() : nullptr;
    if (!diary) return -1;
    return std::exchange(diary->openedDay, -1);
}

// Answers the script's commands with the same return rule as textCommand. Backup and the hall work
// on the title too; the chart and the export need a life in play.
bool scriptCommand(GameObject* sceneRoot, std::string_view cmd, std::string_view rest,
                   std::string& out, std::string& error) {
    if (cmd != "chart" && cmd != "export" && cmd != "lives" && cmd != "backup" && cmd != "restore")
        return false;
    GameObject* manager = sceneRoot ? sceneRoot->FindIncludingInactive("UI Manager") : nullptr;
    if (cmd == "backup" || cmd == "restore") {
        GameObject* title = sceneRoot ? sceneRoot->FindIncludingInactive("Title Manager") : nullptr;
        // The main scene's component is preferred, and the title's is used when there is none.
        lifeBackup* b = manager ? manager->GetComponent<lifeBackup>() : nullptr;
        if (!b && title) b = title->GetComponent<lifeBackup>();
        if (!b) {
            error = std::string(cmd) + ": not on this screen";
            return true;
        }
        if (rest.empty()) {
            error = std::string(cmd) + ": give a file name (" + std::string(cmd) + " life.db)";
            return true;
        }
        std::string said;
        const std::filesystem::path file{std::string(rest)};
        // On success said is the message to print, and on failure the reason, so one string serves
        // both outcomes.
        if (cmd == "backup" ? b->backup(file, said) : b->restore(file, said)) {
            out = said + "\n";
            // Runs after a restore that succeeded, and not after a backup. It may be unset, hence
            // the test.
            if (cmd == "restore" && b->restored) b->restored();
        } else {
            error = std::string(cmd) + ": " + said;
        }
        return true;
    }
    if (cmd == "lives") {
        GameObject* title = sceneRoot ? sceneRoot->FindIncludingInactive("Title Manager") : nullptr;
        lifeHall* hall = manager ? manager->GetComponent<lifeHall>() : nullptr;
        if (!hall && title) hall = title->GetComponent<lifeHall>();
        if (!hall) {
            error = "lives: the hall is not on this screen";
            return true;
        }
        if (rest.starts_with("import ")) {
            size_t count = 0;
            const std::filesystem::path file{std::string(rest.substr(7))};
            // A file whose lives were not taken can still succeed with a count of 0; the note in
            // brackets then says why.
            if (hall->importFrom(file, count, error))
                out = "imported " + std::to_string(count) + " lives from " + file.string() +
                      (hall->importNote().empty() ? "" : " (" + hall->importNote() + ")") + "\n";
            else
                error = "lives import: " + error;
            return true;
        }
        if (!rest.empty()) {
            error = "lives: print the hall with `lives`, or `lives import FILE`";
            return true;
        }
        out = hall->csv();
        return true;
    }
    lifeChart* chart = manager ? manager->GetComponent<lifeChart>() : nullptr;
    lifeDiary* diary = manager ? manager->GetComponent<lifeDiary>() : nullptr;
    // Both components come from the main scene's build, so on the title this gives the same answer
    // as a scene without a life. The diary is tested before its player is read.
    if (!chart || !diary || diary->player->dayCount <= 0) {
        error = std::string(cmd) + ": no life is being played";
        return true;
    }
    if (cmd == "chart") {
        if (rest.empty()) {
            out = chart->csv();
            return true;
        }
        return chartDay(*chart, rest, out, error);
    }
    const bool replace = rest.starts_with("--replace ");
    // Drops the 10 characters of "--replace " with its space, so "--replace life.md" leaves
    // "life.md". An empty rest is tested after this, which also catches the option given without a
    // name.
    if (replace) rest.remove_prefix(10);
    if (rest.empty()) {
        error = "export: give a file name (export life.md, or export --replace life.md)";
        return true;
    }
    const std::filesystem::path file{std::string(rest)};
    // The hint about --replace is chosen by looking for words in exportTo's message, so rewording
    // that message means changing the text searched for here.
    if (diary->exportTo(file, error, replace))
        out = "exported the life to " + file.string() + "\n";
    else if (!replace && error.find("replaced only when asked") != std::string::npos)
        error = "export: " + error + " (export --replace " + file.string() + " replaces it)";
    else
        error = "export: " + error;
    return true;
}

}  // namespace life
