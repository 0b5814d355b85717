/*
 * Builds the main window in one constructor. Components and menus come into being in the
 * initializer list, then get bounds, captions and starting values, and last their event handlers.
 * Menu items hang in a tree that owns them, while the form keeps plain references for later use.
 * Each event reaches the form through a small lambda that forwards to one of its methods.
 */
#include "forms/unitvorlix.h"

#include "forms/status_panels.h"

#include <memory>

namespace vorlix {

namespace {

// Ownership of the new item moves into the parent's Add; the returned reference lets the caller
// bind a member or hang further items below it.
TMenuItem& AddItem(TMenuItem& parent, const char* name, const char* caption,
                   TShortCut shortCut = {}) {
    auto item = std::make_unique<TMenuItem>(name, caption);
    item->ShortCut = shortCut;
    return parent.Add(std::move(item));
}

// The character code itself becomes the key code, so pass a capital: 'O' gives 79, while 'o' would
// give 111.
constexpr TShortCut Ctrl(char letter) {
    return {static_cast<std::uint16_t>(letter), TShiftState::Ctrl};
}

} // namespace

// Members initialize in the header's declaration order, whatever order is written here. A parent
// must therefore be declared before its items: MainMenu1, then mFile, then mOpen.
TForm1::TForm1(TApplication& application)
    : TForm(application, "Form1")
    , Label1(*this, "Label1")
    , eCellSize(*this, "eCellSize")
    , Label2(*this, "Label2")
    , eRevers(*this, "eRevers")
    , Label3(*this, "Label3")
    , ePoint(*this, "ePoint")
    , CheckBox1(*this, "CheckBox1")
    , Label4(*this, "Label4")
    , List1(*this, "List1", TSelectMode::Multi)
    , Label5(*this, "Label5")
    , List2(*this, "List2", TSelectMode::Multi)
    , list3(*this, "list3")
    , StatusBar(*this, "StatusBar")
    , MainMenu1("MainMenu1")
    , mFile(AddItem(MainMenu1.Items, "mFile", "файл"))
    , mOpen(AddItem(mFile, "mOpen", "открыть", Ctrl('O')))
    , mExit(AddItem(mFile, "mExit", "выход", {vk::F4, TShiftState::Alt}))
    , mOptions(AddItem(MainMenu1.Items, "mOptions", "опции"))
    , mVector(AddItem(mOptions, "mVector", "направление"))
    , mUp(AddItem(mVector, "mUp", "вверх"))
    , mDown(AddItem(mVector, "mDown", "вниз"))
    , mAuto(AddItem(mVector, "mAuto", "авто"))
    , mVP(AddItem(mOptions, "mVP", "Объём/знак", Ctrl('M')))
    , mList1("mList1")
    , pOpen(AddItem(mList1.Items, "pOpen", "открыть", Ctrl('O')))
    , pReOpen(AddItem(mList1.Items, "pReOpen", "Переоткрыть", Ctrl('R')))
    , pDelete(AddItem(mList1.Items, "pDelete", "удалить", {vk::Delete, TShiftState::None}))
    , pProcess(AddItem(mList1.Items, "pProcess", "расчитать"))
    , Open1(application, "Open1") {
    SetCaption("Vorlix");
    SetDesignedBounds(192, 114, 708, 562, 700, 516);
    Hint = "Vorlix";
    ShowHint = true;
    AddComponent(MainMenu1);
    AddComponent(mList1);
    AddComponent(Open1);
    Menu = &MainMenu1;
    PopupMenu = &mList1;

    Label1.SetBounds(41, 16, 107, 14);
    Label1.SetCaption("Размерность клетки:");
    eCellSize.SetBounds(176, 8, 121, 22);
    eCellSize.SetText("10");
    // Tab order differs from creation order: the two lists take 0 and 1, ahead of the settings
    // fields.
    eCellSize.SetTabOrder(2);
    Label2.SetBounds(328, 16, 109, 14);
    Label2.SetCaption("Величина разворота:");
    eRevers.SetBounds(448, 8, 121, 22);
    eRevers.SetText("3");
    eRevers.SetTabOrder(3);
    Label3.SetBounds(40, 56, 81, 14);
    Label3.SetCaption("Размер пункта: ");
    ePoint.SetBounds(176, 48, 121, 22);
    ePoint.SetText("0,0001");
    ePoint.SetEnabled(false);
    ePoint.SetTabOrder(8);
    CheckBox1.SetBounds(40, 72, 97, 17);
    CheckBox1.SetCaption("авто");
    // The click handler is attached only further down, so ePoint is disabled by hand above to
    // match the checked box.
    CheckBox1.SetChecked(true);
    CheckBox1.SetTabOrder(7);
    Label4.SetBounds(30, 96, 40, 14);
    Label4.SetCaption("Данные");
    List1.SetBounds(24, 112, 361, 97);
    List1.SetTabOrder(0);
    Label5.SetBounds(30, 216, 61, 14);
    Label5.SetCaption("Результаты");
    List2.SetBounds(24, 232, 153, 97);
    List2.SetTabOrder(1);
    list3.SetBounds(1, 1, 1, 1);
    list3.SetVisible(false);
    list3.SetEnabled(false);
    // The client size is read after SetDesignedBounds has set it; a height of 516 puts the bar's
    // top at 440.
    StatusBar.SetBounds(0, ClientHeight() - 76, ClientWidth(), 76);
    for (const StatusPanelLayout& panel : kStatusPanels) {
        StatusBar.AddPanel(panel.caption, StatusPanelWidth(panel.panel, ClientWidth()));
    }

    // One shared group makes the three directions alternatives, set up before mAuto is checked as
    // the starting choice.
    mUp.RadioItem = mDown.RadioItem = mAuto.RadioItem = true;
    mUp.GroupIndex = mDown.GroupIndex = mAuto.GroupIndex = 2;
    mAuto.SetChecked(true);
    Open1.Filter = "csv-файлы - разделитель запятые|*.csv";

    // The lambdas capture this, so the form must stay at the same address while its components can
    // raise events.
    eCellSize.OnKeyPress = [this](TObject& s, char& k) { eCellSizeKeyPress(s, k); };
    eRevers.OnKeyPress = [this](TObject& s, char& k) { eReversKeyPress(s, k); };
    ePoint.OnKeyPress = [this](TObject& s, char& k) { ePointKeyPress(s, k); };
    CheckBox1.OnClick = [this](TObject& s) { CheckBox1Click(s); };
    mUp.OnClick = [this](TObject& s) { mUpClick(s); };
    mDown.OnClick = [this](TObject& s) { mDownClick(s); };
    mAuto.OnClick = [this](TObject& s) { mAutoClick(s); };
    mVP.OnClick = [this](TObject& s) { mVPClick(s); };
    mExit.OnClick = [this](TObject& s) { mExitClick(s); };
    mOpen.OnClick = [this](TObject& s) { mOpenClick(s); };
    // The popup's open item runs the same handler as the main menu's, so both commands stay
    // identical.
    pOpen.OnClick = [this](TObject& s) { mOpenClick(s); };
    pReOpen.OnClick = [this](TObject& s) { pReOpenClick(s); };
    pDelete.OnClick = [this](TObject& s) { pDeleteClick(s); };
    pProcess.OnClick = [this](TObject& s) { pProcessClick(s); };
    List1.OnKeyPress = [this](TObject& s, char& k) { List1KeyPress(s, k); };
    List2.OnKeyDown = [this](TObject& s, std::uint16_t& k, TShiftState sh) {
        List2KeyDown(s, k, sh);
    };
    // Key release runs the key-down handler again, so it must tolerate two calls for one
    // keystroke.
    List2.OnKeyUp = [this](TObject& s, std::uint16_t& k, TShiftState sh) {
        List2KeyDown(s, k, sh);
    };
    List2.OnKeyPress = [this](TObject& s, char& k) { List2KeyPress(s, k); };

    // Runs last, when every component has its starting value and handler.
    FormCreate(*this);
}

TForm1::~TForm1() = default;

} // namespace vorlix
