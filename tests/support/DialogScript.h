#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

// Acts on modal dialogs as they appear, in order, while the code under test
// blocks in their exec(). Each poll is a fresh single-shot timer, so polling
// goes on inside the nested event loops the actions open.
class DialogScript : public QObject {
public:
    template <typename T> void when(std::function<void(T*)> action) {
        m_steps.push_back([action](QWidget* w) -> std::function<void()> {
            auto* dialog = qobject_cast<T*>(w);
            if (dialog == nullptr)
                return {};
            return [action, dialog] { action(dialog); };
        });
    }
    void start() { QTimer::singleShot(0, this, &DialogScript::poll); }
    bool done() const { return m_steps.empty(); }

private:
    void poll() {
        if (m_steps.empty())
            return;
        QTimer::singleShot(10, this, &DialogScript::poll);
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        // Taken off before it runs: the action may block in a nested dialog.
        if (std::function<void()> action = m_steps.front()(modal)) {
            m_steps.pop_front();
            action();
        }
    }

    std::deque<std::function<std::function<void()>(QWidget*)>> m_steps;
};
