/*
 * Reads a quotes file line by line and turns the lines inside the chosen range into a column
 * report. Build makes up to two passes, one to find the date range or size the boxes where the
 * settings ask for it and one for the columns, or three when both are needed. ReadPass hands each
 * line to Take, which finds the layout on the first line, drops lines outside the range and feeds
 * the rest to the pass at work. Extend goes on from position_ with the same builder_, or falls
 * back to Build when the columns so far cannot be kept. Both end in Finish or Stop, which bring
 * the report's last line and stamp up to date.
 */
#include "analysis/stream/column_stream.h"

#include "analysis/columns/exact_price.h"
#include "analysis/quotes/gzip_source.h"
#include "forms/chart_state.h"
#include "forms/quote_fields.h"
#include "runtime/errors.h"
#include "runtime/float_text.h"
#include "runtime/int_text.h"
#include "runtime/str_to_real.h"
#include "runtime/string_segment.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vorlix::analysis {

namespace {

// Enough of the bytes before the end of the reading to tell an append from a rewrite.
constexpr std::size_t kTailBytes = 512;
constexpr unsigned char kGzipSignature[2] = {0x1f, 0x8b};

// Owns the descriptor for one reading. It cannot be copied, because two owners would close the
// same descriptor twice.
class OpenFile {
public:
    explicit OpenFile(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (fd_ < 0) {
            // Saved first, as the path calls below may overwrite errno.
            const int error = errno;
            std::error_code ignored;
            // The overload with an error code does not throw for a failed lookup but gives an
            // empty path, and the message then shows the path as it was given.
            const std::filesystem::path full = std::filesystem::absolute(path, ignored);
            char text[256];
            throw EFOpenError::CannotOpen(full.empty() ? path : full.lexically_normal().string(),
                                          strerror_r(error, text, sizeof text));
        }
    }
    ~OpenFile() { ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return fd_; }
    // Gives 0 when fstat fails, which Extend takes for a file that shrank if anything had been
    // read from it.
    std::uint64_t Size() const {
        struct stat status {};
        return ::fstat(fd_, &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
    }

private:
    int fd_;
};

// pread leaves the descriptor's offset alone, so the source made from it afterwards still starts
// at the first byte. A file shorter than two bytes counts as plain.
bool StartsGzip(int fd) {
    unsigned char start[2] = {};
    return ::pread(fd, start, sizeof start, 0) == 2 &&
           std::memcmp(start, kGzipSignature, sizeof start) == 0;
}

} // namespace

ColumnStream::ColumnStream(std::string path, StreamSettings settings, std::string program)
    : path_(std::move(path))
    , settings_(std::move(settings))
    , program_(std::move(program))
    , format_(settings_.decimalSeparator ? TFormatSettings{*settings_.decimalSeparator}
                                         : LocaleFormatSettings()) {}

// Back to the state before any reading. The builder goes before the report it was made with.
// lastLine_ may keep old text, since lastRead_ at 0 says that it holds nothing yet.
void ColumnStream::Reset() {
    builder_.reset();
    report_ = ColumnReport{};
    report_.dateOrder = settings_.dateOrder;
    lines_ = 0;
    firstData_ = 0;
    rangeFirst_ = 0;
    rangeLast_ = INT_MAX;
    lastRead_ = 0;
    atr_.reset();
    percent_.reset();
    limits_.reset();
    layout_ = QuoteLayout{};
    position_ = ReadPosition{};
    lastLineUnended_ = false;
    stopped_ = false;
    tooShort_ = false;
    size_ = 0;
    tail_.clear();
    message_.clear();
    warning_.clear();
}

// True when one more bar can alter what is already built: it can change the box size that every
// column rests on, or where a date range begins and ends. --lines takes precedence over the dates,
// so dates given beside it do not count.
bool ColumnStream::NeedsWholeFile() const {
    const bool sizedByBars =
        settings_.method != ColumnMethod::Vorlix &&
        (settings_.scale.kind == ScaleKind::Percent || settings_.scale.kind == ScaleKind::Atr);
    const bool byDate = !settings_.lines && (settings_.limits.from || settings_.limits.to);
    return sizedByBars || byDate;
}

bool ColumnStream::Build() {
    Reset();
    try {
        // Comes first because the sizing and the columns' pass both work on the range found here.
        if (!settings_.lines && (settings_.limits.from || settings_.limits.to)) {
            ReadPosition limitsPosition;
            ReadPass(Pass::Limits, limitsPosition, LastLine::Read);
            // Take creates limits_ on the first line, so none here means the file had no lines,
            // and Finish words that message.
            if (!limits_) {
                Finish();
                return false;
            }
            std::string error;
            const std::optional<IndexRange> range = limits_->Range(error);
            if (!range) {
                message_ = (path_ == "-" ? "standard input" : path_) + ": " + error;
                return false;
            }
            rangeFirst_ = range->first;
            rangeLast_ = range->last;
        }
        if (settings_.method != ColumnMethod::Vorlix) {
            const std::optional<ExactPrice> box = ReadExactPrice(settings_.box);
            if (!box) {
                throw EConvertError("'" + settings_.box + "' is not a box size");
            }
            box_ = *box;
            if (settings_.scale.kind == ScaleKind::Atr) {
                atr_.emplace(settings_.scale);
            } else if (settings_.scale.kind == ScaleKind::Percent) {
                percent_.emplace();
            }
            if (atr_ || percent_) {
                // A position of its own, so that position_ is still at the start for the columns'
                // pass.
                ReadPosition sizingPosition;
                ReadPass(Pass::Sizing, sizingPosition, LastLine::Read);
            }
        }
        ReadPass(Pass::Columns, position_, LastLine::Read);
        Finish();
    } catch (const Exception& error) {
        Stop(error);
    }
    return message_.empty();
}

// The checks run from cheap to costly: an unchanged file, then growth that cannot matter, then a
// full reading, and only then the new lines alone.
StreamChange ColumnStream::Extend(Reread reread) {
    std::uint64_t size = 0;
    try {
        const OpenFile file(path_);
        size = file.Size();
        if (size == size_ && !TailChanged(file.Fd())) {
            return StreamChange::None;
        }
        // With 10,000 bytes read before, a file of 9,000 cannot be the old one with lines added.
        const bool replaced = size < position_.offset || TailChanged(file.Fd());
        // Appended bytes cannot mend a line that failed earlier. The new size is noted so that the
        // next look ends at the first check.
        if (!replaced && (stopped_ || position_.ended)) {
            size_ = size;
            return StreamChange::None;
        }
        // Appended bytes may continue a last line that was already built without its break, so
        // that line cannot stand. The seek is the last condition because it prepares the
        // descriptor for the reading below; it runs only when no other reason calls for a rebuild.
        if (replaced || gzip_ || tooShort_ || lastLineUnended_ || NeedsWholeFile() || !builder_ ||
            ::lseek(file.Fd(), static_cast<off_t>(position_.offset), SEEK_SET) < 0) {
            if (reread == Reread::Elsewhere) {
                return StreamChange::Outgrown;
            }
            Build();
            return StreamChange::Rebuilt;
        }
        const int before = lines_;
        const std::unique_ptr<ByteSource> source = MakePlainSource(file.Fd());
        try {
            reading_.Read(*source, position_, LastLine::Wait,
                          [this](std::string_view text) { Take(Pass::Columns, text); });
            // This size was taken before the reading, so bytes that arrive meanwhile make the next
            // look differ and are not missed.
            size_ = size;
            KeepTail(file.Fd());
        } catch (const Exception& error) {
            Stop(error);
            return StreamChange::Extended;
        }
        // Only part of a line may have arrived: with 120 lines before and 120 now, the columns are
        // untouched.
        if (lines_ == before) {
            return StreamChange::None;
        }
        Finish();
        return StreamChange::Extended;
    } catch (const Exception& error) {
        message_ = error.what();
        return StreamChange::None;
    }
}

void ColumnStream::ReadPass(Pass pass, ReadPosition& position, LastLine last) {
    const OpenFile file(path_);
    // Each pass counts afresh, as Take knows the first line by its index 0.
    lines_ = 0;
    if (pass == Pass::Columns) {
        gzip_ = StartsGzip(file.Fd());
    }
    const std::unique_ptr<ByteSource> source = MakeGzipOrPlainSource(file.Fd());
    try {
        lastLineUnended_ = reading_.Read(*source, position, last,
                                         [this, pass](std::string_view text) { Take(pass, text); });
    } catch (const ETextSourceError& error) {
        throw EFOpenError::CannotOpen(path_, error.what());
    } catch (const Exception&) {
        if (pass == Pass::Columns) {
            // Kept on failure too, so that Extend can tell whether the file that failed has
            // changed since.
            size_ = file.Size();
            KeepTail(file.Fd());
        }
        throw;
    }
    if (pass == Pass::Columns) {
        size_ = file.Size();
        KeepTail(file.Fd());
    }
}

void ColumnStream::Take(Pass pass, std::string_view text) {
    // Lines outside the range are counted as well, because Finish compares --lines with the length
    // of the whole file.
    const int index = lines_++;
    if (index == 0) {
        const LayoutFinding finding = FindLayout(text, settings_.fields);
        if (!finding.layout) {
            EConvertError error(finding.error);
            error.SetLine(1);
            throw error;
        }
        if (!finding.warning.empty()) {
            warning_ = LinePlace(1) + "warning: " + finding.warning;
        }
        layout_ = *finding.layout;
        firstData_ = layout_.header ? 1 : 0;
        if (settings_.lines) {
            rangeFirst_ = std::max(settings_.lines->first - 1, firstData_);
            rangeLast_ = settings_.lines->last - 1;
        } else if (pass == Pass::Limits) {
            // The range stays as Reset left it, from 0 to INT_MAX, so the scan sees every bar. In
            // later passes limits_ exists and the range Build took from it is kept.
            limits_.emplace(layout_, settings_.dateOrder, settings_.limits);
        } else if (!limits_) {
            rangeFirst_ = firstData_;
        }
    }
    if (index == firstData_) {
        openDigits_ = OpenPriceDigits(layout_.BarFields(), text);
    }
    // The test against firstData_ matters in the limits pass, where rangeFirst_ is 0 and would let
    // the header through.
    if (index < firstData_ || index < rangeFirst_ || index > rangeLast_) {
        return;
    }
    switch (pass) {
    case Pass::Limits:
        limits_->Add(index, text);
        return;
    case Pass::Sizing:
        try {
            if (atr_) {
                atr_->Add(TrueRangeBarReader(settings_.method, layout_.BarFields()).Read(text));
            } else {
                percent_->Add(ExactBarReader(settings_.method, layout_.BarFields()).Read(text));
            }
        } catch (Exception& error) {
            // The line number is what makes Stop treat this as an unreadable line; the bare throw
            // passes on the same object with the number set.
            error.SetLine(index + 1);
            throw;
        }
        return;
    case Pass::Columns:
        // Waits for the first line of the range, when the layout, the open's decimals and any
        // sizing are known.
        if (!builder_) {
            StartColumns(text);
        }
        builder_->Add(index + 1, text);
        // Follows Add on purpose: if Add throws, these still name the last line that was built.
        // The text is copied because SettleColumns needs it once the reading is over.
        lastLine_.assign(text);
        lastRead_ = index + 1;
        return;
    }
}

// Needs layout_, openDigits_ and rangeFirst_ from Take. The report's last line starts equal to its
// first and is moved on by SettleColumns.
void ColumnStream::StartColumns(std::string_view firstLine) {
    const int first = rangeFirst_ + 1;
    const int pointDigits =
        settings_.point
            ? static_cast<int>(StringSegment(*settings_.point, format_.DecimalSeparator, 2).size())
            : openDigits_;
    if (settings_.method == ColumnMethod::Vorlix) {
        ChartState state;
        // Set, with 0 replaced by 1, before BoxSize() is asked for below.
        state.CellSize = StrToReal(settings_.cell, format_);
        if (state.CellSize == 0) {
            state.CellSize = 1;
        }
        // A reversal of 0 or less becomes 1.
        const std::int32_t reversal = std::max(StrToInt(settings_.reversal), 1);
        builder_ = MakeWindowBuilder(report_,
                                     {.cellSize = state.CellSize,
                                      .boxSize = state.BoxSize(),
                                      .reversal = reversal,
                                      .priceDigits = pointDigits,
                                      .manualDirection = settings_.manualMark.has_value(),
                                      .startMark = settings_.manualMark.value_or('x'),
                                      .showVolume = settings_.volume,
                                      .firstLine = first,
                                      .lastLine = first,
                                      .format = format_},
                                     settings_.manualMark, layout_);
    } else {
        const BoxGrid grid = Grid();
        // A grid without one fixed box has zero units here, and the report then gets 0 for both
        // sizes.
        const bool fixed = grid.FixedBox().units != 0;
        constexpr int kPointPlaces = 4;
        builder_ = MakeTextbookBuilder(
            report_,
            {.method = settings_.method,
             .cellSize = fixed ? StrToFloat(ShiftedText(grid.FixedBox(), kPointPlaces),
                                            TFormatSettings{'.'})
                               : 0,
             .boxSize = fixed ? ToDouble(grid.FixedBox()) : 0,
             .scale =
                 settings_.scale.kind == ScaleKind::Fixed ? std::string() : settings_.scale.Name(),
             .reversal = StrToInt(settings_.reversal),
             .priceDigits = std::max(pointDigits, fixed ? DecimalsOf(grid.FixedBox()) : 0),
             .showVolume = settings_.volume,
             .firstLine = first,
             .lastLine = first,
             .format = format_},
            grid, layout_);
    }
    const StampTexts stamp = StampOfLine(layout_, firstLine);
    report_.stamps.Keep(first, {stamp.date, stamp.time});
}

// Called only after the sizing pass: atr_ and percent_ are read unchecked, and Build fills them
// for just these scales.
BoxGrid ColumnStream::Grid() const {
    switch (settings_.scale.kind) {
    case ScaleKind::Fixed:
        break;
    case ScaleKind::Traditional:
        return BoxGrid::Traditional();
    case ScaleKind::Atr:
        return BoxGrid(atr_->Box());
    case ScaleKind::Percent:
        return percent_->Grid(settings_.scale.percent, StrToInt(settings_.reversal));
    }
    return BoxGrid(box_);
}

// The order matters: without any line there is no layout to ask about a header. tooShort_ makes
// the next growth start a full reading.
void ColumnStream::Finish() {
    tooShort_ = false;
    if (lines_ == 0) {
        message_ = program_ + ": the file has no lines";
        tooShort_ = true;
        return;
    }
    if (layout_.header && lines_ == 1) {
        message_ = LinePlace(1) + "the file has a header and no quotes below it";
        tooShort_ = true;
        return;
    }
    if (settings_.lines && settings_.lines->last > lines_) {
        const std::string range =
            IntToStr(settings_.lines->first) + ":" + IntToStr(settings_.lines->last);
        report_ = ColumnReport{};
        builder_.reset();
        message_ = program_ + ": --lines " + range + " lies outside the file, which has " +
                   IntToStr(lines_) + (lines_ == 1 ? " line" : " lines");
        tooShort_ = true;
        return;
    }
    if (!builder_) {
        message_ = program_ + ": --lines holds only the header";
        return;
    }
    SettleColumns();
}

// Runs after each reading that added lines and after failures, so a builder can be settled, given
// more lines and settled again.
void ColumnStream::SettleColumns() {
    if (!builder_) {
        return;
    }
    // Still 0 when the very first line of the range failed; the report then keeps the last line it
    // started with.
    if (lastRead_ > 0) {
        report_.settings->lastLine = lastRead_;
        const StampTexts stamp = StampOfLine(layout_, lastLine_);
        report_.stamps.Keep(lastRead_, {stamp.date, stamp.time});
    }
    builder_->Settle();
}

// An error without a line, such as a file that cannot be opened or a bad box size, leaves stopped_
// false, so a later Extend may try again.
void ColumnStream::Stop(const Exception& error) {
    stopped_ = error.Line() != 0;
    message_ = error.Line() != 0 ? LinePlace(error.Line()) + error.what() : error.what();
    SettleColumns();
}

// After 10,000 bytes this keeps bytes 9,488 to 9,999; after 200 it keeps all 200. It must run when
// position_ has its final value, as TailChanged looks in the same place.
void ColumnStream::KeepTail(int fd) {
    const std::size_t length =
        static_cast<std::size_t>(std::min<std::uint64_t>(position_.offset, kTailBytes));
    tail_.resize(length);
    const ssize_t got =
        ::pread(fd, tail_.data(), length, static_cast<off_t>(position_.offset - length));
    tail_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
}

// For gzip the size alone decides. Otherwise a short read counts as a change, and an empty tail
// matches.
bool ColumnStream::TailChanged(int fd) const {
    if (gzip_) {
        return false;
    }
    std::string now(tail_.size(), '\0');
    const ssize_t got =
        ::pread(fd, now.data(), now.size(), static_cast<off_t>(position_.offset - tail_.size()));
    return got != static_cast<ssize_t>(tail_.size()) || now != tail_;
}

std::string ColumnStream::LinePlace(int line) const {
    return (path_ == "-" ? "standard input" : path_) + ":" + IntToStr(line) + ": ";
}

} // namespace vorlix::analysis
