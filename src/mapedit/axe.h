#pragma once

#include "common/colors.h"
#include "mapedit/tick_range.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Pushes the neighbours of values[index] away from it, one after the other,
// until they keep |step| from it: towards higher indexes when step >= 0,
// towards lower ones otherwise. A point moved for the first time remembers
// where it was in pushOrigin and is flagged in pushedFlags, so that it can
// spring back later. count is cut to the shortest of the three arrays.
void PushNeighbourPoints(int count, std::span<std::int32_t> values,
                         std::span<std::int32_t> pushedFlags, std::span<std::int32_t> pushOrigin,
                         int index, std::int64_t step);

// One axis of a sheet: the columns (X), the rows (Y) or the cell values (Z).
// Values are raw integers; a value is shown as raw x Scale.
//
// For X and Y, Values holds the break points, which normalisation keeps
// inside RawMin..RawMax and rising by at least MinStep. For Z it holds the
// sheet's value grid (see map_grid.h). The owning sheet sizes the arrays;
// an empty array stands for one that is not allocated.
class CAxe {
public:
    static constexpr std::size_t CAPTION_LIMIT = 255;
    static constexpr std::size_t KEY_LIMIT = 63;
    static constexpr std::size_t UNIT_LIMIT = 15;
    static constexpr int TICK_LIMIT = 5;

    // KeptItem: which item a collapsed axis keeps (0 or more: that index).
    static constexpr int KEEP_FIRST = -1;
    static constexpr int KEEP_LAST = -2;
    static constexpr int KEEP_MIDDLE = -3;

    // LastEdited: treat every break point as edited at the next normalisation.
    static constexpr int FORGET_EDIT = -3;

    // The caption that marks the rpm axis: the Base advance level, the Limiter
    // and Start limiter lines and the live rpm line belong to the axis
    // captioned so (its caption decides, not its key).
    static constexpr std::string_view RPM_CAPTION = "RPM";

    // CollapsePolicy
    static constexpr int COLLAPSE_NEVER = 0;
    static constexpr int COLLAPSE_BY_USER = 1;
    static constexpr int COLLAPSE_ALWAYS = 2;

    CAxe() = default;

    void FreeArrays();

    // Keeps the break points within the limits and rising. A single edited
    // point pushes its neighbours aside; while the same point stays the
    // edited one, pushed points return towards where they were when it
    // leaves them room. Several changed points are brought in line as a
    // whole. X and Y only: does nothing without the push arrays.
    void NormalizeBreakPoints();

    // Z only: clamps the cells of the first columns x rows block to
    // RawMin..RawMax; cells outside the block keep their values.
    void ClampValues(int columns, int rows);

    // Appends a tick rule; beyond TICK_LIMIT entries the last one is replaced.
    void AddTickRange(double bound, double rangeStep, double gridStep, double minorStep,
                      double labelStep);
    // Replaces the tick rules with the list up to its first entry whose
    // GridStep is 0 (or its end); an empty list clears them.
    void SetTickTable(std::span<const TickRange> list);
    // Chooses ActiveTick for a span in shown units.
    void SelectTickStep(int span);

    bool IsRpmAxis() const { return Caption == RPM_CAPTION; }

    // The index a collapsed axis shows, from KeptItem and ItemCount.
    int ResolveKeptIndex() const;

    // Text setters that keep the fixed byte limits (UTF-8 characters stay whole).
    void SetCaption(std::string_view caption);
    void SetKey(std::string_view key);
    void SetUnit(std::string_view unit);

    // Refuses a scale that is not a positive finite number, so that
    // dividing by Scale is always safe; returns whether it was taken.
    bool SetScale(double scale);

    TColor HeaderColour = 0xFFFFFF;
    TColor HeaderColour2 = 0;
    std::string Caption; // a MultiLanguageText
    std::string Key;     // "RPM", "TP", "IAP", "AFR", "ADV", ... or a plain label
    std::string Unit;
    int ShowUnit = 0;
    int MaxItems = 1;
    int MinItems = 1;
    int ItemCount = 1;
    int Collapsed = 0;
    int KeptIndex = 0;
    int KeptItem = KEEP_FIRST;
    int Editable = 1;
    int Resizable = 1;
    int CollapsePolicy = COLLAPSE_BY_USER;
    int FirstVisible = 0;

    std::vector<std::int32_t> Values;
    std::vector<std::int32_t> PreviousValues; // break points as the last normalisation left them
    std::vector<std::int32_t> PushOrigin;     // where each pushed point was before its push
    std::vector<std::int32_t> PushedFlags;    // 1: pushed aside, may spring back

    double Scale = 1.0; // set through SetScale
    std::int32_t RawMin = 0;
    std::int32_t RawMax = 100;
    std::int32_t MinStep = 1;
    int LastEdited = FORGET_EDIT;

    std::vector<std::int32_t> CompanionValues; // a comparison curve; empty when none
    int CompanionCount = 0;

    int ValueAxis = 1; // 1: graphs place items by value; 0: evenly by index
    int LinkGroup = 0; // axes sharing a bit share their graph range
    int TickCount = 0;
    std::array<TickRange, TICK_LIMIT> TickTable{};
    TickRange ActiveTick{};
    std::int32_t ShownMin = 0;
    std::int32_t ShownMax = 0;
    int FullRangeColours = 0;
    int FontSize = 0;

private:
    int breakPointCount() const;
    void forgetPushes(int count);
    void springBack(int count);
};
