#pragma once

#include "toolkit/list_box.h"
#include "toolkit/qt/line_text.h"

#include <QElapsedTimer>
#include <QString>

namespace vorlix::qt {

// The characters typed into a list for its keyboard search, gathered as Qt's item views gather
// them: a key within the application's keyboard input interval of the one before adds to the
// text, a later key starts it again.
class TypedSearch {
public:
    struct Step {
        QString text;
        // The search starts after the current row rather than at it: a new search, or the same
        // key typed again to step through the lines it begins.
        bool afterCurrent = false;
    };
    Step Typed(const QString& typed, bool hasCurrent);

private:
    QString text_;
    QElapsedTimer sinceLastKey_;
};

// The first line, from row `from` to the end and then from the top, whose text as the list
// shows it starts with prefix, ignoring case as Qt's item search does; -1 when there is none.
// Lines whose first bytes are ASCII, nearly all of a quotes file, are compared as bytes without
// being decoded, so a search of ten million lines costs a pass over their first bytes.
int FindLineStartingWith(const TListBox& list, const QString& prefix, int from, CodePage page);

} // namespace vorlix::qt
