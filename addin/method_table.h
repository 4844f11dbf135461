// The add-in's 23 methods: index, English and Russian names, parameter count.
#pragma once

inline constexpr long kMethodCount = 23;

// The parameter count of methods 1 to 22; 0 for method 0 and for any index
// outside the table.
long methodParamCount(long method);
