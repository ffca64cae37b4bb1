// Every global value of both games and of the flags they share, in one table: its name (as in the
// code and in the runner's snapshots), where it is declared, and where it lives. Whatever has to
// visit all of them (putting them back to their process-start values, writing them into a
// snapshot, checking that a snapshot has them) walks this table, so that a new global is added
// in one place.
#pragma once

#include <span>
#include <variant>

namespace app {

struct GameGlobal {
    const char* name;
    const char* header;  // the header that declares it
    std::variant<int*, unsigned*, float*, bool*> value;
};

// In the order the snapshots list them.
std::span<const GameGlobal> gameGlobals();

// Every global of the table back to its start value, as a new process has it: zero, or false.
void setGlobalsToStartValues();

}  // namespace app
