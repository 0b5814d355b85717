#pragma once

namespace vorlix {

// The name of the locale the C library would take for one category from the environment:
// LC_ALL, then the category's own variable (categoryVariable, such as "LC_NUMERIC"), then LANG;
// an empty variable counts as unset, and "C" stands for none. Read at each call, so a change of
// the environment is seen at once.
const char* LocaleOfCategory(const char* categoryVariable);

} // namespace vorlix
