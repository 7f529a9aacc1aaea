/*
 * Appends blocks to a level and checks the finished list against the rules for building it. The
 * Add operations all go through one private Add and check nothing themselves. Validate runs a
 * single Checker over the blocks in list order, then applies the rule that concerns the level as a
 * whole. Broken rules are collected as messages instead of stopping at the first, and Describe
 * gives each block message its prefix.
 */
#include "platform/level/LevelDescription.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "platform/level/LevelConventions.h"
#include "platform/level/detail/LevelShapes.h"

namespace {

// Six significant digits, so that 1.2f reads as 1.2 in a message and not as 1.2000000477.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string Point(const Vector3& p) { return "(" + Num(p.x) + ", " + Num(p.y) + ", " + Num(p.z) + ")"; }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool WithinExtent(const Vector3& p) {
    const float m = LevelDescription::kMaxExtent;
    return Finite(p) && std::fabs(p.x) <= m && std::fabs(p.y) <= m && std::fabs(p.z) <= m;
}

// Zero is refused and exactly kMaxExtent is accepted, on each axis separately.
bool PositiveSize(const Vector3& s) {
    const float m = LevelDescription::kMaxExtent;
    return Finite(s) && s.x > 0 && s.y > 0 && s.z > 0 && s.x <= m && s.y <= m && s.z <= m;
}

// A ladder's end stands on a floor when some walkable block's top lies at most a little below it and not
// more than kLadderEndHeight under it.
bool OverAFloor(const std::vector<LevelBlock>& blocks, const Vector3& end) {
    for (const LevelBlock& b : blocks) {
        float top = 0;
        // With a top at 3, an end between about 2.95 and 3.5 high stands on it. The small
        // allowance below the top absorbs rounding.
        if (levelshapes::TopAt(b, end.x, end.z, top) && end.y >= top - 0.05f &&
            end.y <= top + LevelDescription::kLadderEndHeight)
            return true;
    }
    return false;
}

// One Checker has to see all blocks of a level, since names_ carries the names met so far from
// block to block. It holds references, so the level and the message list must outlive it.
class Checker {
public:
    Checker(const LevelDescription& level, const LevelConventions& conventions, std::vector<std::string>& out)
        : level_(level), conventions_(conventions), out_(out) {}

    void Block(size_t i) {
        const LevelBlock& b = level_.blocks[i];
        // Set before any test, because Fail and Name use it to say which block they mean.
        index_ = i;
        const bool needsName = !b.solid();
        if (needsName && b.name.empty()) Fail("has no name");
        if (!WithinExtent(b.position))
            Fail((b.kind == LevelBlockKind::Ladder ? "its bottom end " : "its position ") + Point(b.position) +
                 " lies outside the " + Num(LevelDescription::kMaxExtent) + " m a level may span");
        if (!std::isfinite(b.yaw)) Fail("its yaw is not a number");
        if (!b.tag.empty() && !conventions_.IsKnownTag(b.tag)) Fail("unknown tag \"" + b.tag + "\"");
        // -1 passes as well, beside the real layers 0 to 31.
        if (b.layer < -1 || b.layer > 31) Fail("layer " + std::to_string(b.layer) + " is not between 0 and 31");
        // Ladders and markers are left out: AddLadder and AddMarker give them no size.
        if (b.solid() || b.kind == LevelBlockKind::Trigger) {
            if (!PositiveSize(b.size))
                Fail("its size " + Point(b.size) + " must be above 0 and at most " +
                     Num(LevelDescription::kMaxExtent) + " m each way");
        }
        switch (b.kind) {
            case LevelBlockKind::Door: Door(b); break;
            case LevelBlockKind::Stairs:
                if (b.steps < 1 || b.steps > LevelDescription::kMaxSteps)
                    Fail(std::to_string(b.steps) + " steps; stairs have 1 to " +
                         std::to_string(LevelDescription::kMaxSteps));
                break;
            case LevelBlockKind::Ramp:
                // Written as a negated range so that a thickness that is not a number fails too;
                // every comparison with NaN is false.
                if (!(b.thickness > 0 && b.thickness <= LevelDescription::kMaxExtent))
                    Fail("its thickness " + Num(b.thickness) + " must be above 0");
                break;
            case LevelBlockKind::Ladder: Ladder(b); break;
            default: break;
        }
        // Block names and cut names share one set, so a door called "hall" with a cut called
        // "hall" is reported as using the name twice.
        Name(b.name);
        if (b.kind == LevelBlockKind::Door) Name(b.cut);
    }

private:
    void Fail(const std::string& why) { out_.push_back(level_.Describe(index_) + ": " + why); }

    void Name(const std::string& n) {
        if (n.empty()) return;
        // emplace keeps the first user of a name, so a third block with that name is also reported
        // against the first one.
        auto [it, fresh] = names_.emplace(n, index_);
        if (!fresh) Fail("the name \"" + n + "\" is already used by " + level_.Describe(it->second));
    }

    void Door(const LevelBlock& b) {
        // The negated comparisons also catch NaN. The fit tests further down need real numbers,
        // hence the early return.
        if (!(b.openingWidth > 0) || !(b.openingHeight > 0) || !std::isfinite(b.openingWidth) ||
            !std::isfinite(b.openingHeight)) {
            Fail("its opening " + Num(b.openingWidth) + " x " + Num(b.openingHeight) + " must be above 0");
            return;
        }
        if (!std::isfinite(b.openingOffset)) {
            Fail("its opening offset is not a number");
            return;
        }
        // Moving the gap by the offset costs that much room on one side, so twice its absolute
        // value is added to the width. In a 5 m wall a 1.2 m gap may sit 1.9 m from the middle
        // (1.2 + 3.8 = 5), but not 2 m (5.2). The 1e-4 lets a gap that fits exactly survive
        // rounding.
        if (b.openingWidth + 2 * std::fabs(b.openingOffset) > b.size.x + 1e-4f)
            Fail("its opening (" + Num(b.openingWidth) + " m wide, " + Num(b.openingOffset) +
                 " m from the middle) is wider than its wall (" + Num(b.size.x) + " m)");
        if (b.openingHeight > b.size.y + 1e-4f)
            Fail("its opening (" + Num(b.openingHeight) + " m high) is taller than its wall (" + Num(b.size.y) +
                 " m)");
    }

    void Ladder(const LevelBlock& b) {
        // The tests below compute with the top end, so a bad one ends the check here.
        if (!WithinExtent(b.top)) {
            Fail("its top end " + Point(b.top) + " lies outside the " + Num(LevelDescription::kMaxExtent) +
                 " m a level may span");
            return;
        }
        if (!(b.radius > 0 && b.radius <= LevelDescription::kMaxExtent))
            Fail("its radius " + Num(b.radius) + " must be above 0");
        if (b.top.y <= b.position.y) Fail("its top end " + Point(b.top) + " is not above its bottom end");
        // Block has already reported a bottom end out of range; a second message about floors
        // would only follow from that one.
        if (!WithinExtent(b.position)) return;
        // Searches the whole list, so the floor may come after the ladder.
        if (!OverAFloor(level_.blocks, b.position))
            Fail("its bottom end " + Point(b.position) + " is not above a floor");
        if (!OverAFloor(level_.blocks, b.top)) Fail("its top end " + Point(b.top) + " is not above a floor");
    }

    const LevelDescription& level_;
    const LevelConventions& conventions_;
    std::vector<std::string>& out_;
    std::map<std::string, size_t> names_;
    size_t index_ = 0;
};

}  // namespace

// Fields not set here keep LevelBlock's defaults until the caller changes them through the
// returned reference.
LevelBlock& LevelDescription::Add(LevelBlockKind kind, const Vector3& position, const Vector3& size, float yaw) {
    LevelBlock& b = blocks.emplace_back();
    b.kind = kind;
    b.position = position;
    b.size = size;
    b.yaw = yaw;
    return b;
}

// The anchor goes into the same position field for each kind; what it marks depends on the kind:
// the middle of a floor's top, the middle of a ceiling's underside, or the foot of a wall.
LevelBlock& LevelDescription::AddFloor(const Vector3& topMiddle, const Vector3& size, float yaw) {
    return Add(LevelBlockKind::Floor, topMiddle, size, yaw);
}

LevelBlock& LevelDescription::AddCeiling(const Vector3& undersideMiddle, const Vector3& size, float yaw) {
    return Add(LevelBlockKind::Ceiling, undersideMiddle, size, yaw);
}

LevelBlock& LevelDescription::AddWall(const Vector3& foot, const Vector3& size, float yaw) {
    return Add(LevelBlockKind::Wall, foot, size, yaw);
}

LevelBlock& LevelDescription::AddDoor(const Vector3& foot, const Vector3& size, float openingWidth,
                                      float openingHeight, float yaw) {
    LevelBlock& b = Add(LevelBlockKind::Door, foot, size, yaw);
    b.openingWidth = openingWidth;
    b.openingHeight = openingHeight;
    return b;
}

LevelBlock& LevelDescription::AddStairs(const Vector3& foot, const Vector3& size, int steps, float yaw) {
    LevelBlock& b = Add(LevelBlockKind::Stairs, foot, size, yaw);
    b.steps = steps;
    return b;
}

LevelBlock& LevelDescription::AddRamp(const Vector3& foot, const Vector3& size, float yaw) {
    return Add(LevelBlockKind::Ramp, foot, size, yaw);
}

LevelBlock& LevelDescription::AddBox(const Vector3& foot, const Vector3& size, float yaw) {
    return Add(LevelBlockKind::Box, foot, size, yaw);
}

// The bottom end is stored as the block's position, which is why Checker's position test speaks of
// a bottom end for ladders.
LevelBlock& LevelDescription::AddLadder(const std::string& ladderName, const Vector3& bottom, const Vector3& top) {
    LevelBlock& b = Add(LevelBlockKind::Ladder, bottom, {}, 0);
    b.name = ladderName;
    b.top = top;
    return b;
}

LevelBlock& LevelDescription::AddTrigger(const std::string& triggerName, const Vector3& foot, const Vector3& size,
                                         float yaw) {
    LevelBlock& b = Add(LevelBlockKind::Trigger, foot, size, yaw);
    b.name = triggerName;
    return b;
}

LevelBlock& LevelDescription::AddMarker(const std::string& markerName, const Vector3& position, float yaw) {
    LevelBlock& b = Add(LevelBlockKind::Marker, position, {}, yaw);
    b.name = markerName;
    return b;
}

std::vector<std::string> LevelDescription::Validate(const LevelConventions& conventions) const {
    std::vector<std::string> out;
    // Returning here keeps an empty level to one message; the floor rule below would otherwise add
    // a second.
    if (blocks.empty()) {
        out.push_back("the level has no blocks");
        return out;
    }
    Checker check(*this, conventions, out);
    for (size_t i = 0; i < blocks.size(); ++i) check.Block(i);
    bool anyFloor = false;
    for (const LevelBlock& b : blocks) anyFloor |= levelshapes::Walkable(b.kind);
    if (!anyFloor) out.push_back("the level has nothing to stand on (no floor, stairs, ramp or box)");
    return out;
}

// An index past the end still gives a usable text, such as blocks[7], instead of reading outside
// the list.
std::string LevelDescription::Describe(size_t index) const {
    if (index >= blocks.size()) return "blocks[" + std::to_string(index) + "]";
    const LevelBlock& b = blocks[index];
    return Describe(index, LevelBlock::KindName(b.kind), b.name);
}

// Takes the kind as text so that a block can be named before its kind is known, as the level file
// reader does with "block".
std::string LevelDescription::Describe(size_t index, std::string_view kind, std::string_view blockName) {
    std::string s = "blocks[" + std::to_string(index) + "] (" + std::string(kind);
    if (!blockName.empty()) s += " \"" + std::string(blockName) + "\"";
    return s + ")";
}
