#include "toolkit/qt/type_ahead.h"

#include <QApplication>
#include <algorithm>
#include <utility>

namespace vorlix::qt {

namespace {

char FoldAscii(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

bool IsAscii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

// The prefix folded as Qt folds each character for a comparison that ignores case. While a
// line's first bytes are ASCII they are its first characters in every encoding a line may be
// shown in, so they are compared with the folded prefix one by one; a line with other bytes
// there is decoded and compared as Qt compares it.
class FoldedPrefix {
public:
    explicit FoldedPrefix(const QString& prefix)
        : prefix_(prefix)
        , folded_(prefix.toCaseFolded()) {}

    bool Begins(std::string_view line, CodePage page) const {
        const std::size_t size = static_cast<std::size_t>(prefix_.size());
        const std::size_t compared = std::min(size, line.size());
        for (std::size_t at = 0; at < compared; ++at) {
            if (!IsAscii(line[at]) || !positional_) {
                return LineText(line, page).startsWith(prefix_, Qt::CaseInsensitive);
            }
            if (static_cast<char16_t>(FoldAscii(line[at])) !=
                folded_[static_cast<qsizetype>(at)].unicode()) {
                return false;
            }
        }
        return compared == size;
    }

private:
    const QString& prefix_;
    const QString folded_;
    // Each character folds to one, so the folded prefix lines up with the line's characters.
    const bool positional_ = folded_.size() == prefix_.size();
};

} // namespace

TypedSearch::Step TypedSearch::Typed(const QString& typed, bool hasCurrent) {
    Step step;
    const bool timed = sinceLastKey_.isValid();
    const qint64 elapsed = timed ? sinceLastKey_.restart() : 0;
    if (!timed) {
        sinceLastKey_.start();
    }
    if (typed.isEmpty() || !timed || elapsed > QApplication::keyboardInputInterval()) {
        text_ = typed;
        step.afterCurrent = hasCurrent;
    } else {
        text_ += typed;
    }
    if (text_.size() > 1 && text_.count(text_.back()) == text_.size()) {
        step.afterCurrent = true;
    }
    step.text = text_;
    return step;
}

int FindLineStartingWith(const TListBox& list, const QString& prefix, int from, CodePage page) {
    const FoldedPrefix folded(prefix);
    const int count = list.Count();
    from = std::clamp(from, 0, count);
    for (const auto& [first, end] : {std::pair{from, count}, std::pair{0, from}}) {
        for (int row = first; row < end; ++row) {
            if (folded.Begins(list.Line(row), page)) {
                return row;
            }
        }
    }
    return -1;
}

} // namespace vorlix::qt
