/*
 * Filters the course and college tables for an enrolment, keeping no state. A course from the
 * first function carries the stream the second one matches on. Each falls back to a wider choice
 * when nothing matches.
 */
#include "college/enrolment.h"

#include <algorithm>

namespace college {

namespace {

chooseCourse candidateOf(const curriculumNames::name& row) {
    return chooseCourse{row.courseName, "", row.stream, row.minIntelligence, row.maxIntelligence};
}

}  // namespace

std::vector<chooseCourse> offeredCourses(const std::vector<curriculumNames::name>& rows,
                                         float intelligence, bool& nearest) {
    nearest = false;
    std::vector<chooseCourse> offered;
    for (const auto& row : rows)
        if (row.minIntelligence <= intelligence && intelligence <= row.maxIntelligence)
            offered.push_back(candidateOf(row));
    // An empty table leaves here, before rows.front() is read.
    if (!offered.empty() || rows.empty()) return offered;
    // For a range of 40 to 60, an intelligence of 30 gives max(10, -30) = 10 and 75 gives max(-35,
    // 15) = 15.
    auto distance = [intelligence](const curriculumNames::name& row) {
        return std::max(row.minIntelligence - intelligence, intelligence - row.maxIntelligence);
    };
    float closest = distance(rows.front());
    for (const auto& row : rows) closest = std::min(closest, distance(row));
    // Exact equality works because closest is one of these same distances; ties are all offered.
    for (const auto& row : rows)
        if (distance(row) == closest) offered.push_back(candidateOf(row));
    nearest = true;
    return offered;
}

std::vector<chooseCollegeNameList> teachingColleges(const std::vector<universityName::name>& rows,
                                                    const std::string& stream) {
    std::vector<chooseCollegeNameList> teaching;
    for (const auto& row : rows)
        if (row.stream == stream) teaching.push_back({row.nameCollege, row.stream});
    if (teaching.empty())
        for (const auto& row : rows) teaching.push_back({row.nameCollege, row.stream});
    return teaching;
}

}  // namespace college
