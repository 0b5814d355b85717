/*
 * Returns the first non-empty variable's value; the pointer may lead into the environment, which a
 * later setenv can invalidate.
 */
#include "runtime/locale_variables.h"

#include <cstdlib>
#include <initializer_list>

namespace vorlix {

const char* LocaleOfCategory(const char* categoryVariable) {
    for (const char* name : {"LC_ALL", categoryVariable, "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "C";
}

} // namespace vorlix
