#pragma once

// One rule of an axis's graph ticks, all in shown units (raw x Scale).
struct TickRange {
    double Bound = 0;     // applies while the shown span is at most this
    double RangeStep = 0; // the graph range is widened to multiples of this
    double GridStep = 0;  // distance between grid lines; 0 ends a list
    double MinorStep = 0; // carried along; no view draws it
    double LabelStep = 0; // distance between labels, also sets their decimals
};
