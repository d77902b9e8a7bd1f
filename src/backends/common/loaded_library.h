#pragma once
// A library of the system loaded by its name when a feature first needs it, rather than linked
// into the program, so that only the players who use the feature pay for its start-up work and
// memory; its functions go into a table of pointers, looked up by their names.

#include <dlfcn.h>

#include <type_traits>

namespace platform {

// One function of a table: its name in the library, and the table's member that holds it.
template <typename Table, typename Function>
struct LibraryFunction {
    const char* name;
    Function Table::*member;
};
// Spelled out for the compilers that deduce no aggregate's arguments.
template <typename Table, typename Function>
LibraryFunction(const char*, Function Table::*) -> LibraryFunction<Table, Function>;

// Loads the library, for the rest of the run, and fills `table` with the functions named;
// the table, or none when the library is not installed or lacks one of them.
template <typename Table, typename... Functions>
const Table* loadLibrary(const char* libraryName, Table& table,
                         LibraryFunction<Table, Functions>... functions) {
    void* library = ::dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return nullptr;
    }
    const auto find = [&](auto function) {
        using Pointer = std::remove_reference_t<decltype(table.*function.member)>;
        table.*function.member = reinterpret_cast<Pointer>(::dlsym(library, function.name));
        return table.*function.member != nullptr;
    };
    if ((find(functions) && ...)) {
        return &table;
    }
    ::dlclose(library);
    return nullptr;
}

}  // namespace platform
