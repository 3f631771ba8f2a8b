#pragma once
// Answers the program's message boxes in tests and records what they said.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <deque>
#include <vector>

#include "shell/dialogs.h"

namespace test_support {

struct ShownMessage {
    shell::MessageKind kind;
    QPointer<QWidget> owner;
    QString title;
    QString text;
};

// Installs itself for its lifetime. Questions take the queued answers in order, then
// `default_answer`.
class ScriptedDialogs final : public shell::DialogProvider {
public:
    ScriptedDialogs() { shell::set_dialog_provider(this); }
    ~ScriptedDialogs() override { shell::set_dialog_provider(nullptr); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void queue_answer(bool yes) { answers_.push_back(yes); }
    bool default_answer = false;

    bool show(shell::MessageKind kind, QWidget* owner, const QString& title,
              const QString& text) override {
        shown.push_back({kind, owner, title, text});
        if (kind != shell::MessageKind::Question)
            return true;
        if (answers_.empty())
            return default_answer;
        const bool answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    std::vector<ShownMessage> shown;

private:
    std::deque<bool> answers_;
};

} // namespace test_support
