#pragma once

#include "forms/dialog_unit.h"
#include "forms/unitvorlix.h"
#include "tests/support/worked_example.h"
#include "toolkit/application.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorlix::testing {

// Records what the components tell their peers, as "component change value" lines.
class RecordingPeer : public TPeer {
public:
    RecordingPeer(std::vector<std::string>& log, std::function<std::string(TChange)> describe)
        : log_(log)
        , describe_(std::move(describe)) {}
    void Changed(TChange change, int) override {
        const std::string text = describe_(change);
        if (!text.empty()) {
            log_.push_back(text);
        }
    }

private:
    std::vector<std::string>& log_;
    std::function<std::string(TChange)> describe_;
};

// The main window and the progress window with no display, a comma as decimal separator, and
// the messages the user would see collected instead of shown.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        form.FixFormatSettings(TFormatSettings{','});
        form.SetProgressDisplay(&progress);
        app.ShowMessageHook = [this](const std::string& message) { messages.push_back(message); };
        form.Show();
    }

    // Fills the data list; every line is selected unless a selection is given.
    void Load(const std::vector<std::string>& lines, const std::vector<int>& selected = {}) {
        form.List1.Clear();
        for (const std::string& line : lines) {
            form.List1.Add(line);
        }
        if (selected.empty()) {
            form.List1.SelectAll();
        }
        for (int index : selected) {
            form.List1.SetSelected(index, true);
        }
    }

    static std::vector<std::string> Rows(const TListBox& list) {
        std::vector<std::string> rows;
        for (int i = 0; i < list.Count(); ++i) {
            rows.emplace_back(list.Line(i));
        }
        return rows;
    }

    std::vector<std::string> Panels() const {
        std::vector<std::string> panels;
        for (int i = 0; i < form.StatusBar.PanelCount(); ++i) {
            panels.push_back(form.StatusBar.Panel(i).Text);
        }
        return panels;
    }

    // Runs a handler as the event loop does: an error becomes a message for the user.
    void Run(const std::function<void()>& handler) { app.Guard(handler); }

    TApplication app;
    TForm1& form = app.CreateForm<TForm1>();
    TForm2& progress = app.CreateForm<TForm2>();
    std::vector<std::string> messages;
};

} // namespace vorlix::testing
