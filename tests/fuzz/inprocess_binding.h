// Stands in for the add-in's library binding in programs that compile the
// add-in's sources directly (the fuzzer, the benchmark): link
// inprocess_binding.cpp in place of library_linux.cpp / library_windows.cpp,
// and init_library binds the entry points installed here, with no file and
// no loader. Done forgets them again.
#pragma once

#include "native2.h"

namespace inprocess {

// The entry points that later loads bind; null: the library is absent.
// The table must outlive every object that binds it.
void install(const Native2Entries* entries);

}  // namespace inprocess
