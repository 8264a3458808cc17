// A MessagePort that records every box and answers questions from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "model/Messages.h"

namespace zbtest {

struct RecordedBox {
    zb::MessageIcon icon;
    std::string title;
    std::string text;  // each path in its stored form
    zb::MessageText message;  // as the box was given it: FromMessage shows it
    bool question = false;
    bool defaultNo = false;  // a question whose default button is No
    std::vector<std::string> list;  // the scrolling lines of a list box, each path in its stored form
    std::vector<zb::MessageText> listLines;  // as given: FromMessage shows them
};

class FakeMessagePort : public zb::MessagePort {
public:
    void ShowBox(zb::MessageIcon icon, std::string_view title, const zb::MessageText& text) override {
        boxes.push_back({icon, std::string(title), text.StoredForm(), text, false, false, {}, {}});
    }
    int Ask(zb::MessageIcon icon, std::string_view title, const zb::MessageText& text, bool withCancel) override {
        boxes.push_back({icon, std::string(title), text.StoredForm(), text, true, false, {}, {}});
        if (answers.empty()) return withCancel ? zb::kAnswerCancel : zb::kAnswerNo;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    int AskDefaultNo(zb::MessageIcon icon, std::string_view title, const zb::MessageText& text,
                     bool withCancel) override {
        const int a = Ask(icon, title, text, withCancel);
        boxes.back().defaultNo = true;
        return a;
    }
    // The buttons' words are the window's own; the fake records the question.
    int AskChoice(zb::MessageIcon icon, std::string_view title, const zb::MessageText& text, std::string_view,
                  std::string_view) override {
        return AskDefaultNo(icon, title, text, false);
    }
    void ShowListBox(zb::MessageIcon icon, std::string_view title, const zb::MessageText& text,
                     const std::vector<zb::MessageText>& lines) override {
        std::vector<std::string> stored;
        for (const zb::MessageText& line : lines) stored.push_back(line.StoredForm());
        boxes.push_back({icon, std::string(title), text.StoredForm(), text, false, false, stored, lines});
    }
    void Beep() override { ++beeps; }
    void SetPointer(int p) override { pointer = p; }
    int Pointer() const override { return pointer; }
    void SetStatusPanel(int panel, std::string_view text) override {
        status[panel == 2 ? 1 : 0] = std::string(text);
    }

    // The text of the last box, or "" when none was shown.
    std::string LastText() const { return boxes.empty() ? std::string() : boxes.back().text; }

    std::vector<RecordedBox> boxes;
    std::deque<int> answers;  // scripted answers of questions, in order
    int beeps = 0;
    int pointer = zb::kPointerDefault;
    std::string status[2];
};

}  // namespace zbtest
