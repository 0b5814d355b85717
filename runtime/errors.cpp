/*
 * Composes the texts of the errors that callers throw: each factory returns its exception by value
 * and throws nothing itself, so the line number is still 0 and a caller can set it before
 * throwing.
 */
#include "runtime/errors.h"

namespace vorlix {

EConvertError EConvertError::InvalidInteger(const std::string& text) {
    return EConvertError("'" + text + "' is not a valid integer value");
}

EConvertError EConvertError::InvalidFloat(const std::string& text) {
    return EConvertError("'" + text + "' is not a valid floating point value");
}

EListError EListError::IndexOutOfBounds(long long index) {
    return EListError("List index out of bounds (" + std::to_string(index) + ")");
}

EFOpenError EFOpenError::CannotOpen(const std::string& path, const std::string& reason) {
    return EFOpenError("Cannot open file \"" + path + "\". " + reason);
}

EOutOfResources EOutOfResources::CannotInsertLine() {
    return EOutOfResources("Unable to insert a line");
}

} // namespace vorlix
