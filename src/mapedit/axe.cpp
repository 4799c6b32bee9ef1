/*
 * Holds the rules of one sheet axis: keeping its values in range, choosing tick steps and storing
 * its texts and scale. Break points are brought in line by comparing them with the copy left by
 * the last run, which tells a single edited point from a wider change. A single edit pushes its
 * neighbours and remembers their origins, so that later runs can let them return. That memory
 * lasts only while the same point stays the edited one.
 */
#include "mapedit/axe.h"

#include "mapedit/int32_conversion.h"
#include "mapedit/map_grid.h"
#include "mapedit/utf8_cut.h"
#include "mapedit/value_format.h"

#include <algorithm>

// With values 10, 25, 21, 40, index 1 and step 5, the 21 is in the way and becomes 30, its origin
// 21 being kept; the next point needs 35, already has 40, and ends the walk.
void PushNeighbourPoints(int count, std::span<std::int32_t> values,
                         std::span<std::int32_t> pushedFlags, std::span<std::int32_t> pushOrigin,
                         int index, std::int64_t step)
{
    const auto available = std::min({values.size(), pushedFlags.size(), pushOrigin.size()});
    count = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), available));
    if (index < 0 || index >= count) {
        return;
    }
    const int direction = step >= 0 ? 1 : -1;
    for (int n = index + direction; n >= 0 && n < count; index = n, n += direction) {
        // Computed in 64 bits so that a point near the int32 limits cannot wrap; the result is
        // saturated when stored.
        const std::int64_t wanted = static_cast<std::int64_t>(values[index]) + step;
        const bool inTheWay = direction > 0 ? values[n] < wanted : values[n] > wanted;
        if (!inTheWay) {
            return;
        }
        // Only the first push records the origin; later pushes of the same drag would otherwise
        // overwrite it with an already pushed position.
        if (pushedFlags[n] == 0) {
            pushOrigin[n] = values[n];
        }
        pushedFlags[n] = 1;
        values[n] = SaturateToInt32(wanted);
    }
}

void CAxe::FreeArrays()
{
    // With the arrays empty, breakPointCount gives 0 and ClampValues stops at its first cell, so
    // both stay callable.
    Values = {};
    PreviousValues = {};
    PushOrigin = {};
    PushedFlags = {};
    CompanionValues = {};
}

int CAxe::breakPointCount() const
{
    // Cutting ItemCount to the shortest array lets the normalising steps index all four without
    // further checks.
    const auto available =
        std::min({Values.size(), PreviousValues.size(), PushOrigin.size(), PushedFlags.size()});
    return static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(std::max(ItemCount, 0)), available));
}

// The points stay where they were pushed; only the way back is lost. The count must not exceed
// either array, as breakPointCount ensures.
void CAxe::forgetPushes(int count)
{
    std::fill_n(PushedFlags.begin(), count, 0);
    std::fill_n(PushOrigin.begin(), count, 0);
}

void CAxe::springBack(int count)
{
    const std::int64_t step = MinStep;
    // Points pushed down can rise only after their upper neighbour has risen, and each pass runs
    // upwards, so a chain of them frees one point per pass. Hence as many passes as points.
    for (int pass = 0; pass < count; ++pass) {
        for (int k = 0; k < count; ++k) {
            if (PushedFlags[k] == 0) {
                continue;
            }
            const std::int32_t origin = PushOrigin[k];
            std::int64_t value = Values[k];
            if (origin > value) {
                value = origin;
                if (k < count - 1) {
                    value = std::min<std::int64_t>(value, Values[k + 1] - step);
                }
            } else if (origin < value) {
                value = origin;
                if (k > 0) {
                    value = std::max<std::int64_t>(value, Values[k - 1] + step);
                }
            }
            Values[k] = SaturateToInt32(value);
            // A point that is home again drops its flag and is skipped from then on.
            if (Values[k] == origin) {
                PushedFlags[k] = 0;
            }
        }
    }
}

void CAxe::NormalizeBreakPoints()
{
    const int n = breakPointCount();
    if (n == 0) {
        return;
    }
    const std::int64_t step = MinStep;
    // The limits leave room for the points on either side. With 0..100, step 5 and four points,
    // point 1 may lie between 5 and 90.
    const auto lowest = [&](int i) { return static_cast<std::int64_t>(RawMin) + i * step; };
    const auto highest = [&](int i) {
        return static_cast<std::int64_t>(RawMax) - (n - 1 - i) * step;
    };
    auto raiseTo = [&](int i, std::int64_t floor) {
        Values[i] = SaturateToInt32(std::max<std::int64_t>(Values[i], floor));
    };
    auto lowerTo = [&](int i, std::int64_t ceiling) {
        Values[i] = SaturateToInt32(std::min<std::int64_t>(Values[i], ceiling));
    };

    int changed = 0;
    int edited = -1;
    if (LastEdited == FORGET_EDIT) {
        // Counting all points as changed selects the whole-list branch below, except for a single
        // point, where the other branch only has to clamp it.
        changed = n;
        edited = 0;
        forgetPushes(n);
    } else {
        for (int i = 0; i < n; ++i) {
            if (Values[i] != PreviousValues[i]) {
                ++changed;
                if (edited == -1) {
                    edited = i;
                }
            }
        }
        // Another point is being edited: its predecessor's pushes are kept
        // where they are and no longer spring back.
        if (edited != -1 && edited != LastEdited) {
            forgetPushes(n);
        }
    }

    if (changed == 1) {
        // The floor is applied before the downward push so that the lower points still fit above
        // RawMin. Springing back comes last, when the edited point has its final place.
        raiseTo(edited, lowest(edited));
        PushNeighbourPoints(n, Values, PushedFlags, PushOrigin, edited, -step);
        lowerTo(edited, highest(edited));
        PushNeighbourPoints(n, Values, PushedFlags, PushOrigin, edited, step);
        springBack(n);
    } else {
        // Clamping first ensures that the closing upward walk cannot pass the upper limits. After
        // a forgotten edit, 30, 20, 25 with step 5 becomes 30, 35, 40, since the first point
        // counts as the edited one.
        for (int i = 0; i < n; ++i) {
            raiseTo(i, lowest(i));
        }
        for (int i = 0; i < n; ++i) {
            lowerTo(i, highest(i));
        }
        for (int i = edited; i > 0; --i) {
            lowerTo(i - 1, static_cast<std::int64_t>(Values[i]) - step);
        }
        for (int i = 1; i < n; ++i) {
            raiseTo(i, static_cast<std::int64_t>(Values[i - 1]) + step);
        }
    }

    std::copy_n(Values.begin(), std::min(Values.size(), PreviousValues.size()),
                PreviousValues.begin());
    // A run without changes leaves LastEdited alone, so the pushes of the current edit are still
    // remembered.
    if (edited != -1) {
        LastEdited = edited;
    }
}

void CAxe::ClampValues(int columns, int rows)
{
    columns = std::clamp(columns, 0, GRID_COLUMNS);
    rows = std::clamp(rows, 0, GRID_ROWS);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const auto index = static_cast<std::size_t>(GridIndex(c, r));
            if (index >= Values.size()) {
                return;
            }
            // Should RawMin exceed RawMax, this gives RawMax, where std::clamp would be undefined.
            Values[index] = std::min(std::max(Values[index], RawMin), RawMax);
        }
    }
}

void CAxe::AddTickRange(double bound, double rangeStep, double gridStep, double minorStep,
                        double labelStep)
{
    // A sixth entry overwrites the fifth.
    if (TickCount < TICK_LIMIT) {
        ++TickCount;
    }
    TickTable[TickCount - 1] = {bound, rangeStep, gridStep, minorStep, labelStep};
}

void CAxe::SetTickTable(std::span<const TickRange> list)
{
    TickCount = 0;
    for (const TickRange& entry : list) {
        if (entry.GridStep == 0) {
            break;
        }
        AddTickRange(entry.Bound, entry.RangeStep, entry.GridStep, entry.MinorStep,
                     entry.LabelStep);
    }
}

void CAxe::SelectTickStep(int span)
{
    if (ValueAxis == 0 || TickCount == 0) {
        ActiveTick.RangeStep = 1.0;
        ActiveTick.GridStep = 1.0;
        ActiveTick.MinorStep = 1.0;
        ActiveTick.LabelStep = 1.0;
        return;
    }
    const auto used = std::span(TickTable).first(static_cast<std::size_t>(TickCount));
    // Takes the first entry that reaches the span, so the table has to rise by Bound. With bounds
    // 10 and 50, a span of 30 takes the second entry, and so does 80, as the last one covers
    // everything beyond.
    const auto fitting = std::find_if(
        used.begin(), used.end(), [span](const TickRange& entry) { return entry.Bound >= span; });
    ActiveTick = fitting != used.end() ? *fitting : used.back();
}

int CAxe::ResolveKeptIndex() const
{
    const int last = std::max(ItemCount - 1, 0);
    switch (KeptItem) {
    case KEEP_FIRST:
        return 0;
    case KEEP_LAST:
        return last;
    case KEEP_MIDDLE:
        // Five items give index 2, four also give 2, and none gives 0.
        return std::max(ItemCount, 0) / 2;
    default:
        return std::clamp(KeptItem, 0, last);
    }
}

void CAxe::SetCaption(std::string_view caption)
{
    // IsRpmAxis compares this stored text, so a new caption can also change whether the axis
    // counts as the rpm axis.
    Caption = CutUtf8(caption, CAPTION_LIMIT);
}

void CAxe::SetKey(std::string_view key)
{
    Key = CutUtf8(key, KEY_LIMIT);
}

void CAxe::SetUnit(std::string_view unit)
{
    Unit = CutUtf8(unit, UNIT_LIMIT);
}

bool CAxe::SetScale(double scale)
{
    // A refused scale leaves the old one in force.
    if (!IsUsableScale(scale)) {
        return false;
    }
    Scale = scale;
    return true;
}
