#pragma once
// Answers the program's message boxes in tests and records what they said.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <utility>
#include <vector>

#include "ui_kit/dialogs.h"

namespace test_support {

struct ShownMessage {
    ui_kit::MessageKind kind;
    QPointer<QWidget> owner;
    QString title;
    QString text;
    QStringList buttons; // a choice's own buttons; empty for the other boxes
};

// Installs itself for its lifetime. Questions take the queued answers in order, then
// `default_answer`.
class ScriptedDialogs final : public ui_kit::DialogProvider {
public:
    ScriptedDialogs() { ui_kit::set_dialog_provider(this); }
    ~ScriptedDialogs() override { ui_kit::set_dialog_provider(nullptr); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void queue_answer(bool yes) { answers_.push_back(yes); }
    bool default_answer = false;

    bool show(ui_kit::MessageKind kind, QWidget* owner, const QString& title,
              const QString& text) override {
        shown.push_back(ShownMessage{kind, owner, title, text, {}});
        if (kind != ui_kit::MessageKind::Question)
            return true;
        if (answers_.empty())
            return default_answer;
        const bool answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    // Choices take the queued button indices in order, then the last (escape) button.
    void queue_choice(int index) { choices_.push_back(index); }
    int choose(QWidget* owner, const QString& title, const QString& text,
               const QStringList& buttons) override {
        shown.push_back(ShownMessage{ui_kit::MessageKind::Question, owner, title, text, buttons});
        if (choices_.empty())
            return static_cast<int>(buttons.size()) - 1;
        const int index = choices_.front();
        choices_.pop_front();
        return index;
    }

    // File choosers take the queued names in order, then "" (cancelled).
    void queue_file_name(const QString& name) { file_names_.push_back(name); }
    QString file_name(ui_kit::FileAction action, QWidget*, const QString& title,
                      const QString& directory, const QString&) override {
        file_requests.emplace_back(action, title);
        file_directories.push_back(directory);
        if (file_names_.empty())
            return {};
        QString name = file_names_.front();
        file_names_.pop_front();
        return name;
    }

    std::vector<ShownMessage> shown;
    std::vector<std::pair<ui_kit::FileAction, QString>> file_requests;
    std::vector<QString> file_directories; // what each chooser was opened at

private:
    std::deque<bool> answers_;
    std::deque<int> choices_;
    std::deque<QString> file_names_;
};

} // namespace test_support
