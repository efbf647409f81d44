// No include circle spans two folders of src/: if day/ includes mainscreen/, nothing in
// mainscreen/ may include day/, directly or through a third folder. The sources are read as
// they are (each quoted #include that names a file under src/ is an edge from the including
// file's folder to the included file's); a circle fails with the includes that make it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each file includes, by its path under src/ ("day/events.cpp" -> "day/events.h", ...).
using Includes = std::map<std::string, std::vector<std::string>>;

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Folder to folder, each edge with one include that makes it ("day/events.cpp includes
// newlife/personality.h").
using Graph = std::map<std::string, std::map<std::string, std::string>>;

Graph folderGraph(const Includes& includes) {
    Graph g;
    for (const auto& [file, included] : includes) {
        const std::string from = folderOf(file);
        g[from];
        for (const auto& inc : included) {
            const std::string to = folderOf(inc);
            if (to != from) g[from].emplace(to, file + " includes " + inc);
        }
    }
    return g;
}

// Every circle of folders (each set of two or more folders that reach one another), as the
// includes that join them, one line each; empty when there is none.
std::vector<std::string> circles(const Graph& g) {
    // Tarjan's strongly connected sets.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::set<std::string>> sets;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        if (auto it = g.find(v); it != g.end())
            for (const auto& [w, why] : it->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        if (low[v] != index[v]) return;
        std::set<std::string> s;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            s.insert(w);
        } while (w != v);
        if (s.size() > 1) sets.push_back(s);
    };
    for (const auto& [v, edges] : g)
        if (!index.count(v)) visit(v);

    std::vector<std::string> out;
    for (const auto& s : sets) {
        std::string line;
        for (const auto& from : s)
            for (const auto& [to, why] : g.at(from))
                if (s.count(to)) line += (line.empty() ? "" : "; ") + why;
        out.push_back(line);
    }
    return out;
}

// The sources under `root` and their quoted includes of files under it.
Includes includesUnder(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    Includes out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        auto& included = out[file];
        std::ifstream in(entry.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(line, m, include) && fs::exists(root / m[1].str()))
                included.push_back(m[1].str());
    }
    return out;
}

TEST(IncludeCircles, ACircleIsFoundWhateverItsLengthAndWithTheIncludesThatMakeIt) {
    const struct Case {
        const char* what;
        Includes includes;
        std::vector<std::string> circles;
    } cases[] = {
        {"includes that point one way",
         {{"a/x.cpp", {"b/y.h", "c/z.h"}}, {"b/y.h", {"c/z.h"}}},
         {}},
        {"a folder's own includes", {{"a/x.cpp", {"a/x.h"}}, {"a/x.h", {"a/y.h"}}}, {}},
        {"two folders",
         {{"a/x.cpp", {"b/y.h"}}, {"b/y.cpp", {"a/x.h"}}},
         {"a/x.cpp includes b/y.h; b/y.cpp includes a/x.h"}},
        {"three folders, through headers",
         {{"a/x.h", {"b/y.h"}},
          {"b/y.h", {"c/z.h"}},
          {"c/z.cpp", {"a/x.h"}},
          {"d/w.cpp", {"a/x.h"}}},
         {"a/x.h includes b/y.h; b/y.h includes c/z.h; c/z.cpp includes a/x.h"}},
        {"a folder and its sub-folder",
         {{"p/q.cpp", {"p/t/r.h"}}, {"p/t/r.cpp", {"p/q.h"}}},
         {"p/q.cpp includes p/t/r.h; p/t/r.cpp includes p/q.h"}},
        {"two circles apart",
         {{"a/x.cpp", {"b/y.h"}},
          {"b/y.cpp", {"a/x.h"}},
          {"c/z.cpp", {"d/w.h"}},
          {"d/w.cpp", {"c/z.h"}}},
         {"a/x.cpp includes b/y.h; b/y.cpp includes a/x.h",
          "c/z.cpp includes d/w.h; d/w.cpp includes c/z.h"}},
    };
    for (const Case& c : cases) {
        auto found = circles(folderGraph(c.includes));
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.circles) << c.what;
    }
}

TEST(IncludeCircles, NoneSpansTwoFoldersOfTheGame) {
    const fs::path src = fs::path(CAMPUS_SOURCE_CONTENT_DIR).parent_path() / "src";
    const Includes includes = includesUnder(src);
    // The scan read the game: its day cycle includes the status it shows.
    ASSERT_TRUE(includes.count("day/events.cpp")) << src;
    const auto& dayIncludes = includes.at("day/events.cpp");
    EXPECT_NE(std::find(dayIncludes.begin(), dayIncludes.end(), "mainscreen/UIController.h"),
              dayIncludes.end());
    for (const auto& circle : circles(folderGraph(includes))) ADD_FAILURE() << circle;
}

}  // namespace
