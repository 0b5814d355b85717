/*
 * Checks how the bytes of data lines turn into text, from a single byte up to what the data list
 * shows. The plain tests call the qt functions directly and take iconv, or texts written out here,
 * as the reference. The window tests load raw bytes through the component and read them back
 * through the view's model. Those tests share one code page setting with everything else that
 * decodes lines, so their fixture sets it and puts the earlier one back.
 */
#include "tests/gui/gui_fixture.h"
#include "toolkit/qt/line_text.h"

#include <QTest>
#include <cerrno>
#include <iconv.h>

namespace vorlix::testing {
namespace {

using qt::CodePage;

// The C library's converter, for comparison; empty when it has no character for the byte.
QString Iconv(const char* codePage, char byte) {
    // Naming the byte order keeps iconv from writing a byte order mark ahead of the character.
    iconv_t converter = iconv_open("UTF-16LE", codePage);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("no converter for ") + codePage);
    }
    char in[1] = {byte};
    char16_t out[4] = {};
    char* inPlace = in;
    auto* outPlace = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    // iconv advances both pointers and lowers both counts, so outLeft tells afterwards how much
    // was written.
    const std::size_t done = iconv(converter, &inPlace, &inLeft, &outPlace, &outLeft);
    iconv_close(converter);
    if (done == static_cast<std::size_t>(-1)) {
        return {};
    }
    // One ordinary character takes 2 of the 8 bytes, leaving outLeft at 6 and a length of (8 - 6)
    // / 2 = 1.
    return QString::fromUtf16(out,
                              static_cast<qsizetype>((sizeof out - outLeft) / sizeof(char16_t)));
}

TEST(LineTextTest, EachByteOfBothCodePagesDecodesAsTheCLibrarySays) {
    for (const auto& [page, name] :
         {std::pair{CodePage::Windows1251, "CP1251"}, std::pair{CodePage::Windows1252, "CP1252"}}) {
        // The counter is an int because a char could not reach 256 to end the loop.
        for (int code = 0; code < 256; ++code) {
            const char byte = static_cast<char>(code);
            QString expected = Iconv(name, byte);
            // A byte the page leaves undefined must decode to the replacement character. Byte 0
            // does not end up here: it converts to a string of length one.
            if (expected.isEmpty()) {
                expected = QChar(0xFFFD);
            }
            EXPECT_EQ(qt::DecodeCodePage(std::string_view(&byte, 1), page), expected)
                << name << " byte " << std::hex << code;
        }
    }
}

TEST(LineTextTest, ALineShowsAsUtf8WhenItIsAndInTheCodePageOtherwise) {
    const std::string utf8 = "\xD0\x94\xD0\xB0\xD1\x82\xD0\xB0,Open"; // "Дата,Open"
    const std::string windows = "\xC4\xE0\xF2\xE0,Open";              // the same in 1251
    const std::string western = "Caf\xE9,\x80";                       // 1252: "Café,€"
    EXPECT_EQ(qt::LineText(utf8, CodePage::Windows1251), QStringLiteral("Дата,Open"));
    EXPECT_EQ(qt::LineText(utf8, CodePage::Windows1252), QStringLiteral("Дата,Open"));
    // 0xC4 opens a two-byte UTF-8 sequence, but 0xE0 cannot continue it. The line is therefore not
    // UTF-8, and the page decides whether 0xC4 reads as Д or Ä.
    EXPECT_EQ(qt::LineText(windows, CodePage::Windows1251), QStringLiteral("Дата,Open"));
    EXPECT_EQ(qt::LineText(windows, CodePage::Windows1252), QStringLiteral("Äàòà,Open"));
    EXPECT_EQ(qt::LineText(western, CodePage::Windows1252), QStringLiteral("Café,€"));
    EXPECT_EQ(qt::LineText("1.2345", CodePage::Windows1251), QStringLiteral("1.2345"));
}

TEST(LineTextTest, CyrillicLocalesReadWindows1251AndTheOthersWindows1252) {
    for (const char* name :
         {"ru_RU.UTF-8", "ru_RU", "ru", "uk_UA.UTF-8", "be_BY.UTF-8", "bg_BG.UTF-8"}) {
        EXPECT_EQ(qt::CodePageOfLocale(QString::fromLatin1(name)), CodePage::Windows1251) << name;
    }
    for (const char* name : {"C", "C.UTF-8", "POSIX", "en_US.UTF-8", "de_DE.UTF-8", ""}) {
        EXPECT_EQ(qt::CodePageOfLocale(QString::fromLatin1(name)), CodePage::Windows1252) << name;
    }
}

// A quotes file saved on a Russian Windows machine: its header is in Windows-1251.
class DataListTextTest : public GuiTest {
protected:
    DataListTextTest() { qt::SetLineCodePage(CodePage::Windows1251); }
    ~DataListTextTest() override { qt::SetLineCodePage(previous_); }

    QString Shown(int row) const {
        return View(form.List1).model()->index(row, 0).data(Qt::DisplayRole).toString();
    }

private:
    // Initialized before the constructor's body runs, so it holds the page from before the test.
    CodePage previous_ = qt::LineCodePage();
};

const std::string kWindowsHeader = "\xC4\xE0\xF2\xE0,\xC2\xF0\xE5\xEC\xFF,\xCE\xF2\xEA\xF0";
const std::string kUtf8Comment = "\xD0\xBA\xD0\xBE\xD1\x82\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBA"
                                 "\xD0\xB8 EURUSD";

TEST_F(DataListTextTest, BothEncodingsShowTheirCyrillicAndTheLinesStayBytes) {
    Load({kWindowsHeader, kThreeColumnBars[0], kUtf8Comment});
    EXPECT_EQ(Shown(0), QStringLiteral("Дата,Время,Откр"));
    EXPECT_EQ(Shown(1), QString::fromStdString(kThreeColumnBars[0]));
    EXPECT_EQ(Shown(2), QStringLiteral("котировки EURUSD"));
    EXPECT_EQ(form.List1.Line(0), kWindowsHeader);
    EXPECT_EQ(form.List1.Line(2), kUtf8Comment);

    // Nothing is loaded again, so the new page must take effect when a row is next read.
    qt::SetLineCodePage(CodePage::Windows1252);
    EXPECT_EQ(Shown(0), QStringLiteral("Äàòà,Âðåìÿ,Îòêð"));
    EXPECT_EQ(Shown(2), QStringLiteral("котировки EURUSD"));
}

TEST_F(DataListTextTest, TypeAheadFindsALineByTheTextItShows) {
    Load({kThreeColumnBars[0], kUtf8Comment, kWindowsHeader});
    QListView& list = View(form.List1);
    list.setFocus();
    // A lower-case letter finds its line whichever encoding the line is in: д finds the 1251
    // header in row 2, к the UTF-8 comment in row 1.
    for (const auto& [typed, row] : {std::pair{u'д', 2}, std::pair{u'к', 1}}) {
        QTest::sendKeyEvent(QTest::Click, &list, Qt::Key_unknown, QString(QChar(typed)),
                            Qt::NoModifier);
        EXPECT_EQ(list.currentIndex().row(), row) << QString(QChar(typed)).toStdString();
        EXPECT_EQ(form.List1.ItemIndex(), row);
        QTest::qWait(QApplication::keyboardInputInterval() + 50); // a new search, not "дк"
    }
}

} // namespace
} // namespace vorlix::testing
