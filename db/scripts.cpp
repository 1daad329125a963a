/*
 * Reads the number at the start of a script's file name and uses it to check that a list is in
 * strictly rising order.
 */
#include "scripts.h"

#include <platform/db/dberror.h>

#include <cctype>
#include <string>

namespace db {

int ScriptNumber(const char* name) {
    std::string file = name;
    if (const auto slash = file.rfind('/'); slash != std::string::npos) file.erase(0, slash + 1);
    // Five characters are the minimum, four digits and "_", so the indexes below stay in range.
    if (file.size() < 5 || file[4] != '_') return -1;
    int number = 0;
    for (int i = 0; i < 4; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(file[i]))) return -1;
        number = number * 10 + (file[i] - '0');
    }
    return number;
}

void CheckScriptOrder(const std::vector<Script>& scripts) {
    const Script* previous = nullptr;
    for (const Script& s : scripts) {
        const int number = ScriptNumber(s.name);
        if (number < 0)
            throw platform::db::DbError(std::string(s.name) + ": the name does not start with a four-digit number");
        // Comparing neighbours is enough: with each number above the one before, no duplicate can
        // hide further back. 7, 8, 8 stops at the second 8. An empty list passes.
        if (previous && number <= ScriptNumber(previous->name))
            throw platform::db::DbError(std::string(s.name) + (number == ScriptNumber(previous->name)
                                                                   ? " has the number of "
                                                                   : " is numbered lower than ") +
                                        previous->name);
        previous = &s;
    }
}

}  // namespace db
