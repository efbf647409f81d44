#include "state/savedLife.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace savedLife {
namespace {

constexpr const char* kWeekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                     "Friday", "Saturday", "Sunday"};

struct Checker {
    std::string& error;
    bool ok = true;

    void whole(const char* field, int v, int64_t lo, int64_t hi) {
        if (!ok || (v >= lo && v <= hi)) return;
        fail(field, std::to_string(v), std::to_string(lo) + " to " + std::to_string(hi));
    }
    void real(const char* field, float v, float lo, float hi) {
        if (!ok || (std::isfinite(v) && v >= lo && v <= hi)) return;
        fail(field, std::to_string(v),
             std::to_string(static_cast<int64_t>(lo)) + " to " +
                 std::to_string(static_cast<int64_t>(hi)));
    }
    void finite(const char* field, float v) {
        if (!ok || std::isfinite(v)) return;
        fail(field, std::to_string(v), "a finite number");
    }
    void fail(const char* field, const std::string& value, const std::string& range) {
        ok = false;
        error = std::string("field \"") + field + "\" is " + value + ", outside " + range;
    }
};

}  // namespace

bool inRange(const player& p, std::string& error) {
    Checker c{error};
    c.whole("firstDay", p.firstDay, 1, kMaxDays);  // a saved life has played a day
    c.whole("dayCount", p.dayCount, 0, p.firstDay);
    c.whole("weekCounter", p.weekCounter, 0, kMaxDays);
    c.whole("dayOnJob", p.dayOnJob, 0, kMaxDays);
    c.whole("age", p.age, kMinAge, kMaxAge);
    c.whole("birthDay", p.birthDay, 0, 365);
    c.whole("hoursLeft", p.hoursLeft, 0, 24);
    c.whole("hoursInADay", p.hoursInADay, 0, 24);
    c.whole("jobHours", p.jobHours, 0, 24);
    c.whole("Bank", p.Bank, kMinBank, kMaxBank);
    c.whole("pocketMoney", p.pocketMoney, 0, kMaxPocketMoney);
    c.whole("employed", p.employed, 0, 1);
    c.whole("taken", p.taken, 0, 1);
    c.whole("enrolled", p.enrolled, 0, 1);
    c.whole("hasDrivingLicense", p.hasDrivingLicense, 0, 1);
    c.whole("relationShipAge", p.relationShipAge, 0, kMaxAge);
    c.real("health", p.health, 0, 100);
    c.real("happiness", p.happiness, 0, 100);
    c.real("appearance", p.appearance, 0, 100);
    c.real("Intelligence", p.Intelligence, 0, 100);
    c.real("socialLife", p.socialLife, 0, 100);
    c.real("relationshipMeter", p.relationshipMeter, 0, 100);
    c.real("relationshipLooks", p.relationshipLooks, 0, 100);
    c.real("relationshipIntelligence", p.relationshipIntelligence, 0, 100);
    c.real("relationshipHealth", p.relationshipHealth, 0, 100);
    c.real("pay", p.pay, 0, kMaxPay);
    c.finite("houseIncomeCash", p.houseIncomeCash);
    c.finite("jobPerformance", p.jobPerformance);
    c.finite("jobSupervisorHappiness", p.jobSupervisorHappiness);
    if (c.ok && !p.weekCount.empty() &&
        std::find(std::begin(kWeekdays), std::end(kWeekdays), p.weekCount) == std::end(kWeekdays))
        c.fail("weekCount", "\"" + p.weekCount + "\"", "the weekday names");
    return c.ok;
}

int addMoney(int bank, int64_t amount) {
    const int64_t sum =
        static_cast<int64_t>(bank) + std::clamp<int64_t>(amount, -kMaxBank * 4LL, kMaxBank * 4LL);
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::min(bank, kMinBank), std::max(bank, kMaxBank)));
}

int64_t wage(int hours, float pay) {
    if (!std::isfinite(pay) || pay <= 0 || hours <= 0) return 0;
    const double perHour = std::min<double>(std::trunc(pay), kMaxPay);
    return static_cast<int64_t>(std::min<double>(perHour * hours, kMaxBank));
}

int nextCount(int n) {
    return n < kMaxDays ? n + 1 : std::max(n, kMaxDays);
}

std::string Read::notice() const {
    if (!fellBack) return {};
    return "Your last save was damaged; you continue from day " + std::to_string(day);
}

Read read(platform::SaveStore& store, player& into, bool withLog) {
    using Status = platform::LoadResult::Status;
    Read r;
    platform::StoredLife life = store.readLife();
    r.status = life.status;
    if (life.status != Status::Ok) {
        r.error = life.error;
        return r;
    }
    std::string firstError;
    for (size_t i = 0; i < life.snapshots.size(); ++i) {
        const platform::LifeSnapshot& s = life.snapshots[i];
        std::string why;
        player loaded;
        nlohmann::json j = nlohmann::json::parse(s.record, nullptr, false);
        if (j.is_discarded()) {
            why = "the record is not readable JSON";
        } else if (!loadPlayer(j, loaded, why)) {
        } else if (!inRange(loaded, why)) {
        } else if (s.logLength > life.logCount) {
            why = "the life log is shorter than the record says";
        } else if (withLog && s.logLength >= 0 &&
                   !store.readLog(s.logLength, loaded.actionLog, why)) {
        } else {
            r.status = Status::Ok;
            r.fellBack = i > 0;
            r.day = loaded.dayCount;
            into = std::move(loaded);
            return r;
        }
        if (firstError.empty()) firstError = "the saved life is not readable: " + why;
    }
    r.status = Status::Unreadable;
    r.error = firstError;
    return r;
}

bool write(platform::SaveStore& store, const player& p, size_t& logStored,
           platform::SaveStore::Entries extra, bool durable, std::string& error,
           std::string chartRow) {
    platform::LifeSave save;
    save.day = p.firstDay;
    try {
        nlohmann::json j;
        recordWithoutLog(j, p);
        save.record = j.dump();
    } catch (const nlohmann::json::exception& e) {
        error = std::string("cannot save the life: ") + e.what();
        return false;
    }
    save.log = &p.actionLog;
    save.logStored = logStored;
    save.extra = std::move(extra);
    save.durable = durable;
    save.chartRow = std::move(chartRow);
    if (!store.saveLife(std::move(save), error)) return false;
    logStored = p.actionLog.size();
    return true;
}

}  // namespace savedLife
