// Typing into a list finds what Qt's own item search finds, though the list compares its lines as
// bytes instead of asking the model for the text of every row.
#include "tests/gui/gui_fixture.h"
#include "toolkit/qt/line_text.h"
#include "toolkit/qt/type_ahead.h"

#include <QStringListModel>
#include <QTest>

namespace vorlix::testing {
namespace {

using qt::CodePage;

// Lines that start alike in ASCII and in every way a line's first bytes can be shown: mixed
// case, UTF-8 and Windows-1251 Cyrillic, a sign that folds to an ASCII letter, empty lines.
const std::vector<std::string> kLines = {
    "EURUSD,2019.01.01,1.1460",
    "eurgbp,2019.01.01,0.8990",
    "",
    "2019.01.01,00:00,1.1460,1.1465,1.1455,1.1462,120",
    "\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0 utf-8", // Ёлка
    "\xC4\xE0\xF2\xE0,\xC2\xF0\xE5\xEC\xFF",  // Дата,Время in Windows-1251
    "\xE2\x84\xAA"
    "elvin sign", // K (the Kelvin sign) folds to k
    "kilo",
    "Eu",
    "\xC3\xA9t\xC3\xA9 UTF-8", // été
    "\xE9t\xE9 Windows",       // й in Windows-1251
    "",
    "2019.01.02,00:00,1.1470,1.1475,1.1465,1.1472,80",
};

class TypeAheadTest : public GuiTest {
protected:
    TypeAheadTest() {
        qt::SetLineCodePage(CodePage::Windows1251);
        Load(kLines);
        QListView& list = View(form.List1);
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            shown_ << list.model()->index(row, 0).data().toString();
        }
        platformModel.setStringList(shown_);
        platformView.setModel(&platformModel);
        platformView.setSelectionMode(QAbstractItemView::ExtendedSelection);
        platformView.setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    ~TypeAheadTest() override { qt::SetLineCodePage(previous_); }

    // What Qt's item search finds from row from: the first row, wrapping round, whose text
    // starts with prefix, ignoring case.
    int PlatformFinds(const QString& prefix, int from) const {
        const QModelIndexList found =
            platformModel.match(platformModel.index(from, 0), Qt::DisplayRole, prefix);
        return found.isEmpty() ? -1 : found.front().row();
    }

    QStringListModel platformModel;
    QListView platformView;

private:
    CodePage previous_ = qt::LineCodePage();
    QStringList shown_;
};

TEST_F(TypeAheadTest, FindsTheLineQtsItemSearchFinds) {
    const QStringList prefixes = {
        QString(),
        "e",
        "E",
        "eu",
        "EURU",
        "eux",
        "2",
        "2019.01.02",
        "2019.01.01,00:01",
        "k",
        "K",
        "\u212A",
        "ke",
        "ё",
        "Ё",
        "ёлка",
        "д",
        "ДАТА",
        "дата,в",
        "é",
        "ÉT",
        "й",
        "йtй",
        " ",
        "z",
        "eurusd,2019.01.01,1.1460 and more",
    };
    const int rows = static_cast<int>(kLines.size());
    for (const QString& prefix : prefixes) {
        for (int from = 0; from < rows; ++from) {
            EXPECT_EQ(qt::FindLineStartingWith(form.List1, prefix, from, CodePage::Windows1251),
                      PlatformFinds(prefix, from))
                << '"' << prefix.toStdString() << "\" from row " << from;
        }
    }
    // A few by hand, so the comparison above is known to compare something.
    EXPECT_EQ(qt::FindLineStartingWith(form.List1, "eu", 2, CodePage::Windows1251), 8);
    EXPECT_EQ(qt::FindLineStartingWith(form.List1, "K", 0, CodePage::Windows1251), 6);
    EXPECT_EQ(qt::FindLineStartingWith(form.List1, "дата", 0, CodePage::Windows1251), 5);
    EXPECT_EQ(qt::FindLineStartingWith(form.List1, "z", 0, CodePage::Windows1251), -1);
}

// Types text as a keyboard does: letters, digits and Space with their keys, other characters
// with the text alone, as a key of another layout comes.
void Type(QWidget& widget, const QString& text) {
    for (const QChar character : text) {
        const char16_t code = character.toUpper().unicode();
        const bool ownKey =
            (code >= u'A' && code <= u'Z') || (code >= u'0' && code <= u'9') || code == u' ';
        QTest::sendKeyEvent(QTest::Click, &widget, ownKey ? Qt::Key(code) : Qt::Key_unknown,
                            QString(character), Qt::NoModifier);
    }
}

// The same keys typed into the data list and into a plain Qt list showing the same texts leave
// both on the same row: new searches, a growing text, the same key again, wrapping round.
TEST_F(TypeAheadTest, KeysMoveTheListWhereQtsOwnListGoes) {
    QListView& list = View(form.List1);
    list.setFocus();
    // Both start on the first row, where the data list keeps its caret when it has no current
    // line.
    form.List1.SetItemIndex(0);
    ASSERT_TRUE(CatchUp());
    platformView.selectionModel()->setCurrentIndex(platformModel.index(0, 0),
                                                   QItemSelectionModel::NoUpdate);
    const std::vector<QString> typings = {"e",   "eu", "eee", "2", "22", "20", "k", "kk",
                                          "kkk", "ё",  "д",   "Z", "é",  " ",  "E"};
    for (const QString& typed : typings) {
        Type(list, typed);
        Type(platformView, typed);
        EXPECT_EQ(list.currentIndex().row(), platformView.currentIndex().row())
            << '"' << typed.toStdString() << '"';
        EXPECT_EQ(form.List1.ItemIndex(), list.currentIndex().row());
        // The next typing starts a new search.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
    }
}

} // namespace
} // namespace vorlix::testing
