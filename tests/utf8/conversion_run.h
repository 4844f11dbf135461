// Runs one of the four conversion routines on a source of unit values with a
// given amount of room, and reports what it did: result, units consumed, units
// written, and whether anything was written beyond the room it was given.
#pragma once

#include "convert_utf.h"

#include <cstddef>
#include <cstdint>
#include <vector>

template <typename Source, typename Target>
using UtfRoutine = UtfResult (*)(const Source**, const Source*, Target**, Target*, UtfMode);

struct ConversionRun {
    UtfResult result;
    size_t consumed;
    std::vector<uint32_t> written;
    bool guardIntact;
};

template <typename Source, typename Target>
ConversionRun runConversion(UtfRoutine<Source, Target> routine, const std::vector<uint32_t>& source, size_t room,
                            UtfMode mode) {
    constexpr size_t kGuard = 8;
    constexpr Target kSentinel = static_cast<Target>(0x5A);
    std::vector<Source> from;
    for (uint32_t unit : source) {
        from.push_back(static_cast<Source>(unit));
    }
    std::vector<Target> to(room + kGuard, kSentinel);
    const Source* sourceCursor = from.data();
    Target* targetCursor = to.data();
    ConversionRun run;
    run.result = routine(&sourceCursor, from.data() + from.size(), &targetCursor, to.data() + room, mode);
    run.consumed = static_cast<size_t>(sourceCursor - from.data());
    const size_t produced = static_cast<size_t>(targetCursor - to.data());
    for (size_t i = 0; i < produced; ++i) {
        run.written.push_back(static_cast<uint32_t>(to[i]));
    }
    run.guardIntact = true;
    for (size_t i = room; i < to.size(); ++i) {
        run.guardIntact = run.guardIntact && to[i] == kSentinel;
    }
    return run;
}
