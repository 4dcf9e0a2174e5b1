#pragma once

#include <vector>

// A timed stretch of the game loop: the period between successive step
// starts, in milliseconds, the processor time the program used over those
// steps and the frame time the loop was aiming at.
struct LoopMeasurement {
    std::vector<double> periods;
    double processor_seconds = 0.0;
    int frame_time = 0;
};

// Whether the processor time counts towards the verdict or is only shown:
// a tool that loads the loop on purpose expects it to use the processor.
enum class ProcessorGoal { COUNTED, SHOWN_ONLY };

// True when the measurement holds the periods of the steps asked for;
// otherwise says on standard error that the loop ended early.
bool measuredAllSteps(const LoopMeasurement& measurement, int steps);

// Prints the period statistics, the processor share and which goals were
// met; true when the mean period was within 2 % of the frame time, 99 % of
// the steps within 2 ms of it and, when counted, less than a tenth of one
// processor core was used.
bool reportPacing(const LoopMeasurement& measurement, ProcessorGoal processor_goal);
