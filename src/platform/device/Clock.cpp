/*
 * Supplies the current UTC time, either from the system clock plus an offset or from a fixed
 * moment, and converts moments to and from text. Advance moves whichever of the two is in use, and
 * UseSystemClock clears both. Formatting splits a moment into calendar fields, while parsing
 * checks each field before building a moment from them.
 */
#include "platform/device/Clock.h"

#include <atomic>
#include <cstdio>

#include "platform/core/StaticState.h"

namespace {
using namespace std::chrono;

// Times are held as nanosecond counts, because a plain 64-bit integer can be atomic. Each field is
// atomic alone; the three are not updated as one.
struct ClockState {
    std::atomic<bool> fixed{false};
    std::atomic<int64_t> fixedNs{0};
    std::atomic<int64_t> offsetNs{0};  // added to the system clock when not fixed
};
ClockState& state() {
    static ClockState s;
    return s;
}
const bool registered = StaticState::Register([] { Clock::UseSystemClock(); });

struct Fields {
    int year, month, day, hour, minute, second;
};
// floor rounds towards the past, which truncation would not do before 1970: one second before the
// epoch gives 1969-12-31 23:59:59.
Fields fields(Clock::TimePoint t) {
    auto secs = floor<seconds>(t);
    auto days = floor<std::chrono::days>(secs);
    year_month_day ymd{days};
    hh_mm_ss hms{secs - days};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())), int(hms.hours().count()),
            int(hms.minutes().count()), int(hms.seconds().count())};
}

// Reads exactly n digits from position at, with no sign or spaces. It checks the length itself, so
// callers may pass a position past the end; out is written only on success.
bool digits(std::string_view s, size_t at, size_t n, int& out) {
    if (at + n > s.size()) return false;
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}
}  // namespace

Clock::TimePoint Clock::UtcNow() {
    auto& s = state();
    if (s.fixed.load()) return TimePoint(duration_cast<TimePoint::duration>(nanoseconds(s.fixedNs.load())));
    return system_clock::now() + duration_cast<TimePoint::duration>(nanoseconds(s.offsetNs.load()));
}

void Clock::SetFixedUtcNow(TimePoint t) {
    // The moment is stored before the flag is raised, so a reader switching over from the system
    // clock finds it in place.
    state().fixedNs = duration_cast<nanoseconds>(t.time_since_epoch()).count();
    state().fixed = true;
}

void Clock::Advance(double secs) {
    // Keeps nanoseconds and cuts off the rest: 1.5 becomes 1500000000.
    auto ns = int64_t(secs * 1e9);
    if (state().fixed) state().fixedNs += ns;
    else state().offsetNs += ns;
}

void Clock::UseSystemClock() {
    state().fixed = false;
    state().fixedNs = 0;
    state().offsetNs = 0;
}

bool Clock::IsFixed() { return state().fixed; }

Clock::TimePoint Clock::FromUtc(int year, int month, int day, int hour, int minute, int second) {
    sys_days d = year_month_day{std::chrono::year{year}, std::chrono::month{unsigned(month)}, std::chrono::day{unsigned(day)}};
    // Time fields are simply added to the day, so hour 24 rolls over to midnight of the next day.
    return TimePoint(d) + hours(hour) + minutes(minute) + seconds(second);
}

// Negative when `to` lies before `from`.
double Clock::SecondsBetween(TimePoint from, TimePoint to) { return duration<double>(to - from).count(); }

std::string Clock::ToIso8601(TimePoint t) {
    Fields f = fields(t);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", f.year, f.month, f.day, f.hour, f.minute, f.second);
    return buf;
}

std::string Clock::ToInvariantText(TimePoint t) {
    Fields f = fields(t);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", f.month, f.day, f.year, f.hour, f.minute, f.second);
    return buf;
}

std::string Clock::ToFileStamp(TimePoint t) {
    Fields f = fields(t);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02dZ", f.year, f.month, f.day, f.hour, f.minute, f.second);
    return buf;
}

std::optional<Clock::TimePoint> Clock::ParseIso8601(std::string_view s) {
    int y, mo, d, h, mi, se;
    // The size test comes before the fixed positions are indexed: 19 characters of date and time
    // plus at least one for the zone.
    if (!digits(s, 0, 4, y) || s.size() < 20 || s[4] != '-' || !digits(s, 5, 2, mo) || s[7] != '-' ||
        !digits(s, 8, 2, d) || s[10] != 'T' || !digits(s, 11, 2, h) || s[13] != ':' || !digits(s, 14, 2, mi) ||
        s[16] != ':' || !digits(s, 17, 2, se))
        return std::nullopt;
    // A leap second written as 60 is refused.
    if (h > 23 || mi > 59 || se > 59) return std::nullopt;
    year_month_day ymd{std::chrono::year{y}, std::chrono::month{unsigned(mo)}, std::chrono::day{unsigned(d)}};
    // Catches dates whose fields look plausible but don't exist, such as 30 February.
    if (!ymd.ok()) return std::nullopt;
    size_t at = 19;
    nanoseconds frac{0};
    if (at < s.size() && s[at] == '.') {
        ++at;
        size_t start = at;
        // The first decimal is worth 100000000 ns and each later one a tenth of that: ".250" adds
        // 200000000 + 50000000 + 0. After nine digits the scale is 0, so further digits are
        // accepted without effect.
        int64_t scale = 100000000;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            frac += nanoseconds((s[at] - '0') * scale);
            scale /= 10;
            ++at;
        }
        if (at == start) return std::nullopt;
    }
    if (at >= s.size()) return std::nullopt;
    seconds offset{0};
    if (s[at] == 'Z') {
        ++at;
    } else if (s[at] == '+' || s[at] == '-') {
        int sign = s[at] == '-' ? -1 : 1;
        int oh, om;
        if (!digits(s, at + 1, 2, oh)) return std::nullopt;
        at += 3;
        if (at < s.size() && s[at] == ':') ++at;
        if (!digits(s, at, 2, om)) return std::nullopt;
        at += 2;
        if (oh > 23 || om > 59) return std::nullopt;
        // The sign covers hours and minutes alike: "-0530" is -330 minutes.
        offset = sign * (hours(oh) + minutes(om));
    } else {
        return std::nullopt;
    }
    // Text left over after the zone makes the whole date invalid.
    if (at != s.size()) return std::nullopt;
    TimePoint t = TimePoint(sys_days(ymd)) + hours(h) + minutes(mi) + seconds(se);
    // Local time is UTC plus the offset, so the offset is subtracted: 13:05+01:00 is 12:05 UTC.
    return t + duration_cast<TimePoint::duration>(frac) - offset;
}
