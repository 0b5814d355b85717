#pragma once

#include <stdexcept>
#include <string>

namespace vorlix {

// Base of every error the program raises for the user to see. The application's default
// error handler shows what() in a message box and the event loop goes on.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message)
        : std::runtime_error(message) {}

    // The 1-based data line being read when the error arose, 0 when it concerns no line. The
    // window's message leaves it out; a command-line tool puts it before the message.
    int Line() const { return line_; }
    void SetLine(int line) { line_ = line; }

private:
    int line_ = 0;
};

// A text that is not a number of the required form.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    static EConvertError InvalidInteger(const std::string& text);
    static EConvertError InvalidFloat(const std::string& text);
};

// A line list read or written outside its bounds.
class EListError : public Exception {
public:
    using Exception::Exception;
    static EListError IndexOutOfBounds(long long index);
};

// A file that cannot be opened; the message names the file and the system's reason.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
    static EFOpenError CannotOpen(const std::string& path, const std::string& reason);
};

// A list that cannot take more lines.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
    static EOutOfResources CannotInsertLine();
};

// Floating point faults raised instead of producing infinities or NaNs.
class EMathError : public Exception {
public:
    using Exception::Exception;
};
class EInvalidOp : public EMathError {
public:
    EInvalidOp()
        : EMathError("Invalid floating point operation") {}
};
class EZeroDivide : public EMathError {
public:
    EZeroDivide()
        : EMathError("Floating point division by zero") {}
};
class EOverflow : public EMathError {
public:
    EOverflow()
        : EMathError("Floating point overflow") {}
};

} // namespace vorlix
