/*
 * Maps a column method to its lowercase name; a value outside the enumeration also gives "vorlix".
 */
#include "forms/column_settings.h"

namespace vorlix {

std::string_view MethodName(ColumnMethod method) {
    switch (method) {
    case ColumnMethod::Vorlix:
        break;
    case ColumnMethod::Textbook:
        return "textbook";
    case ColumnMethod::Close:
        return "close";
    }
    return "vorlix";
}

} // namespace vorlix
